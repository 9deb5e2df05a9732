#!/bin/bash
# Spread Sheet Loan Amortization from the Loan menu: a 2-year loan in the
# grid, an extra payment typed into D10, F9 to recalculate, then F7 and a
# SYLK file written; the file's first records and the rows that matter are
# checked.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

start_shell 80 25
start_kestro
wait_for_menu
send_keys Right Right Right Right Right
wait_for "Spread Sheet Loan Amortization"
for _ in 1 2 3 4 5 6 7 8 9 10; do send_keys Down; done
send_keys Enter
answer "Enter total loan principal:" 10000
answer "Enter annual interest rate (e.g. 9.5% = 9.5):" 9
answer "Enter length of loan in years:" 2
answer_filling "Enter YEAR loan will begin" 2025
answer "Enter NUMBER of month for 1st payment" 1
answer "Enter amount of payment:" ""
wait_for "Monthly payment is       456.85"
wait_for "Do you want to change the above (Y/N)?"
send_keys n

# The grid: READY in the mode box, the title in A1, the first payment row.
wait_for "READY"
wait_for_row 2 "│A1 'Loan Amortization Spread Sheet                                            │"
wait_for "5      1 Jan 2025     456.85                456.85     381.85      75.00"
wait_for "F2 - Edit Cell ■ F5 - Go To Cell ■ F7 - Create SLK file ■ F9 - ReCalc"
pass "the grid shows the sheet"

# Go to D10 and type the extra payment: only row 10 changes, " Re-Calc " shows.
send_keys F5
wait_for "Enter address to go to:A1"
send_keys -l "D10"
send_keys Enter
wait_for "│D10 "
send_keys -l "1000"
wait_for "VALUE"
send_keys Enter
wait_for "ReCalc  Re-Calc"
wait_for "10     6 Jun 2025     456.85    1000.00    1456.85    1396.39      60.46"
pass "the extra payment in D10 recomputes its row"

send_keys F9
wait_gone "ReCalc  Re-Calc"
# End shows sheet rows 18 to 36 on pane lines 4 to 22. Paid off with
# payment 22 (row 26) instead of 24, the balance before it plus its
# interest (231.51 + 1.73); rows 27 and 28 keep only their labels.
send_keys End
wait_for "│36 "
wait_for_row 12 "│26    22 Oct 2026     233.24                233.24     231.51       1.73      │"
wait_for_row 13 "│27    23 Nov 2026                                                             │"
wait_for_row 14 "│28    24 Dec 2026                                                             │"
pass "F9 ends the schedule earlier"

send_keys F7
wait_for "CREATE a Symbolic Link (SLK) File (Y/N)?"
send_keys y
wait_for "Enter [d:\\PATH\\] FileName (8 chars max., no EXT):"
send_keys -l "$E2E_DIR/wk"  # the field holds 28 characters
send_keys Enter
wait_for "Another (Y/N)?"
file="$E2E_DIR/WK.SLK"
[ -f "$file" ] || fail "no WK.SLK was written: $(ls -A "$E2E_DIR")"
echo "---- WK.SLK, first 30 records"
head -n 30 "$file" | tr -d '\r'
first=$(head -n 12 "$file" | tr -d '\r' | tr '\n' '|')
[ "$first" = "ID;PNP|F;DG0G10|F;W1 1 5|F;W2 2 9|F;W3 3 11|F;W4 4 11|F;W5 5 11|F;W6 6 11|F;W7 7 11|F;W8 8 11|F;W9 9 11|B;Y36;X8|" ] ||
    fail "the header records read: $first"
grep -q $'^C;Y2;X9;K10000\r$' "$file" || fail "no opening balance"
grep -q $'^C;X4;N;K1000.00\r$' "$file" || fail "no extra payment"
grep -q $'^C;X7;N;K75.00;EINT(R\\[-1\\]C\\[+2\\]\\*(9/1200)\\*100)/100\r$' "$file" ||
    fail "no truncating interest formula"
grep -q $'^C;X9;N;K0.00;ESUM(R\\[-1\\]C-RC\\[-3\\])\r$' "$file" || fail "the final payment row is missing"
[ "$(grep -c '^F;FI0C;Y' "$file")" -eq 22 ] || fail "not 22 payment rows"
[ "$(tail -n 2 "$file" | tr -d '\r' | tr '\n' '|')" = "W;N1;A1 1|E|" ] || fail "no closing records"
pass "WK.SLK holds the schedule"
send_keys n
wait_for_menu
