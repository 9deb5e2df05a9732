#!/bin/bash
# The mouse through the terminal's mouse reporting: a press on the Quit title
# opens its menu and the release highlights its item; a press outside the
# menu takes the highlight away, dragging onto "Exit Kestro" brings it back
# and releasing the button there chooses it. Each step waits for what the screen shows, so the program has
# seen the report before the next one is sent. With KESTRO_MOUSE=off there
# is no mouse and no mouse reporting.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

# wait_row_changes N OLD: until line N (with its colours) differs from OLD.
wait_row_changes() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while [ "$(capture -e | sed -n "$1p")" = "$2" ]; do
        [ "$SECONDS" -ge "$deadline" ] && fail "row $1 did not change"
        sleep 0.05
    done
}

# wait_row_is N TEXT: until line N (with its colours) is TEXT.
wait_row_is() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until [ "$(capture -e | sed -n "$1p")" = "$2" ]; do
        [ "$SECONDS" -ge "$deadline" ] && fail "row $1 did not come back"
        sleep 0.05
    done
}

# settled_row N: line N (with its colours) once two readings agree.
settled_row() {
    local a b
    a=$(capture -e | sed -n "$1p")
    while b=$(capture -e | sed -n "$1p"); [ "$a" != "$b" ]; do
        sleep 0.05
        a=$b
    done
    echo "$a"
}

start_shell 80 25
start_kestro
wait_for_menu
wait_for "Use Mouse/Cursor Keys to Select"
wait_flag mouse_any_flag 1 "mouse reporting is off"
wait_flag mouse_button_flag 1 "no motion reports while a button is down"

mouse press1 1 73
wait_for "Exit Kestro"
# While the button is down the item is not highlighted yet.
plain=$(settled_row 3)
mouse release1 1 73
wait_row_changes 3 "$plain"
highlighted=$(settled_row 3)
pass "press on the Quit title opens its menu, the release highlights the item"
before=$(row 3 | sed 's/Exit Kestro.*//')
item_col=$(( ${#before} + 3 ))  # on the item's text
mouse press1 10 40
wait_row_changes 3 "$highlighted"
pass "a press elsewhere takes the highlight away"
mouse drag1 3 "$item_col"
wait_row_is 3 "$highlighted"
mouse release1 3 "$item_col"
wait_exit 0
terminal_restored "mouse"
pass "dragging onto Exit Kestro highlights it, releasing there chooses it"

send_line "export KESTRO_MOUSE=off"
start_kestro
wait_for "Use Cursor Keys to Select"
wait_flag mouse_any_flag 0 "KESTRO_MOUSE=off: mouse reporting is on"
send_keys Left
wait_for "Exit Kestro"
send_keys Enter
wait_exit 0
pass "KESTRO_MOUSE=off: no mouse"
