#!/bin/bash
# SIGTERM, SIGHUP and SIGINT from outside, and the other signals whose
# default is to end a program (SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
# SIGPIPE), end it with 128 + the signal number and restore the terminal.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

start_shell 80 25
for case in TERM:143 HUP:129 INT:130 USR1:138 USR2:140 ALRM:142 VTALRM:154 PIPE:141; do
    signal_ends_kestro "${case%%:*}" "${case#*:}"
    pass "SIG${case%%:*} ends kestro with ${case#*:} and restores the terminal"
done
