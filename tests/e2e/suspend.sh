#!/bin/bash
# Ctrl+Z suspends kestro: the shell gets its normal screen back while the
# program is stopped, and `fg` brings the full screen back as it was.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

start_shell 80 25
start_kestro_now
wait_for_menu
send_keys Right
wait_for "Earned Interest from an Investment"
send_keys C-z
wait_for "Stopped"
wait_for_line "$E2E_PROMPT"
[ "$(pane_flag alternate_on)" = 0 ] || fail "suspended: still on the alternate screen"
[ "$(pane_flag cursor_flag)" = 1 ] || fail "suspended: cursor still hidden"
[ "$(pane_flag mouse_any_flag)" = 0 ] || fail "suspended: mouse reporting still on"
pass "Ctrl+Z stops kestro and gives the terminal back"

# The rest of the stopped command line is gone: fg reports the status.
send_line "clear; fg; echo KESTRO-EXIT-\$?"
wait_for "Earned Interest from an Investment"
wait_for "Annuity  Business  Currency"
[ "$(pane_flag alternate_on)" = 1 ] || fail "resumed: not on the alternate screen"
[ "$(pane_flag mouse_any_flag)" = 1 ] || fail "resumed: no mouse reporting"
pass "fg redraws the screen with the open menu"

# Still working after the return: the keys move on to the next menus and
# Quit ends it.
send_keys Left
wait_for "Change Menu & Text Screen Color"
send_keys Left
wait_for "Exit Kestro"
send_keys Enter
# (The normal screen puts the cursor back on the line fg echoed, so the
# status may share that line.)
wait_for "KESTRO-EXIT-0"
terminal_restored "after a suspension"
pass "kestro quits normally after a suspension"
