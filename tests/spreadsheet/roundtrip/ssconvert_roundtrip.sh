#!/usr/bin/env bash
# Reads the program's SYLK export back with Gnumeric's ssconvert: the
# spreadsheet recomputes every payment row from the file's formulas, and its
# Total Pmt, Principal, Interest, Total Int and Loan Bal must equal the
# values the sheet computed, to the cent, row by row. The file must hold
# exactly the exported payment rows (the final one included, no empty row).
#
# Usage: ssconvert_roundtrip.sh <wks_sylk_sample program>
set -u
sample=${1:?usage: ssconvert_roundtrip.sh SAMPLE_PROGRAM}

if ! command -v ssconvert >/dev/null 2>&1; then
    echo "FAIL: ssconvert (Debian package gnumeric) is not installed" >&2
    exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/wks-ssconvert.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
# ssconvert keeps settings under HOME; give it one of its own.
export HOME=$work

"$sample" "$work" || { echo "FAIL: the sample program failed" >&2; exit 1; }

failures=0
for expected in "$work"/*.expected.csv; do
    name=$(basename "$expected" .expected.csv)
    # --recalc: the cells' cached values are ignored, the formulas decide.
    # GLib may warn on stderr without a display; only the exit status counts.
    if ! ssconvert --recalc "$work/$name.SLK" "$work/$name.csv" >"$work/$name.log" 2>&1; then
        echo "FAIL: ssconvert could not read $name.SLK:" >&2
        cat "$work/$name.log" >&2
        failures=$((failures + 1))
        continue
    fi
    # Rows 3 on of the spreadsheet are the payment rows; columns 5 to 9 the
    # recomputed values, written to the cent (a zero of either sign as 0.00).
    awk -F, 'NR > 2 {
        line = ""
        for (c = 5; c <= 9; ++c) {
            v = sprintf("%.2f", $c + 0)
            if (v == "-0.00") v = "0.00"
            line = line (c > 5 ? "," : "") v
        }
        print line
    }' "$work/$name.csv" >"$work/$name.got.csv"
    if ! diff -u "$expected" "$work/$name.got.csv" >"$work/$name.diff"; then
        echo "FAIL: $name: the spreadsheet's values differ from the sheet's (expected, got):" >&2
        head -40 "$work/$name.diff" >&2
        failures=$((failures + 1))
    else
        echo "ok: $name: $(wc -l <"$expected") payment rows agree to the cent"
    fi
done

if [ "$(ls "$work"/*.expected.csv 2>/dev/null | wc -l)" -eq 0 ]; then
    echo "FAIL: the sample program wrote no samples" >&2
    exit 1
fi
exit $((failures > 0))
