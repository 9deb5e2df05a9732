#!/bin/bash
# Bytes sent to the terminal for each key in the menus, beside the fewest
# bytes that key could have cost: kestro runs in an 80 x 25 tmux pane whose
# output is logged (pipe-pane). With the screen idle, one key is sent and
# the bytes written until the screen is idle again are counted; the screens
# before and after, as tmux holds them, give the lower bound
# (bench/tools/frame_bound.py: the changed cells, the shortest cursor moves
# and colour changes, and erasing runs of blanks (ECH, EL) or repeating a
# character (REP) where that is shorter; the first colours set counted).
#
# Every move across the menu bar, Right from each menu to the next and from
# the last back to the first, and Down in each pull-down that has more than
# one item (the highlight moves one item): kestro runs with TERM set to
# $MOVE_TERM, default xterm-256color (which has back colour erase, ECH, EL
# and REP). Each key must cost at most 1.1 times its bound; the script exits
# 1 when one does not. The load of the machine (uptime) is printed with the
# figures.
#
# Usage: move_bytes.sh path/to/kestro [-v]   (-v: show the bytes)
set -u
export LC_ALL=C.UTF-8
KESTRO=${1:?usage: move_bytes.sh path/to/kestro [-v]}
VERBOSE=${2:-}
INNER_TERM=${MOVE_TERM:-xterm-256color}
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

# measure NAME KEY TEXT: with the screen idle, sends KEY, waits until TEXT
# is on the screen and the output stops, and keeps the bytes written, the
# screens before and after and the cursor's place for the report.
moves=0
measure() {
    local name=$1 key=$2 text=$3 start end
    wait_quiet
    moves=$((moves + 1))
    capture "$WORK/$moves.before"
    start=$(stat -c %s "$LOG")
    tm send-keys -t bench "$key"
    local deadline=$((SECONDS + 10))
    while cmp -s <(tm capture-pane -p -e -N -t bench) "$WORK/$moves.before"; do
        [ "$SECONDS" -ge "$deadline" ] && { echo "the screen did not change ($name)" >&2; exit 1; }
        sleep 0.05
    done
    wait_for "$text"
    wait_quiet
    end=$(stat -c %s "$LOG")
    capture "$WORK/$moves.after"
    cursor_place >"$WORK/$moves.cursor"
    echo "$name" >"$WORK/$moves.name"
    echo "$start $end" >"$WORK/$moves.range"
}

# report N: the bytes of move N beside its bound.
status=0
total_got=0
total_bound=0
report() {
    local n=$1 name start end got bound changed
    name=$(cat "$WORK/$n.name")
    read -r start end <"$WORK/$n.range"
    got=$((end - start))
    # Behind the menus the screen is black (attribute 7, light grey on
    # black, cleared to at the start on a terminal with back colour erase):
    # the blanks tmux leaves out at the ends of rows are blanks of it.
    read -r bound changed < <(python3 "$HERE/tools/frame_bound.py" --background 0 \
        "$WORK/$n.before" "$WORK/$n.after" $(cat "$WORK/$n.cursor"))
    printf '%-34s %5d bytes   bound %5d bytes (%4d cells changed)   ratio %.2f\n' \
        "$name:" "$got" "$bound" "$changed" "$(awk -v a="$got" -v b="$bound" 'BEGIN { print a / b }')"
    total_got=$((total_got + got))
    total_bound=$((total_bound + bound))
    if [ "$VERBOSE" = -v ]; then
        tail -c +$((start + 1)) "$LOG" | head -c "$got" | od -c | sed 's/^/  /'
    fi
    if awk -v a="$got" -v b="$bound" 'BEGIN { exit !(a > 1.1 * b) }'; then
        echo "  more than 1.1 times the bound"
        status=1
    fi
}

# The menus of the bar in order, the number of items of each pull-down that
# can be chosen (the first menu's first line is a title) and a text that
# only its pull-down shows.
MENUS=("√" Annuity Business Currency Document Loan Miscellaneous Shell Quit)
ITEMS=(1 15 7 11 3 12 12 1 1)
SHOWS=('Use Mouse/Cursor Keys to Select' 'Earned Interest from an Investment'
    'Break Even Point' 'Australian Dollar to U.S. Dollar' 'Read Kestro Document'
    'Annual Percent Rate (APR) of a Loan' 'Age Calculation' 'Shell to DOS Prompt'
    'Exit Kestro')

# The clock on the screen moves on a minute after the start: every move is
# measured before that (the bounds are worked out afterwards).
tm -f /dev/null start-server \; set-option -g status off \; \
    new-session -d -x 80 -y 25 -s bench \
    "TERM='$INNER_TERM' KESTRO_SOUND=off exec faketime '1994-06-05 09:05:00' '$KESTRO'"
wait_for 'Change Menu & Text Screen Color'
: >"$LOG"
tm pipe-pane -o -t bench "cat >> '$LOG'"
echo "TERM=$INNER_TERM, 80 x 25"
for ((m = 0; m < ${#MENUS[@]}; m++)); do
    next=$(((m + 1) % ${#MENUS[@]}))
    if [ "${ITEMS[$m]}" -gt 1 ]; then
        measure "Down in ${MENUS[$m]}" Down "${SHOWS[$m]}"
    fi
    measure "Right, ${MENUS[$m]} to ${MENUS[$next]}" Right "${SHOWS[$next]}"
done
if [ "$SECONDS" -ge 55 ]; then
    echo "the moves took $SECONDS s: the clock's change may be among them" >&2
    status=1
fi
for ((n = 1; n <= moves; n++)); do report "$n"; done
printf '%-34s %5d bytes   bound %5d bytes                      ratio %.2f\n' "all moves:" \
    "$total_got" "$total_bound" "$(awk -v a="$total_got" -v b="$total_bound" 'BEGIN { print a / b }')"
echo "uptime: $(uptime)"
exit $status
