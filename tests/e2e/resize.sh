#!/bin/bash
# A terminal smaller than 80 x 25 shows the request to enlarge it; once it is
# large enough the screen comes back as it was.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

ENLARGE='Please enlarge the terminal to at least 80 x 25'

# Started small.
start_shell 60 20
start_kestro
wait_for "$ENLARGE"
[ "$(capture | grep -c .)" = 1 ] || fail "small at start: more than the one request line"
tm resize-window -t e2e -x 80 -y 25
wait_for_row 1 ' √  Annuity  Business  Currency  Document  Loan  Miscellaneous  Shell  Quit'
wait_gone "$ENLARGE"
pass "started small, enlarged: start screen shown"

# Made small while running: an open menu is still there afterwards.
send_keys Left
wait_for "Exit Kestro"
tm resize-window -t e2e -x 79 -y 25
wait_for "$ENLARGE"
wait_gone "Exit Kestro"
tm resize-window -t e2e -x 80 -y 24
wait_for "$ENLARGE"
tm resize-window -t e2e -x 100 -y 30
wait_for "Exit Kestro"
wait_gone "$ENLARGE"
wait_for_row 1 ' √  Annuity  Business  Currency  Document  Loan  Miscellaneous  Shell  Quit'
[ "$(capture | sed -n '26,$p' | grep -c .)" = 0 ] || fail "something drawn below row 25"
[ "$(widest_row)" -le 80 ] ||
    fail "something drawn right of column 80"
pass "shrunk and enlarged while running: nothing lost, drawn at the top-left"

send_keys Enter
wait_exit 0
