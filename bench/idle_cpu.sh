#!/bin/bash
# Processor time an idle kestro uses: starts it in an 80 x 25 tmux pane,
# waits for the menu, then reads its user + system time over 10 s of wall
# time. The menu polls for keys with a timeout, so this should stay far below
# 50 ms.
#
# Usage: bench/idle_cpu.sh path/to/kestro [seconds]
set -u
export LC_ALL=C.UTF-8
KESTRO=${1:?usage: idle_cpu.sh path/to/kestro [seconds]}
SECONDS_IDLE=${2:-10}
SOCKET="kestro-bench-$$"
tm() { tmux -L "$SOCKET" "$@"; }
trap 'tm kill-server >/dev/null 2>&1; rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"' EXIT

tm -f /dev/null start-server \; set-option -g status off \; \
    set-option -g default-terminal tmux-256color \; \
    new-session -d -x 80 -y 25 -s bench "KESTRO_SOUND=off exec '$KESTRO'"

deadline=$((SECONDS + 10))
until tm capture-pane -p -t bench | grep -qF 'Annuity  Business'; do
    [ "$SECONDS" -ge "$deadline" ] && { echo "kestro did not start" >&2; exit 1; }
    sleep 0.05
done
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
before=$(cpu_ticks)
sleep "$SECONDS_IDLE"  # the measurement interval itself
after=$(cpu_ticks)
echo "idle CPU: $(( (after - before) * 1000 / hz )) ms in $SECONDS_IDLE s"
