#!/bin/bash
# SIGTERM, SIGHUP and SIGINT from outside end the program with 128 + the
# signal number and restore the terminal.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

start_shell 80 25
for case in TERM:143 HUP:129 INT:130; do
    signal_ends_kestro "${case%%:*}" "${case#*:}"
    pass "SIG${case%%:*} ends kestro with ${case#*:} and restores the terminal"
done
