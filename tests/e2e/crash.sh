#!/bin/bash
# A crash (here a segmentation fault signal sent from outside) restores the
# terminal before the program dies of it.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

start_shell 80 25
send_line "ulimit -c 0"
for case in SEGV:139 ABRT:134; do
    sig=${case%%:*}
    status=${case#*:}
    start_kestro_now
    wait_for_menu
    pid=$(kestro_pid) || fail "SIG$sig: kestro is not running"
    kill -s "$sig" "$pid" || fail "SIG$sig: cannot signal $pid"
    wait_exit "$status"
    terminal_restored "SIG$sig"
    pass "SIG$sig: kestro dies of it ($status) with the terminal restored"
done
