#!/usr/bin/env bash
# Builds Kestro twice, normally and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test in both builds, the
# end-to-end terminal tests included. Warnings are errors here, and the
# sources must be formatted as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=$(nproc)

echo "== format"
scripts/check_format.sh

echo "== normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKESTRO_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure --timeout 300 -j"$jobs")

echo "== sanitizer build"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKESTRO_SANITIZE=ON -DKESTRO_BENCH=OFF \
    -DKESTRO_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$PWD/../tests/lsan.supp" ctest --output-on-failure --timeout 300 -j"$jobs")

echo "== fuzz targets, 10 s each"
# A short run of every fuzz target, from its seed corpus and what earlier
# runs found, catches a parser that breaks; scripts/fuzz.sh runs them longer.
# A fixed seed, so that every run of the suite tries the same inputs.
KESTRO_FUZZ_SEED=1 scripts/fuzz.sh 10
