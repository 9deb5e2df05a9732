#!/bin/bash
# Faults users met in the built program, each checked as a user sees it:
# a typed rate echoes as typed; a large desk-calculator result stays inside
# its window; a click made in a pop-up chooses nothing after it; a print job
# that fails leaves the results on the screen. The pane is printed at each
# of these moments.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

# Rows 3 to 20 from column 32 on: everything right of the calculator window.
right_of_window() {
    capture | sed -n '3,20p' | while IFS= read -r line; do echo "${line:31}"; done
}

show() {
    echo "---- $1"
    capture
}

start_shell 80 25
send_line "export KESTRO_PRINTER=/dev/full"
start_kestro
wait_for_menu

# A typed rate of 8.2 comes back as 8.2 (once 8.199999999999999).
send_keys Right
wait_for "Future Value of a Single Deposit"
send_keys F Enter
wait_for "Enter amount of initial investment:"
send_keys -l "10000"
send_keys Enter
wait_for "Enter annual interest rate (e.g. 9.5% = 9.5):"
send_keys -l "8.2"
send_keys Enter
wait_for "Enter annual interest rate (e.g. 9.5% = 9.5):   8.2"
capture | grep -qF "8.199999" && fail "the rate echoes as 8.199999..."
send_keys -l "10"
send_keys Enter
wait_for "Enter compounding periods per year:"
send_keys -l "12"
send_keys Enter
wait_for "Print screen (P)"
show "a typed rate of 8.2 echoes as typed"
pass "typed rate echoes as typed"

# P with the printer on a full device: the message, then the question again
# over the results (the memo question cleared the screen meanwhile).
send_keys p
wait_for "Do you want to attach a MEMO/NOTE (Y/N)?"
send_keys n
wait_for "Disk is Full"
send_keys Enter
wait_for "Another (Y/N)?"
wait_for "Enter annual interest rate (e.g. 9.5% = 9.5):   8.2"
capture | grep -qF "An investment of" || fail "the results are gone after the failed print"
show "after a print job that failed: the results are back"
pass "a failed print leaves the results on the screen"
send_keys n
wait_for_menu

# The desk calculator with a result far too large for its tape.
send_keys F10
wait_for "╡  Kes Calc  ╞"
before_right=$(right_of_window)
send_keys -l "1-9999999999=*9999="
wait_for "║  =%-99989999.9800D+║"
show "desk calculator: 1 - 9999999999 = * 9999 ="
[ "$(right_of_window)" = "$before_right" ] || fail "the calculator wrote right of its window"
line=$(row 7)
[ "${line:9:1}${line:30:1}" = "║║" ] || fail "the result line lost its frame: '$line'"
send_keys Escape
wait_gone "Kes Calc"
[ "$(right_of_window)" = "$before_right" ] || fail "the calculator left something right of its window"
pass "the calculator writes nothing outside its window"

# A click on the open Currency menu's third row while the calculator is open,
# then Esc: the menu stays, no converter starts.
send_keys Right Right
wait_for "Canadian Dollar to U.S. Dollar"
send_keys F10
wait_for "╡  Kes Calc  ╞"
click 5 40
send_keys Escape
wait_gone "Kes Calc"
# F1 opens the calendar only from the menu: once it is up, every event
# before it has been handled, and the menu still had the keys.
send_keys F1
wait_for "Jun 1994"
send_keys Escape
wait_gone "Jun 1994"
show "after a click in the calculator and Esc: still the menu"
capture | grep -qF "to US Dollar (on 05/06/94)" && fail "the click started a converter"
row 2 | grep -qF "Canadian Dollar to U.S. Dollar" && [ "$(row 1 | cut -c1-3)" = "┌──" ] &&
    fail "the click started a converter"
pass "a click in a pop-up chooses nothing"

send_keys Right Right Right Right Right Enter
wait_exit 0
