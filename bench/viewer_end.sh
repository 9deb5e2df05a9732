#!/bin/bash
# The file viewer's End on large files against wc -l: for a 10 MB and a
# 1 GB file of text lines (generated in $TMPDIR or /tmp and deleted
# afterwards), runs `wc -l` and the viewer's End (bench/tools/viewer_end,
# which opens the viewer on the headless console, presses End and Esc)
# side by side, several rounds each with the file in the page cache, and
# prints the best and median wall times of both, their ratio, the line
# number the viewer shows and its peak resident memory.
#
# The viewer must take at most 1.5 times as long as wc -l, and its memory
# must not grow with the file; the script exits 1 when either fails. The
# load of the machine (uptime) is printed with the figures.
#
# Usage: bench/viewer_end.sh path/to/viewer_end [rounds]
set -u
export LC_ALL=C
DRIVER=${1:?usage: viewer_end.sh path/to/viewer_end [rounds]}
ROUNDS=${2:-5}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kestro-viewer-bench.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

# Lines of 20 to 90 characters, numbered; the 1 GB file is the 10 MB one
# repeated.
make_chunk() {
    awk 'BEGIN { srand(7); for (i = 1; i <= 230000; i++) {
        n = 20 + int(rand() * 71); s = sprintf("%09d ", i);
        while (length(s) < n) s = s "lorem ipsum dolor sit amet ";
        print substr(s, 1, n) } }' >"$WORK/chunk"
}

now_ns() { date +%s%N; }

# Runs "$@" and prints its wall time in milliseconds.
time_ms() {
    local t0 t1
    t0=$(now_ns)
    "$@" >/dev/null
    t1=$(now_ns)
    echo $(((t1 - t0) / 1000000))
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

status=0
measure() {
    local file=$1 label=$2 wc_times="" end_times="" i out rss shown
    cat "$file" >/dev/null  # into the page cache
    for ((i = 0; i < ROUNDS; i++)); do
        wc_times+="$(time_ms wc -l "$file") "
        end_times+="$(time_ms "$DRIVER" "$file") "
    done
    out=$("$DRIVER" "$file")
    rss=$(echo "$out" | awk '/^max_rss_kb/ { print $2 }')
    shown=$(echo "$out" | sed -n 's/^shown *//p')
    local wc_best wc_med end_best end_med lines
    wc_best=$(echo $wc_times | tr ' ' '\n' | sort -n | head -1)
    end_best=$(echo $end_times | tr ' ' '\n' | sort -n | head -1)
    wc_med=$(echo $wc_times | tr ' ' '\n' | median)
    end_med=$(echo $end_times | tr ' ' '\n' | median)
    lines=$(wc -l <"$file")
    echo "$label: $(stat -c %s "$file") bytes, $lines lines"
    echo "  wc -l          best ${wc_best} ms, median ${wc_med} ms   (runs: $wc_times)"
    echo "  viewer End     best ${end_best} ms, median ${end_med} ms   (runs: $end_times)"
    echo "  viewer shows   $shown; $(echo "$out" | awk '/^end_ms/ { print "End inside the viewer " $2 " ms" }')"
    echo "  ratio (median) $(awk -v a="$end_med" -v b="$wc_med" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
    echo "  max RSS        ${rss} KB"
    if awk -v a="$end_med" -v b="$wc_med" 'BEGIN { exit !(a > 1.5 * b + 5) }'; then
        echo "  FAIL: End takes more than 1.5 times as long as wc -l"
        status=1
    fi
    RSS_OF[$label]=$rss
}

declare -A RSS_OF
make_chunk
head -c $((10 * 1000 * 1000)) "$WORK/chunk" >"$WORK/small.txt"
measure "$WORK/small.txt" "10 MB"
: >"$WORK/large.txt"
size=$(stat -c %s "$WORK/chunk")
for ((i = 0; i * size < 1000 * 1000 * 1000; i++)); do cat "$WORK/chunk" >>"$WORK/large.txt"; done
measure "$WORK/large.txt" "1 GB"
rm -f "$WORK/large.txt"
# The same buffer for both: a few hundred KB of difference is allocator noise.
if [ "${RSS_OF[1 GB]}" -gt $((${RSS_OF[10 MB]} + 1024)) ]; then
    echo "FAIL: resident memory grew with the file (${RSS_OF[10 MB]} KB -> ${RSS_OF[1 GB]} KB)"
    status=1
fi
echo "uptime: $(uptime)"
exit $status
