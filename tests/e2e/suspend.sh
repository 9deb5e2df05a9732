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
wait_flag alternate_on 0 "suspended: still on the alternate screen"
wait_flag cursor_flag 1 "suspended: cursor still hidden"
wait_flag mouse_any_flag 0 "suspended: mouse reporting still on"
pass "Ctrl+Z stops kestro and gives the terminal back"

# The rest of the stopped command line is gone: fg reports the status.
send_line "clear; fg; echo KESTRO-EXIT-\$?"
wait_for "Earned Interest from an Investment"
wait_for "Annuity  Business  Currency"
wait_flag alternate_on 1 "resumed: not on the alternate screen"
wait_flag mouse_any_flag 1 "resumed: no mouse reporting"
wait_flag mouse_button_flag 1 "resumed: no motion reports while a button is down"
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

# The mouse after a suspension: reporting is asked for as at the start,
# motion while a button is down included, and a click on the Quit title
# and a drag onto its item still choose it.
start_kestro_now
wait_for_menu
send_keys C-z
wait_for "Stopped"
wait_for_line "$E2E_PROMPT"
send_line "clear; fg; echo KESTRO-EXIT-\$?"
wait_for_menu
wait_for "Use Mouse/Cursor Keys to Select"
wait_flag mouse_any_flag 1 "resumed: no mouse reporting"
wait_flag mouse_button_flag 1 "resumed: no motion reports while a button is down"
click 1 73
wait_for "Exit Kestro"
before=$(row 3 | sed 's/Exit Kestro.*//')
item_col=$(( ${#before} + 3 ))
mouse press1 10 40
mouse drag1 3 "$item_col"
mouse release1 3 "$item_col"
wait_for "KESTRO-EXIT-0"
terminal_restored "mouse after a suspension"
pass "the mouse works after a suspension, drags included"
