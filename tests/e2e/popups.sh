#!/bin/bash
# The pop-up tools over the start screen on 5 June 1994: F1 opens the month
# calendar on June 1994 and pages with PgUp/PgDn; F10 opens the calculator,
# which works out 12 + 30 and keeps its total for the next opening. Both
# give back the screen exactly as it was when they close.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

start_shell 80 25
start_kestro
wait_for_menu
wait_for_row 24 "$(printf '%33s' '') 9:05 am"
before=$(capture)

# Calendar: June 1994 (the 1st a Wednesday), then July, then back.
send_keys F1
wait_for "║       Jun 1994       ║"
row 8 | grep -qF "║ Su Mo Tu We Th Fr Sa ║" || fail "calendar: weekday line is '$(row 8)'"
row 10 | grep -qF "║           1  2  3  4 ║" || fail "calendar: first week is '$(row 10)'"
row 14 | grep -qF "║ 26 27 28 29 30       ║" || fail "calendar: last week is '$(row 14)'"
send_keys NPage
wait_for "║       Jul 1994       ║"
row 15 | grep -qF "║ 31                   ║" || fail "calendar: July's sixth week is '$(row 15)'"
send_keys PPage PPage
wait_for "║       May 1994       ║"
send_keys Escape
wait_gone "May 1994"
[ "$(capture)" = "$before" ] || fail "calendar: the screen was not restored"
pass "calendar pages and restores the screen"

# Calculator: 12 + 30 = 42 on the tape, Esc closes.
send_keys F10
wait_for "╡  Kes Calc  ╞"
row 20 | grep -qF "╚╡    ESC = Quit    ╞╝" || fail "calculator: bottom line is '$(row 20)'"
send_keys -l "12+30="
wait_for "║  =       42.0000   ║"
row 6 | grep -qF "║  =       30.0000   ║" || fail "calculator: operand line is '$(row 6)'"
row 5 | grep -qF "║    42              ║" || fail "calculator: carried total is '$(row 5)'"
send_keys Escape
wait_gone "Kes Calc"
[ "$(capture)" = "$before" ] || fail "calculator: the screen was not restored"
pass "calculator adds and restores the screen"

# Reopened: the display is empty and the total of 42 is carried over.
send_keys F10
wait_for "╡  Kes Calc  ╞"
row 5 | grep -qF "║    42              ║" || fail "calculator: total not carried, row 5 is '$(row 5)'"
send_keys -l "/0"
send_keys Enter
wait_for "╡(A)nother / (Q)uit╞"
row 7 | grep -qF "∞" || fail "calculator: no infinity after a division by zero: '$(row 7)'"
send_keys q
wait_gone "Kes Calc"
[ "$(capture)" = "$before" ] || fail "calculator: the screen was not restored after Q"
pass "calculator keeps its total and shows a division by zero"

send_keys Left
wait_for "Exit Kestro"
send_keys Enter
wait_exit 0
