#!/bin/bash
# The file viewer's moving keys on two 1 GB files beside `wc -l` on the same
# files: one sparse file that is a single line (a few words, then zero bytes
# to 1 GB, no line feed) and one of ordinary numbered text lines. The files
# are made in $TMPDIR or /tmp and deleted afterwards.
#
# bench/tools/viewer_keys opens the browser, draws it and presses Right,
# Left, Down, Up, PgDn, PgUp, End and Home five times each; this script
# prints, per key, the CPU time of its first press and the median and
# maximum of all its presses, the bytes read altogether against the file's
# size, and the peak resident memory, next to the CPU time of `wc -l`.
#
# Each key must take under 5 ms of CPU, except the one press that first
# meets the end of a long stretch of the file (opening the window on a
# one-line file, the first End on a file of many lines); all keys together
# must read the file at most twice, and memory must not grow with the file.
# Exits 1 when one of these fails. The load of the machine (uptime) is
# printed with the figures.
#
# Usage: bench/viewer_keys.sh path/to/viewer_keys [size in MB, default 1000]
set -u
export LC_ALL=C
DRIVER=${1:?usage: viewer_keys.sh path/to/viewer_keys [size_mb]}
MB=${2:-1000}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kestro-viewer-keys.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
BYTES=$((MB * 1000 * 1000))
LIMIT_MS=5

# CPU seconds (user + system) of a command, as milliseconds.
cpu_ms() {
    local t
    t=$( { /usr/bin/time -f '%U %S' "$@" >/dev/null; } 2>&1 | tail -1)
    awk -v t="$t" 'BEGIN { split(t, a, " "); printf "%d", (a[1] + a[2]) * 1000 }'
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

status=0
declare -A RSS_OF
measure() {
    local file=$1 label=$2 out wc_runs="" i
    cat "$file" >/dev/null  # into the page cache
    for ((i = 0; i < 3; i++)); do wc_runs+="$(cpu_ms wc -l "$file") "; done
    out=$("$DRIVER" "$file") || { echo "$label: the driver failed"; status=1; return; }
    echo "$label: $(stat -c %s "$file") bytes, $(wc -l <"$file") line feeds"
    echo "  wc -l CPU      median $(echo $wc_runs | tr ' ' '\n' | median) ms   (runs: $wc_runs)"
    echo "$out" | awk -v limit="$LIMIT_MS" -v size="$(stat -c %s "$file")" '
        $1 == "key" {
            k = $2; t = $3;
            if (!(k in first)) { first[k] = t; order[++n] = k }
            times[k] = times[k] " " t;
            if (t >= limit) { slow++; if (slow <= 4) slowkeys = slowkeys " " k "(" t " ms)" }
        }
        $1 == "read_bytes" { readb = $2 }
        $1 == "max_rss_kb" { rss = $2 }
        END {
            printf "  %-6s %10s %10s %10s   (CPU ms per press)\n", "key", "first", "median", "max";
            for (i = 1; i <= n; i++) {
                k = order[i]; m = split(times[k], a, " ");
                for (x = 1; x <= m; x++) for (y = x + 1; y <= m; y++) if (a[y] < a[x]) { s = a[x]; a[x] = a[y]; a[y] = s }
                printf "  %-6s %10.3f %10.3f %10.3f\n", k, first[k], a[int((m + 1) / 2)], a[m];
            }
            printf "  read altogether %.2f times the file (%.0f bytes)\n", readb / size, readb;
            printf "  max RSS %d KB\n", rss;
            printf "  presses of %d ms or more: %d%s%s\n", limit, slow, slowkeys, (slow > 4 ? " ..." : "");
            print "rss " rss > "/dev/stderr";
            exit (slow > 1 || readb > 2 * size + 4 * 1024 * 1024) ? 1 : 0;
        }' 2>"$WORK/rss" || { echo "  FAIL: more than one slow press, or more than two reads of the file"; status=1; }
    RSS_OF[$label]=$(awk '{ print $2 }' "$WORK/rss")
}

# One line: a few words, then zero bytes up to the size (a sparse file).
printf 'one line without a line feed: ' >"$WORK/one_line.txt"
truncate -s "$BYTES" "$WORK/one_line.txt"
measure "$WORK/one_line.txt" "one line, $MB MB"
rm -f "$WORK/one_line.txt"

# Lines of 20 to 90 characters, numbered; a 10 MB piece repeated.
awk 'BEGIN { srand(7); for (i = 1; i <= 230000; i++) {
    n = 20 + int(rand() * 71); s = sprintf("%09d ", i);
    while (length(s) < n) s = s "lorem ipsum dolor sit amet ";
    print substr(s, 1, n) } }' >"$WORK/chunk"
: >"$WORK/lines.txt"
size=$(stat -c %s "$WORK/chunk")
for ((i = 0; i * size < BYTES; i++)); do cat "$WORK/chunk" >>"$WORK/lines.txt"; done
rm -f "$WORK/chunk"
measure "$WORK/lines.txt" "text lines, $MB MB"
rm -f "$WORK/lines.txt"

# A small file for the memory comparison.
head -c 1000000 /dev/zero | tr '\0' 'x' >"$WORK/small.txt"
"$DRIVER" "$WORK/small.txt" >"$WORK/small.out"
small_rss=$(awk '$1 == "max_rss_kb" { print $2 }' "$WORK/small.out")
echo "memory: ${small_rss} KB on a 1 MB line, ${RSS_OF[one line, $MB MB]:-?} KB and ${RSS_OF[text lines, $MB MB]:-?} KB on the $MB MB files"
for label in "one line, $MB MB" "text lines, $MB MB"; do
    if [ "${RSS_OF[$label]:-0}" -gt $((small_rss + 1024)) ]; then
        echo "FAIL: resident memory grew with the file ($label)"
        status=1
    fi
done
echo "uptime: $(uptime)"
exit $status
