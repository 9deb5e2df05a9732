#!/bin/bash
# What an idle kestro costs: starts it in an 80 x 25 tmux pane, waits for
# the menu, then reads its user + system time over the idle interval. The
# menu polls for keys with a timeout, so this should stay far below 50 ms a
# minute.
#
# The interval is whole minutes of the wall clock: it starts at the next
# half minute (hh:mm:30) and lasts the seconds asked for rounded up to
# whole minutes (at least one), so it holds exactly one turn of each minute
# on the screen's clock, and its figures are counted, not scaled from a
# shorter interval. The script waits up to a minute for the start.
#
# With --trace (strace needed) the interval is traced instead and the script
# also prints, per idle minute: wake-ups (returns from the waiting calls
# poll/ppoll/select/pselect6/epoll_wait/nanosleep/clock_nanosleep with a
# timeout, or from the wait the tracer found going on), system calls of any
# kind, and bytes written to the terminal (fd 1), each the count over the
# interval divided by its minutes; and the wake-ups of each minute by
# themselves, told apart by their time stamps. With the figures it prints
# the interval and the load of the machine (uptime).
#
# With --field the idle interval is spent in a number field (the first
# question of Earned Interest from an Investment) instead of at the menu.
#
# Usage: bench/idle_cpu.sh path/to/kestro [seconds, default 60] [--trace] [--field]
set -u
export LC_ALL=C.UTF-8
KESTRO=${1:?usage: idle_cpu.sh path/to/kestro [seconds] [--trace] [--field]}
ASKED=${2:-60}
TRACE=
FIELD=
for option in "${@:3}"; do
    case "$option" in
        --trace) TRACE=--trace ;;
        --field) FIELD=--field ;;
        *) echo "unknown option $option" >&2; exit 2 ;;
    esac
done
MINUTES=$(((ASKED + 59) / 60))
[ "$MINUTES" -ge 1 ] || MINUTES=1
SECONDS_IDLE=$((MINUTES * 60))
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

now_ns() { date +%s%N; }
# Sleeps until the wall clock reads ns (nanoseconds since the epoch).
sleep_until() {
    local left=$(($1 - $(now_ns)))
    [ "$left" -gt 0 ] && sleep "$(awk -v n="$left" 'BEGIN { printf "%.3f", n / 1e9 }')"
}

# The interval: from the next half minute, whole minutes.
now=$(now_ns)
start=$(( (now / 60000000000) * 60000000000 + 30000000000 ))
[ "$start" -le $((now + 2000000000)) ] && start=$((start + 60000000000))
end=$((start + SECONDS_IDLE * 1000000000))
clock() { date -d "@$(($1 / 1000000000))" +%H:%M:%S; }
window="$MINUTES whole minute(s) of the wall clock, $(clock "$start") to $(clock "$end")"

if [ "$TRACE" = --trace ]; then
    command -v strace >/dev/null || { echo "strace is not installed" >&2; exit 1; }
    # The tracer is attached before the interval starts; only the calls
    # that return inside it count.
    sleep_until $((start - 2000000000))
    strace -f -qq -ttt -T -o "$TRACE_LOG" -p "$pid" &
    tracer=$!
    sleep_until "$start"
    before=$(cpu_ticks)
    sleep_until "$end"  # the measurement interval itself
    after=$(cpu_ticks)
    sleep 1  # calls that returned at the very end are written out
    kill -INT "$tracer"
    wait "$tracer" 2>/dev/null
    awk -v from="$start" -v to="$end" -v minutes="$MINUTES" '
        # PID SECONDS.MICROSECONDS call(...) = result <duration>; a call
        # another thread interrupted comes in two lines, "call(... <unfinished
        # ...>" and "<... call resumed>...", the second when it returned.
        # A call still waiting when the tracer let go has not returned.
        $2 !~ /^[0-9]+\.[0-9]+$/ || / <detached \.\.\.>$/ { next }
        / <unfinished \.\.\.>$/ { started[$1] = $0; next }
        {
            line = $0
            back = $2 * 1e9
            if ($3 == "<...") {
                name = $4
                line = started[$1] " " line
                delete started[$1]
            } else {
                name = $3; sub(/\(.*/, "", name)
                # When the call returned: its start and the time it took.
                if (match(line, /<[0-9]+\.[0-9]+>$/))
                    back += substr(line, RSTART + 1, RLENGTH - 2) * 1e9
            }
            if (name !~ /^[a-z_0-9]+$/ || back < from || back >= to) next
            minute = int((back - from) / 60e9)
            calls++
            # A wake-up is a return from a call that waited (the wait the
            # tracer found going on comes back as restart_syscall): checks
            # with a zero timeout only look.
            if (name ~ /^(poll|ppoll|select|pselect6|epoll_wait|epoll_pwait|nanosleep|clock_nanosleep|restart_syscall)$/ &&
                line !~ /, 0\) += / && line !~ /, 0 <unfinished/ && line !~ /tv_sec=0, tv_nsec=0\}/) {
                waits++
                each[minute]++
            }
            if (name == "write" && line ~ / write\(1,/) {
                n = line; sub(/.*= /, "", n); sub(/ .*/, "", n); if (n + 0 > 0) bytes += n
            }
        }
        END {
            printf "per idle minute: %.1f wake-ups, %.1f system calls, %.1f bytes to the terminal\n",
                   waits / minutes, calls / minutes, bytes / minutes
            printf "wake-ups in each minute:"
            for (m = 0; m < minutes; m++) printf " %d", each[m] + 0
            printf "\n"
        }' "$TRACE_LOG"
else
    sleep_until "$start"
    before=$(cpu_ticks)
    sleep_until "$end"  # the measurement interval itself
    after=$(cpu_ticks)
fi
echo "idle CPU: $(( (after - before) * 1000 / hz )) ms in $SECONDS_IDLE s ($(( (after - before) * 1000 / hz / MINUTES )) ms a minute)"
echo "measured over $window"
echo "uptime: $(uptime)"
