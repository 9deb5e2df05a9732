#!/bin/bash
# The cursor's shape on a terminal that can change it (tmux can): kestro
# sends the shape (a blinking underline or block) only when it changes and
# gives the terminal its own cursor back on the way out, Ctrl+Z included.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

LOG="$E2E_DIR/pane.log"
# shapes: the cursor-shape sequences kestro has written so far, one a line.
shapes() { grep -ao $'\033\\[[0-9] q' "$LOG" | tr -d '\033[ q'; }
# wait_reset WHAT: until the last shape sent is the terminal's own (Se: 2).
wait_reset() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until [ "$(shapes | tail -1)" = 2 ]; do
        [ "$SECONDS" -ge "$deadline" ] && fail "$1: cursor shape not reset (sent: $(shapes | tr '\n' ' '))"
        sleep 0.05
    done
}

start_shell 80 25
tm pipe-pane -o -t e2e "cat > '$LOG'"
start_kestro_now
wait_for_menu
send_keys C-z
wait_for "Stopped"
wait_for_line "$E2E_PROMPT"
wait_reset "suspended"
send_line "clear; fg; echo KESTRO-EXIT-\$?"
wait_for_menu
send_keys Left
wait_for "Exit Kestro"
send_keys Enter
wait_for "KESTRO-EXIT-0"
wait_reset "after quitting"
sent=$(shapes | tr '\n' ' ')
case " $sent" in
    *" 1 "* | *" 3 "*) ;;
    *) fail "no cursor shape sent (sent: $sent)" ;;
esac
pass "shape sent and reset on suspension and exit (sent: $sent)"
