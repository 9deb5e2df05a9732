#!/bin/bash
# Time per case of "kestro calc --batch": 10,000 loan payments (varied
# principals, rates and terms) in one run, best of 5 runs. Prints the total
# and the time per case in microseconds.
#
# Usage: bench/calc_batch.sh path/to/kestro [cases]
set -eu
KESTRO=${1:?usage: calc_batch.sh path/to/kestro [cases]}
cases=${2:-10000}
dir=$(mktemp -d "${TMPDIR:-/tmp}/kestro-batch.XXXXXX")
trap 'rm -rf "$dir"' EXIT
awk -v n="$cases" 'BEGIN { for (i = 0; i < n; i++)
    printf "12,%d,%.2f,%d\n", 5 + i % 26, 3 + (i % 70) / 10, 10000 + 37 * i }' >"$dir/in.csv"
best=
for run in 1 2 3 4 5; do
    start=$(date +%s%N)
    "$KESTRO" calc loan-payment --batch "$dir/in.csv" >"$dir/out.csv"
    end=$(date +%s%N)
    ns=$((end - start))
    if [ -z "$best" ] || [ "$ns" -lt "$best" ]; then best=$ns; fi
done
lines=$(($(wc -l <"$dir/out.csv") - 1))
[ "$lines" = "$cases" ] || { echo "expected $cases result lines, got $lines" >&2; exit 1; }
awk -v ns="$best" -v n="$cases" 'BEGIN {
    printf "loan-payment batch  cases %d  total %.1f ms  per case %.1f us\n", n, ns / 1e6, ns / 1e3 / n }'
