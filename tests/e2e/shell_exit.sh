#!/bin/bash
# The shell step's note: "Type 'EXIT' to return to Kestro" stands alone at
# the top of the cleared normal screen, and typing EXIT (in capitals, or
# Exit) ends the shell as it says, for bash and a plain sh. A $SHELL that
# cannot be started is reported on the program's screen until Enter.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

MENU_BAR=' √  Annuity  Business  Currency  Document  Loan  Miscellaneous  Shell  Quit'
NOTE="Type 'EXIT' to return to Kestro"

# to_shell_step: from the start screen to the shell step's item, chosen.
to_shell_step() {
    wait_for_menu
    send_keys Left
    wait_for "Exit Kestro"
    send_keys Left
    wait_for "Shell to DOS Prompt"
    send_keys Enter
}

quit_kestro() {
    wait_for "Shell to DOS Prompt"
    send_keys Right
    wait_for "Exit Kestro"
    send_keys Enter
    wait_exit 0
}

start_shell 80 25
for sh in /bin/bash /bin/sh; do
    [ -x "$sh" ] || continue
    send_line "export SHELL=$sh"
    start_kestro
    to_shell_step
    wait_for "KS} "
    wait_for_row 1 "$NOTE"
    wait_flag alternate_on 0 "$sh: the shell runs on the alternate screen"
    pass "$sh: the note stands at the top of a cleared screen"
    for word in EXIT Exit; do
        send_line "$word"
        wait_for_row 1 "$MENU_BAR"
        wait_flag alternate_on 1 "$sh: not back on the full screen after $word"
        pass "$sh: $word returns to kestro"
        if [ "$word" = EXIT ]; then
            send_keys Enter  # the shell step again
            wait_for "KS} "
            wait_for_row 1 "$NOTE"
        fi
    done
    quit_kestro
done

send_line "export SHELL=/nonexistent"
start_kestro
to_shell_step
wait_for "Cannot start /nonexistent   Press <Enter>"
wait_flag alternate_on 1 "/nonexistent: the message is not on the program's screen"
capture | tail -1 | grep -qF "Cannot start /nonexistent   Press <Enter>" ||
    fail "/nonexistent: the message is not on the bottom row"
send_keys Enter
wait_gone "Cannot start /nonexistent"
wait_for_row 1 "$MENU_BAR"
quit_kestro
terminal_restored "a shell that cannot start"
pass "a shell that cannot start is reported until Enter"
