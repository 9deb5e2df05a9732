#!/bin/bash
# A crash (here a segmentation fault signal sent from outside) restores the
# terminal before the program dies of it.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
sanitizer_quiet

start_shell 80 25
send_line "ulimit -c 0"
for case in SEGV:139 ABRT:134; do
    signal_ends_kestro "${case%%:*}" "${case#*:}"
    pass "SIG${case%%:*}: kestro dies of it (${case#*:}) with the terminal restored"
done
