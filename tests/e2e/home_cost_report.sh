#!/bin/bash
# Home Owner's Cost Estimation from the Miscellaneous menu, its statement
# written to an ASCII file: the file holds the statement with its
# report-only lines, CR LF line ends and a closing form feed.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

start_shell 80 25
start_kestro
wait_for_menu
send_keys Right Right Right Right Right Right
wait_for "Home Owner's Cost Estimation"
send_keys H Enter
answer "Enter the value of the home you are buying/building:" 150000
answer "Enter total loan principal:" 120000
answer "Enter annual interest rate (e.g. 9.5% = 9.5):" 8
answer "Enter length of loan in years:" 30
wait_for "Do you want your payment to be more (Y/N)?"
send_keys n
answer "Enter estimated annual property taxes:" 2400
answer_filling "Enter estimated income tax bracket:" 28
answer "Enter the percent this property value will increase next year:" 3
wait_for "Do you want a P)rint-Out ■ A)SCII File (P/A)?"
send_keys a
wait_for "FileName (8 chars.):"
send_keys -l "$E2E_DIR/HOME"
send_keys Enter
wait_for "Another (Y/N)?"
file="$E2E_DIR/HOME.KES"
[ -f "$file" ] || fail "no HOME.KES was written"
echo "---- HOME.KES (cat -A)"
cat -A "$file"
grep -q $'Monthly payment  *880.52\r$' "$file" || fail "the monthly payment line is missing"
grep -q $'Remaining mortgage after one year is  *118,997.56\r$' "$file" || fail "the remaining mortgage line is missing"
grep -q "NOTE:  The ESTIMATED MONTHLY BENEFIT is based on:" "$file" || fail "the report-only note is missing"
[ "$(tail -c 3 "$file" | od -An -c | tr -d ' ')" = '\r\n\f' ] || fail "the file does not end in CR LF and a form feed"
[ "$(grep -c $'\r$' "$file")" -eq "$(wc -l < "$file")" ] || fail "a line does not end in CR LF"
pass "the home owner's statement is written to an ASCII file"
send_keys n
wait_for_menu
