#!/bin/bash
# Bytes sent to the terminal for one key in the menus, beside the fewest
# bytes that key could have cost: kestro runs in an 80 x 25 tmux pane whose
# output is logged (pipe-pane). With the screen idle, one key is sent and
# the bytes written until the screen is idle again are counted; the screens before and after, as tmux holds them, give
# the lower bound (bench/tools/frame_bound.py: the changed cells, the
# shortest cursor moves and colour changes).
#
# Three keys from the start screen: Right on the menu bar (the first menu's
# pull-down closes and Annuity's opens), Down in that pull-down (the
# highlight moves one item) and Right again (Annuity's pull-down closes and
# Business's opens).
#
# Usage: move_bytes.sh path/to/kestro [-v]   (-v: show the bytes)
set -u
export LC_ALL=C.UTF-8
KESTRO=${1:?usage: move_bytes.sh path/to/kestro [-v]}
VERBOSE=${2:-}
HERE=$(cd "$(dirname "$0")" && pwd)
SOCKET="kestro-bench-$$"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kestro-move.XXXXXX")
LOG=$WORK/log
tm() { tmux -L "$SOCKET" "$@"; }
trap 'tm kill-server >/dev/null 2>&1; rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"; rm -rf "$WORK"' EXIT

wait_for() {
    local deadline=$((SECONDS + 10))
    until tm capture-pane -p -t bench | grep -qF -- "$1"; do
        [ "$SECONDS" -ge "$deadline" ] && { echo "timed out waiting for: $1" >&2; exit 1; }
        sleep 0.05
    done
}

# Waits until the log has not grown for a second.
wait_quiet() {
    local size last stable=0
    last=$(stat -c %s "$LOG")
    while [ "$stable" -lt 20 ]; do
        sleep 0.05
        size=$(stat -c %s "$LOG")
        if [ "$size" = "$last" ]; then stable=$((stable + 1)); else stable=0; last=$size; fi
    done
}

capture() { tm capture-pane -p -e -N -t bench >"$1"; }

# The cursor's place (row col), when it is shown.
cursor_place() {
    tm display-message -p -t bench '#{cursor_flag} #{cursor_y} #{cursor_x}' |
        awk '$1 == 1 { print $2 + 1, $3 + 1 }'
}

status=0
# measure NAME KEY TEXT: with the screen idle, sends KEY, waits until TEXT
# is on the screen and the output stops, and prints the bytes and the bound.
measure() {
    local name=$1 key=$2 text=$3 start end got bound changed
    wait_quiet
    capture "$WORK/before"
    start=$(stat -c %s "$LOG")
    tm send-keys -t bench "$key"
    local deadline=$((SECONDS + 10))
    while cmp -s <(tm capture-pane -p -e -N -t bench) "$WORK/before"; do
        [ "$SECONDS" -ge "$deadline" ] && { echo "the screen did not change ($name)" >&2; exit 1; }
        sleep 0.05
    done
    wait_for "$text"
    wait_quiet
    end=$(stat -c %s "$LOG")
    capture "$WORK/after"
    got=$((end - start))
    read -r bound changed < <(python3 "$HERE/tools/frame_bound.py" "$WORK/before" "$WORK/after" $(cursor_place))
    printf '%-27s %5d bytes   bound %5d bytes (%d cells changed)   ratio %.2f\n' \
        "$name:" "$got" "$bound" "$changed" "$(awk -v a="$got" -v b="$bound" 'BEGIN { print a / b }')"
    if [ "$VERBOSE" = -v ]; then
        tail -c "$got" "$LOG" | od -c | sed 's/^/  /'
    fi
    if awk -v a="$got" -v b="$bound" 'BEGIN { exit !(a > 1.1 * b) }'; then
        echo "  more than 1.1 times the bound"
        status=1
    fi
}

tm -f /dev/null start-server \; set-option -g status off \; \
    set-option -g default-terminal tmux-256color \; \
    new-session -d -x 80 -y 25 -s bench \
    "KESTRO_SOUND=off exec faketime '1994-06-05 09:05:00' '$KESTRO'"
wait_for 'Change Menu & Text Screen Color'
: >"$LOG"
tm pipe-pane -o -t bench "cat >> '$LOG'"
measure "Right, menu 0 to Annuity" Right 'Earned Interest from an Investment'
measure "Down in the pull-down" Down 'Earned Interest'
measure "Right, Annuity to Business" Right 'Break Even Point'
exit $status
