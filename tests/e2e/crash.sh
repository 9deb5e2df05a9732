#!/bin/bash
# A crash (here a segmentation fault signal sent from outside) restores the
# terminal before the program dies of it.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
sanitizer_quiet

start_shell 80 25
send_line "ulimit -c 0"
# SIGXCPU (ulimit -t) and SIGSYS end a program the way a crash does.
for case in SEGV:139 ABRT:134 XCPU:152 SYS:159; do
    signal_ends_kestro "${case%%:*}" "${case#*:}"
    pass "SIG${case%%:*}: kestro dies of it (${case#*:}) with the terminal restored"
done
