#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in a build directory of
# their own and runs each for SECONDS (default 60), one after the other.
# Every target starts from its seed corpus (fuzz/<target>/corpus) and the
# inputs it found in earlier runs (kept in the build directory). The first
# finding stops the run: its reproducer's path is printed and the script
# fails.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# Environment: KESTRO_FUZZ_BUILD (build directory, default build-fuzz),
# KESTRO_JOBS (parallel compile jobs, default the number of processors),
# KESTRO_FUZZ_SEED (the fuzzer's random seed, so that a short run explores
# the same inputs each time; default a new seed every run).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=${KESTRO_FUZZ_BUILD:-build-fuzz}
jobs=${KESTRO_JOBS:-$(nproc)}
scripts/deps.sh test

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRO_FUZZ=ON \
    -DKESTRO_TESTS=OFF -DKESTRO_BENCH=OFF -DKESTRO_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$jobs" --target fuzz_all

targets=("$@")
if ((${#targets[@]} == 0)); then
    for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

for t in "${targets[@]}"; do
    bin="$build/fuzz/fuzz_$t"
    work="$build/corpus/$t"
    findings="$build/findings/$t"
    log="$build/logs/$t.log"
    mkdir -p "$work" "$findings" "$(dirname "$log")"
    status=0
    seed=()
    [ -n "${KESTRO_FUZZ_SEED:-}" ] && seed=(-seed="$KESTRO_FUZZ_SEED")
    "$bin" "${seed[@]}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$work" "fuzz/$t/corpus" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if ((status != 0)); then
        reproducer=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
        echo "fuzz_$t: FINDING after ${runs:-?} runs (exit $status)"
        grep -E "invariant broken|ERROR: |SUMMARY: |runtime error" "$log" | head -5 || true
        echo "  reproducer: ${reproducer:-none written, see $log}"
        echo "  replay:     $bin ${reproducer:-}"
        exit 1
    fi
    cover=$(grep -E "^#[0-9]+.*DONE" "$log" | tail -1 | sed -n 's/.*\(cov: [0-9]*\).*\(corp: [^ ]*\).*/\1 \2/p')
    echo "fuzz_$t: ${runs:-?} runs in ${seconds}s, ${cover:-?}, no findings"
done
