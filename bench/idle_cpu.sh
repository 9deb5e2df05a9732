#!/bin/bash
# What an idle kestro costs: starts it in an 80 x 25 tmux pane, waits for
# the menu, then reads its user + system time over the idle interval. The
# menu polls for keys with a timeout, so this should stay far below 50 ms.
#
# With --trace (strace needed) the interval is traced instead and the script
# also prints, per idle minute: wake-ups (returns from the waiting calls
# poll/ppoll/select/pselect6/epoll_wait/nanosleep/clock_nanosleep with a
# timeout), system
# calls of any kind, and bytes written to the terminal (fd 1).
#
# With --field the idle interval is spent in a number field (the first
# question of Earned Interest from an Investment) instead of at the menu.
#
# Usage: bench/idle_cpu.sh path/to/kestro [seconds] [--trace] [--field]
set -u
export LC_ALL=C.UTF-8
KESTRO=${1:?usage: idle_cpu.sh path/to/kestro [seconds] [--trace]}
SECONDS_IDLE=${2:-10}
TRACE=
FIELD=
for option in "${@:3}"; do
    case "$option" in
        --trace) TRACE=--trace ;;
        --field) FIELD=--field ;;
        *) echo "unknown option $option" >&2; exit 2 ;;
    esac
done
SOCKET="kestro-bench-$$"
TRACE_LOG=$(mktemp "${TMPDIR:-/tmp}/kestro-idle.XXXXXX")
tm() { tmux -L "$SOCKET" "$@"; }
trap 'tm kill-server >/dev/null 2>&1; rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET" "$TRACE_LOG"' EXIT

tm -f /dev/null start-server \; set-option -g status off \; \
    set-option -g default-terminal tmux-256color \; \
    new-session -d -x 80 -y 25 -s bench "KESTRO_SOUND=off exec '$KESTRO'"

deadline=$((SECONDS + 10))
until tm capture-pane -p -t bench | grep -qF 'Annuity  Business'; do
    [ "$SECONDS" -ge "$deadline" ] && { echo "kestro did not start" >&2; exit 1; }
    sleep 0.05
done
if [ "$FIELD" = --field ]; then
    # Right opens the Annuity menu, Enter runs its first item.
    tm send-keys -t bench Right
    tm send-keys -t bench Enter
    deadline=$((SECONDS + 10))
    until tm capture-pane -p -t bench | grep -qF 'Enter amount of initial investment'; do
        [ "$SECONDS" -ge "$deadline" ] && { echo "the field did not open" >&2; exit 1; }
        sleep 0.05
    done
fi
pid=$(tm display-message -p -t bench '#{pane_pid}')

# utime and stime are fields 14 and 15 of /proc/PID/stat (11 and 12 after
# the command name in parentheses).
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$pid/stat") || exit 1
    stat=${stat##*) }
    set -- $stat
    echo $(( ${12} + ${13} ))
}
hz=$(getconf CLK_TCK)

if [ "$TRACE" = --trace ]; then
    command -v strace >/dev/null || { echo "strace is not installed" >&2; exit 1; }
    strace -f -qq -o "$TRACE_LOG" -p "$pid" &
    tracer=$!
    before=$(cpu_ticks)
    sleep "$SECONDS_IDLE"  # the measurement interval itself
    after=$(cpu_ticks)
    kill -INT "$tracer"
    wait "$tracer" 2>/dev/null
    awk -v secs="$SECONDS_IDLE" '
        /^[0-9]+ +[a-z_0-9]+\(/ || /^[a-z_0-9]+\(/ {
            line = $0
            sub(/^[0-9]+ +/, "", line)
            if (line ~ /resumed>/) next
            calls++
            name = line; sub(/\(.*/, "", name)
            # A wake-up is a return from a call that waited: checks with a
            # zero timeout only look.
            if (name ~ /^(poll|ppoll|select|pselect6|epoll_wait|epoll_pwait|nanosleep|clock_nanosleep)$/ &&
                line !~ /, 0\) += / && line !~ /tv_sec=0, tv_nsec=0\}/) waits++
            if (name == "write" && line ~ /^write\(1,/) {
                n = line; sub(/.*= /, "", n); if (n + 0 > 0) bytes += n
            }
        }
        END {
            f = 60 / secs
            printf "per idle minute: %d wake-ups, %d system calls, %d bytes to the terminal\n",
                   waits * f, calls * f, bytes * f
        }' "$TRACE_LOG"
else
    before=$(cpu_ticks)
    sleep "$SECONDS_IDLE"  # the measurement interval itself
    after=$(cpu_ticks)
fi
echo "idle CPU: $(( (after - before) * 1000 / hz )) ms in $SECONDS_IDLE s"
