#!/usr/bin/env bash
# Builds Kestro and starts it in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target kestro
exec build/kestro "$@"
