#!/bin/bash
# Bytes sent to the terminal when the menu highlight moves one item down:
# kestro runs in an 80 x 25 tmux pane whose output is logged (pipe-pane);
# with the Annuity menu open and the screen idle, one Down key is sent and
# the bytes written until the screen is idle again are counted.
#
# Usage: bench/move_bytes.sh path/to/kestro [-v]   (-v: show the bytes)
set -u
export LC_ALL=C.UTF-8
KESTRO=${1:?usage: move_bytes.sh path/to/kestro [-v]}
VERBOSE=${2:-}
SOCKET="kestro-bench-$$"
LOG=$(mktemp "${TMPDIR:-/tmp}/kestro-move.XXXXXX")
tm() { tmux -L "$SOCKET" "$@"; }
trap 'tm kill-server >/dev/null 2>&1; rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"; rm -f "$LOG"' EXIT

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

tm -f /dev/null start-server \; set-option -g status off \; \
    set-option -g default-terminal tmux-256color \; \
    new-session -d -x 80 -y 25 -s bench \
    "KESTRO_SOUND=off exec faketime '1994-06-05 09:05:00' '$KESTRO'"
wait_for 'Annuity  Business'
tm send-keys -t bench Right
wait_for 'Earned Interest from an Investment'
tm pipe-pane -o -t bench "cat >> '$LOG'"
wait_quiet
row4_before=$(tm capture-pane -p -e -t bench | sed -n 4p)
start=$(stat -c %s "$LOG")
tm send-keys -t bench Down
deadline=$((SECONDS + 10))
while [ "$(tm capture-pane -p -e -t bench | sed -n 4p)" = "$row4_before" ]; do
    [ "$SECONDS" -ge "$deadline" ] && { echo "the highlight did not move" >&2; exit 1; }
    sleep 0.05
done
wait_quiet
end=$(stat -c %s "$LOG")
echo "bytes for one move down: $((end - start))"
if [ "$VERBOSE" = -v ]; then
    tail -c "$((end - start))" "$LOG" | od -c | sed 's/^/  /'
fi
