#!/bin/bash
# Shell: the command interpreter runs in the normal terminal with the prompt
# "KS} " and the current directory, for bash and for a plain sh; leaving it
# brings the full screen back as it was.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

MENU_BAR=' √  Annuity  Business  Currency  Document  Loan  Miscellaneous  Shell  Quit'
WORK="$E2E_DIR/work dir"
mkdir -p "$WORK"

start_shell 80 25
send_line "cd '$WORK'"
for sh in /bin/bash /bin/sh; do
    [ -x "$sh" ] || continue
    send_line "export SHELL=$sh"
    start_kestro
    wait_for_menu
    send_keys Left
    wait_for "Exit Kestro"
    send_keys Left
    wait_for "Shell to DOS Prompt"
    send_keys Enter
    wait_for "KS} $WORK"
    wait_for "Type 'EXIT' to return to Kestro"
    wait_flag alternate_on 0 "$sh: the shell runs on the alternate screen"
    wait_flag mouse_any_flag 0 "$sh: mouse reporting on in the shell"
    send_line 'echo SHELL-RAN-$((6 * 7))'
    wait_for_line "SHELL-RAN-42"
    send_line "exit"
    wait_for_row 1 "$MENU_BAR"
    wait_flag alternate_on 1 "$sh: not back on the full screen"
    wait_flag mouse_any_flag 1 "$sh: mouse reporting not back"
    wait_for "Shell to DOS Prompt"
    send_keys Right
    wait_for "Exit Kestro"
    send_keys Enter
    wait_exit 0
    terminal_restored "$sh"
    pass "$sh: prompt KS} with the directory, screen back afterwards"
done
