#!/bin/bash
# The mouse through the terminal's mouse reporting: a click on the Quit title
# opens its menu, a click on "Exit Kestro" ends the program. With
# KESTRO_MOUSE=off there is no mouse and no mouse reporting.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

start_shell 80 25
start_kestro
wait_for_menu
wait_for "Use Mouse/Cursor Keys to Select"
[ "$(pane_flag mouse_any_flag)" = 1 ] || fail "mouse reporting is off"
[ "$(pane_flag mouse_button_flag)" = 1 ] || fail "no motion reports while a button is down"
click 1 73
wait_for "Exit Kestro"
before=$(row 3 | sed 's/Exit Kestro.*//')
col=$(( ${#before} + 3 ))  # on the item's text
click 3 "$col"
wait_exit 0
terminal_restored "mouse"
pass "clicks open the Quit menu and choose Exit Kestro"

send_line "export KESTRO_MOUSE=off"
start_kestro
wait_for "Use Cursor Keys to Select"
[ "$(pane_flag mouse_any_flag)" = 0 ] || fail "KESTRO_MOUSE=off: mouse reporting is on"
send_keys Left
wait_for "Exit Kestro"
send_keys Enter
wait_exit 0
pass "KESTRO_MOUSE=off: no mouse"
