#!/usr/bin/env bash
# Builds Kestro in the checkout and starts it in this terminal, in the
# directory this script was run from (where reports typed without a path go).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
(
    cd "$root"
    scripts/deps.sh run
    cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DKESTRO_TESTS=OFF -DKESTRO_BENCH=OFF >/dev/null
    cmake --build build-run -j"$(nproc)" --target kestro
)
exec "$root/build-run/kestro" "$@"
