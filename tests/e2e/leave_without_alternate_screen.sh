#!/bin/bash
# On a terminal without an alternate screen (TERM=linux, vt100), a signal
# that ends kestro leaves the cursor at the start of the last row, with the
# colours reset, as a normal end does: what the shell writes next stands on
# a row of its own below the program's screen, not inside one of its fields.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

infocmp linux >/dev/null 2>&1 || { echo "SKIP: no terminal description for linux"; exit 77; }
start_shell 80 25
for case in HUP:129 TERM:143; do
    sig=${case%%:*} status=${case#*:}
    send_line "clear; TERM=linux sh -c '\"\$0\" \"\$@\"; echo KESTRO-EXIT-\$?' '$KESTRO'"
    wait_for_menu
    # In the middle of a question: the cursor is in its field on row 6.
    send_keys Right Right Right Right Right Right
    wait_for "Age Calculation"
    send_keys Enter
    wait_for "Enter date of birth (i.e., 091566)"
    pid=$(kestro_pid) || fail "SIG$sig: kestro is not running"
    kill -s "$sig" "$pid" || fail "SIG$sig: cannot signal $pid"
    wait_exit "$status"
    at=$(capture | grep -n "KESTRO-EXIT-$status" | cut -d: -f1)
    [ "$at" -ge 24 ] || fail "SIG$sig: the shell went on at row $at, inside the program's screen"
    capture | sed -n "${at}p" | grep -qx "KESTRO-EXIT-$status" ||
        fail "SIG$sig: the shell's row holds more: $(capture | sed -n "${at}p")"
    pass "SIG$sig on a terminal without an alternate screen leaves the cursor on the last row"
done
