#!/bin/bash
# kestro calc --report as a user meets it: a device node is written into and
# stays a device, a link stays a link and its target gets the report, a
# report of another owner keeps its owner and mode, a run whose results
# cannot reach standard output puts no report in place, and the report of
# a user with a name outside ASCII is valid UTF-8 with its footer centred
# by characters. The device nodes are the test's own: nothing is aimed at
# the system's /dev.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

dir="$E2E_DIR"
calc() { "$KESTRO" calc loan-payment --report "$1" 12 30 7.5 1000; }

if [ "$(id -u)" = 0 ]; then
    mknod "$dir/null" c 1 3 && chmod 666 "$dir/null"
    calc "$dir/null" >/dev/null || fail "--report to a null device node: status $?"
    [ -c "$dir/null" ] || fail "the null device node is no longer a device: $(ls -l "$dir/null")"
    [ "$(stat -c %t:%T "$dir/null")" = 1:3 ] || fail "the node's numbers changed"
    mknod "$dir/full" c 1 7 && chmod 666 "$dir/full"
    err=$(calc "$dir/full" 2>&1 >/dev/null); rc=$?
    [ "$rc" = 1 ] || fail "--report to a full device: status $rc"
    grep -qF "No space left on device" <<<"$err" || fail "--report to a full device said: $err"
    [ -c "$dir/full" ] || fail "the full device node is no longer a device"
    pass "device nodes are written into and stay devices"

    printf 'old\n' >"$dir/theirs.kes"
    chown 65534:65534 "$dir/theirs.kes" && chmod 600 "$dir/theirs.kes"
    calc "$dir/theirs.kes" >/dev/null || fail "--report over another user's report: status $?"
    [ "$(stat -c %a:%u:%g "$dir/theirs.kes")" = 600:65534:65534 ] ||
        fail "another user's report became $(stat -c %a:%u:%g "$dir/theirs.kes")"
    grep -q "Disclaimer:" "$dir/theirs.kes" || fail "another user's report was not written"
    pass "a report of another owner keeps its owner and mode"
fi

printf 'old\n' >"$dir/target.kes"
ln -s target.kes "$dir/link.kes"
calc "$dir/link.kes" >/dev/null || fail "--report to a link: status $?"
[ -L "$dir/link.kes" ] || fail "the link was replaced by a file"
grep -q "Disclaimer:" "$dir/target.kes" || fail "the link's target did not get the report"
pass "a link stays a link and its target gets the report"

mkfifo "$dir/fifo"
cat "$dir/fifo" >"$dir/from-fifo" &
reader=$!
calc "$dir/fifo" >/dev/null || fail "--report to a FIFO: status $?"
wait "$reader"
grep -q "Disclaimer:" "$dir/from-fifo" || fail "the FIFO's reader got no report"
[ -p "$dir/fifo" ] || fail "the FIFO was replaced"
pass "a FIFO is written into"

printf 'old\n' >"$dir/kept.kes"
err=$(calc "$dir/kept.kes" 2>&1 >/dev/full); rc=$?
[ "$rc" = 1 ] || fail "results to a full standard output: status $rc"
[ "$(cat "$dir/kept.kes")" = old ] || fail "a report was put in place though the results were lost"
[ "$(ls -A "$dir" | grep -c part)" = 0 ] || fail "a temporary was left: $(ls -A "$dir")"
pass "no report is put in place when the results cannot be written"

KESTRO_USER="Zoë Ångström" calc "$dir/utf8.kes" >/dev/null || fail "--report with a UTF-8 name: status $?"
iconv -f UTF-8 -t UTF-8 "$dir/utf8.kes" >/dev/null || fail "the report is not valid UTF-8"
line=$(grep -a "Prepared by: Zoë Ångström" "$dir/utf8.kes" | tr -d '\r')
[ -n "$line" ] || fail "no Prepared by line in the report"
# "Prepared by: " and 12 letters start at column 40 - 25 \ 2 = 28.
lead=$(sed 's/[^ ].*//' <<<"$line")
[ "${#lead}" = 27 ] || fail "the name line starts at column $(( ${#lead} + 1 )), not 28: '$line'"
pass "a report with a name outside ASCII is UTF-8, centred by characters"
