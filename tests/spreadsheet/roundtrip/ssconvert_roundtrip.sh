#!/usr/bin/env bash
# Reads the program's SYLK export back with Gnumeric's ssconvert: the
# spreadsheet recomputes every payment row from the file's formulas, and its
# Total Pmt, Principal, Interest, Total Int and Loan Bal must equal the
# values the sheet computed, to the cent, row by row. The file must hold
# exactly the exported payment rows (the final one included, no empty row).
#
# Besides a few chosen loans the sample program writes seeded random ones;
# their files are merged into workbooks of up to 100 sheets, so that one
# ssconvert run recomputes a whole batch.
#
# Usage: ssconvert_roundtrip.sh <wks_sylk_sample program> [<random loans> [<seed>]]
set -u
sample=${1:?usage: ssconvert_roundtrip.sh SAMPLE_PROGRAM [RANDOM_LOANS [SEED]]}
random=${2:-300}
seed=${3:-20251213}
batch=100

if ! command -v ssconvert >/dev/null 2>&1; then
    echo "FAIL: ssconvert (Debian package gnumeric) is not installed" >&2
    exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/wks-ssconvert.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
# ssconvert keeps settings under HOME; give it one of its own.
export HOME=$work

"$sample" "$work" "$random" "$seed" >"$work/sample.log" ||
    { echo "FAIL: the sample program failed" >&2; exit 1; }

mapfile -t names < <(cd "$work" && ls *.expected.csv | sed 's/\.expected\.csv$//')
if [ "${#names[@]}" -eq 0 ]; then
    echo "FAIL: the sample program wrote no samples" >&2
    exit 1
fi

# Rows 3 on of a recomputed sheet are the payment rows; columns 5 to 9 the
# recomputed values, written to the cent (a zero of either sign as 0.00).
cents() {
    awk -F, 'NR > 2 {
        line = ""
        for (c = 5; c <= 9; ++c) {
            v = sprintf("%.2f", $c + 0)
            if (v == "-0.00") v = "0.00"
            line = line (c > 5 ? "," : "") v
        }
        print line
    }' "$1"
}

failures=0
checked=0
rows=0
for ((first = 0; first < ${#names[@]}; first += batch)); do
    part=("${names[@]:first:batch}")
    files=()
    for name in "${part[@]}"; do files+=("$work/$name.SLK"); done
    book="$work/batch$first.gnumeric"
    # GLib may warn on stderr without a display; only the exit status counts.
    if ! ssconvert --merge-to="$book" "${files[@]}" >"$work/merge$first.log" 2>&1; then
        echo "FAIL: ssconvert could not read the batch from ${part[0]}.SLK:" >&2
        cat "$work/merge$first.log" >&2
        failures=$((failures + 1))
        continue
    fi
    # --recalc: the cells' cached values are ignored, the formulas decide.
    if ! ssconvert --recalc -S "$book" "$work/batch$first.%n.csv" >"$work/batch$first.log" 2>&1; then
        echo "FAIL: ssconvert could not recompute the batch from ${part[0]}.SLK:" >&2
        cat "$work/batch$first.log" >&2
        failures=$((failures + 1))
        continue
    fi
    for i in "${!part[@]}"; do
        name=${part[$i]}
        got="$work/batch$first.$i.csv"
        if [ ! -f "$got" ]; then
            echo "FAIL: $name: no sheet recomputed" >&2
            failures=$((failures + 1))
            continue
        fi
        cents "$got" >"$work/$name.got.csv"
        if ! diff -u "$work/$name.expected.csv" "$work/$name.got.csv" >"$work/$name.diff"; then
            echo "FAIL: $name: the spreadsheet's values differ from the sheet's (expected, got):" >&2
            grep "^$name:" "$work/sample.log" >&2
            head -20 "$work/$name.diff" >&2
            failures=$((failures + 1))
        fi
        checked=$((checked + 1))
        rows=$((rows + $(wc -l <"$work/$name.expected.csv")))
    done
done

echo "$checked loans recomputed, $rows payment rows, $failures differing"
[ "$checked" -eq "${#names[@]}" ] && [ "$failures" -eq 0 ]
