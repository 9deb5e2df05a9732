#!/bin/bash
# "kestro calc loan-payment --batch" beside a plain python3 loop that reads
# the same answers and computes and prints the same payments
# (bench/tools/loan_payments.py), in the same run, at 10^4, 10^5 and 10^6
# cases (varied principals, rates and terms). For each size: each one's
# wall time (best of `runs`, default 3, taken in turns), time per case,
# peak resident memory (GNU time), and python3's time over Kestro's.
#
# Usage: bench/calc_batch.sh path/to/kestro [runs]
set -eu
KESTRO=${1:?usage: calc_batch.sh path/to/kestro [runs]}
runs=${2:-3}
[ -x /usr/bin/time ] || { echo "GNU time is missing (apt-get install time)" >&2; exit 1; }
tools=$(cd "$(dirname "$0")/tools" && pwd)
# The system's python3 itself, not a version manager's wrapper script.
python=${PYTHON:-/usr/bin/python3}
dir=$(mktemp -d "${TMPDIR:-/tmp}/kestro-batch.XXXXXX")
trap 'rm -rf "$dir"' EXIT
echo "load: $(uptime)"
printf '%8s  %-8s %9s %9s %9s  %s\n' cases program "best s" "us/case" "peak KB" "python3/kestro"
for cases in 10000 100000 1000000; do
    awk -v n="$cases" 'BEGIN { for (i = 0; i < n; i++)
        printf "12,%d,%.2f,%d\n", 5 + i % 26, 3 + (i % 70) / 10, 10000 + 37 * i }' >"$dir/in.csv"
    kbest= ; pbest= ; kpeak=0 ; ppeak=0
    for ((run = 0; run < runs; run++)); do
        /usr/bin/time -o "$dir/k" -f "%e %M" "$KESTRO" calc loan-payment --batch "$dir/in.csv" >"$dir/k.csv"
        /usr/bin/time -o "$dir/p" -f "%e %M" "$python" "$tools/loan_payments.py" <"$dir/in.csv" >"$dir/p.csv"
        read -r ks km <"$dir/k"
        read -r ps pm <"$dir/p"
        kbest=$(awk -v a="$ks" -v b="${kbest:-$ks}" 'BEGIN { print (a < b ? a : b) }')
        pbest=$(awk -v a="$ps" -v b="${pbest:-$ps}" 'BEGIN { print (a < b ? a : b) }')
        kpeak=$((km > kpeak ? km : kpeak))
        ppeak=$((pm > ppeak ? pm : ppeak))
    done
    lines=$(($(wc -l <"$dir/k.csv") - 1))
    [ "$lines" = "$cases" ] || { echo "kestro: $lines result lines for $cases cases" >&2; exit 1; }
    # Both print the same payments (to the cent; the python loop rounds the
    # double, Kestro as its screen shows the figure: compared on payment).
    differ=$(paste -d, <(cut -d, -f2 "$dir/k.csv") <(cut -d, -f2 "$dir/p.csv") |
             awk -F, 'NR > 1 && $1 != $2 { n++ } END { print n + 0 }')
    awk -v n="$cases" -v k="$kbest" -v p="$pbest" -v km="$kpeak" -v pm="$ppeak" -v d="$differ" 'BEGIN {
        printf "%8d  %-8s %9.3f %9.2f %9d\n", n, "kestro", k, k * 1e6 / n, km
        printf "%8d  %-8s %9.3f %9.2f %9d  %.2fx  (payments differing: %d)\n", n, "python3", p, p * 1e6 / n, pm, (k > 0 ? p / k : 0), d }'
done
echo "load: $(uptime)"
