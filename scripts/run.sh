#!/usr/bin/env bash
# Builds Kestro and starts it in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DKESTRO_TESTS=OFF -DKESTRO_BENCH=OFF >/dev/null
cmake --build build-run -j"$(nproc)" --target kestro
exec build-run/kestro "$@"
