#!/bin/bash
# End of input: when the terminal goes away under a kestro that does not get
# SIGHUP (it ignores it, as under nohup), reading keys finds the end of the
# input and the program ends instead of polling a dead terminal forever.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

# A sanitizer build's leak check at exit has no terminal left to report to
# and can spin writing to it; the program's own ending is what is tested.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
start_shell 80 25
send_line "clear; (trap '' HUP; exec '$KESTRO')"
wait_for_menu
pid=$(kestro_pid) || fail "kestro is not running"
tm kill-server
deadline=$((SECONDS + E2E_TIMEOUT))
while [ -d "/proc/$pid" ] && [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" != Z ]; do
    if [ "$SECONDS" -ge "$deadline" ]; then
        kill -KILL "$pid" 2>/dev/null
        echo "FAIL: kestro still running after its terminal went away" >&2
        exit 1
    fi
    sleep 0.05
done
pass "kestro ends when its terminal goes away"
