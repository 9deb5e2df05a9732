#!/bin/bash
# Quit (Left to the Quit menu, Enter on "Exit Kestro") ends the program with
# status 0 and gives the shell its terminal back as it was.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

start_shell 80 25
start_kestro
wait_for_menu
# Full-screen mode while running: alternate screen, mouse reporting.
wait_flag alternate_on 1 "not on the alternate screen while running"
wait_flag mouse_any_flag 1 "no mouse reporting while running"
send_keys Left
wait_for "Exit Kestro"
send_keys Enter
wait_exit 0
wait_for_line "$E2E_PROMPT"
terminal_restored Quit
pass "Quit restores the terminal"
