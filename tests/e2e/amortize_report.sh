#!/bin/bash
# Loan Amortization (w/ Balloon Option) from the Loan menu: a 3-year loan
# written to an ASCII file, then the same loan on the screen a year at a
# time through "Continue (Y/N)?" to the summary.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

start_shell 80 25
start_kestro
wait_for_menu
# set_up_loan first|again: the menu bar comes back at the item chosen last.
set_up_loan() {
    if [ "$1" = first ]; then
        send_keys Right Right Right Right Right
        wait_for "Loan Amortization (w/ Balloon Option)"
        send_keys Down Down Down Down
    fi
    wait_for "Loan Amortization (w/ Balloon Option)"
    send_keys Enter
    answer "Enter total loan principal:" 10000
    answer "Enter annual interest rate (e.g. 9.5% = 9.5):" 10
    answer "Enter length of loan in years:" 3
    answer_filling "Enter YEAR loan will begin" 1994
    answer "Enter NUMBER of month for 1st payment" 1
    answer "Enter amount of payment:" ""
    wait_for "Monthly payment is       322.67"
    wait_for "Apply a BONUS payment"
    send_keys n
    wait_for "Do you want to BALLOON this loan (Y/N)?"
    send_keys n
    wait_for "Do you want to change the above (Y/N)?"
    send_keys n
    wait_for "D = Display Screen"
}

set_up_loan first
send_keys a
wait_for "FileName (8 characters max.):"
send_keys -l "$E2E_DIR/ln.tx"  # the field holds 28 characters
send_keys Enter
answer "How many LINES per page (Default = 62)?" ""
wait_for "Do you want to attach a MEMO/NOTE (Y/N)?"
send_keys n
wait_for "Another (Y/N)?"
file="$E2E_DIR/LN.KES"
[ -f "$file" ] || fail "no LN.KES was written: $(ls -A "$E2E_DIR")"
echo "---- LN.KES"
tr -d '\r' < "$file" | tr '\f' '~'
echo
grep -q $'  36      Last       322.46      319.80        2.66     1615.98        0.00\r$' "$file" ||
    fail "the final row is missing"
grep -q $'Total interest paid        1,615.98\r$' "$file" || fail "the total interest is missing"
[ "$(tail -c 3 "$file" | od -An -c | tr -d ' ')" = '\r\n\f' ] || fail "no closing form feed"
pass "the schedule is written to LN.KES"
send_keys n
wait_for_menu

set_up_loan again
send_keys d
for year in 1994 1995 1996; do
    wait_for "Continue (Y/N)?"
    wait_for "Jan $year"
    echo "---- screen, $year"
    capture
    send_keys y
done
wait_for "Total interest paid        1,615.98"
wait_for "Another (Y/N)?"
echo "---- screen, summary"
capture
pass "the schedule is shown a year at a time"
send_keys n
wait_for_menu
