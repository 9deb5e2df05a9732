#!/bin/bash
# A terminal that cannot place the cursor (TERM=dumb) cannot show the full
# screen: kestro refuses it at start-up as it refuses an unknown terminal
# type, with the same message and status, and leaves the shell as it was.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

start_shell 80 25
for term in no-such-terminal dumb; do
    send_line "clear; TERM=$term '$KESTRO'; echo KESTRO-EXIT-\$?"
    wait_for "kestro: cannot use the terminal type \"$term\" (is TERM set correctly?)"
    wait_exit 1
    capture | grep -qF "Please enlarge" && fail "TERM=$term: the full screen was drawn"
    wait_flag alternate_on 0 "TERM=$term: left on the alternate screen"
    pass "TERM=$term is refused with the message and status 1"
done
