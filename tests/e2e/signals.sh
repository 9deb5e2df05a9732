#!/bin/bash
# SIGTERM, SIGHUP and SIGINT from outside end the program with 128 + the
# signal number and restore the terminal.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

start_shell 80 25
for case in TERM:143 HUP:129 INT:130; do
    sig=${case%%:*}
    status=${case#*:}
    start_kestro_now
    wait_for_menu
    pid=$(kestro_pid) || fail "SIG$sig: kestro is not running"
    kill -s "$sig" "$pid" || fail "SIG$sig: cannot signal $pid"
    wait_exit "$status"
    terminal_restored "SIG$sig"
    pass "SIG$sig ends kestro with $status and restores the terminal"
done
