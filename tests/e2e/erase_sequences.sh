#!/bin/bash
# A terminal that erases in the colours set (TERM=xterm-256color: back colour
# erase, ECH, EL) gets runs of blanks as erases; one without them gets the
# cells themselves, and no erase. Through every item of every menu the two
# show the same screens: after each key the panes of the two runs are held
# cell by cell. A cell is compared as it shows: its character, colours and
# renditions, and for a blank its background alone (an erased cell has no
# foreground of its own, and a blank shows none). What tmux captures leaves
# out the blanks at the end of a row (after its last colour change), so of
# those only that they are blank is compared.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }
command -v tic >/dev/null 2>&1 || { echo "SKIP: tic is not installed"; exit 77; }
infocmp xterm-256color >/dev/null 2>&1 || { echo "SKIP: no xterm-256color terminfo"; exit 77; }

# xterm-256color without back colour erase, ECH and EL (nor EL1 and REP).
TERMINFO_DIR="$E2E_DIR/terminfo"
mkdir -p "$TERMINFO_DIR"
infocmp -x -1 xterm-256color |
    sed -E -e 's/^xterm-256color\|/kestro-plain|/' \
        -e '/^[[:space:]]+(bce|ech=.*|el=.*|el1=.*|rep=.*),$/d' >"$E2E_DIR/plain.src"
tic -x -o "$TERMINFO_DIR" "$E2E_DIR/plain.src" 2>/dev/null || fail "tic cannot compile the entry"
if TERMINFO="$TERMINFO_DIR" infocmp -1 kestro-plain | grep -qE '^[[:space:]]+(bce|ech=|el=|rep=)'; then
    fail "the plain entry still has an erase"
fi

# The menus of the bar in order, the items of each pull-down that can be
# chosen (the first menu's first line is a title), and a text only its
# pull-down shows.
ITEMS=(1 15 7 11 3 12 12 1 1)
SHOWS=('Use Mouse/Cursor Keys to Select' 'Earned Interest from an Investment'
    'Break Even Point' 'Australian Dollar to U.S. Dollar' 'Read Kestro Document'
    'Annual Percent Rate (APR) of a Loan' 'Age Calculation' 'Shell to DOS Prompt'
    'Exit Kestro')

# settle PREVIOUS: until the pane differs from the capture PREVIOUS and then
# reads the same three times running (the frame is all there).
settle() {
    local previous=$1 now last="" same=0
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while :; do
        now=$(capture -e; pane_flag cursor_flag)
        if [ "$now" != "$previous" ]; then
            if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
            [ "$same" -ge 2 ] && return 0
        fi
        last=$now
        [ "$SECONDS" -ge "$deadline" ] && fail "the screen did not change and settle"
        sleep 0.05
    done
}

# walk NAME TERM [TERMINFO]: runs kestro with that terminal type, its output
# logged; through the menus it saves the pane after every key as
# $E2E_DIR/NAME/NNN, then quits. The clock stands still at 9:05 am on
# 5 June 1994, so both runs show the same time however long they take.
walk() {
    local name=$1 term=$2 info=${3:-} step=0 m next d before
    mkdir -p "$E2E_DIR/$name"
    : >"$E2E_DIR/$name.log"
    tm pipe-pane -o -t e2e "cat >> '$E2E_DIR/$name.log'"
    send_line "clear; TERM=$term ${info:+TERMINFO='$info'} LD_PRELOAD='$FAKETIME_LIB' FAKETIME='1994-06-05 09:05:00' '$KESTRO'; echo KESTRO-EXIT-\$?"
    wait_for_menu
    wait_for "${SHOWS[0]}"
    before=""
    settle "$before"
    save() {
        step=$((step + 1))
        { capture -e; echo "cursor $(pane_flag cursor_flag)"; } >"$E2E_DIR/$name/$(printf '%03d' "$step")"
    }
    save
    for ((m = 0; m < ${#ITEMS[@]}; m++)); do
        next=$(((m + 1) % ${#ITEMS[@]}))
        # Down through every item and back to the first.
        if [ "${ITEMS[$m]}" -gt 1 ]; then
            for ((d = 0; d < ITEMS[m]; d++)); do
                before=$(capture -e; pane_flag cursor_flag)
                send_keys Down
                settle "$before"
                save
            done
        fi
        before=$(capture -e; pane_flag cursor_flag)
        send_keys Right
        wait_for "${SHOWS[$next]}"
        settle "$before"
        save
    done
    tm pipe-pane -t e2e
    send_keys Left
    wait_for "Exit Kestro"
    send_keys Enter
    wait_exit 0
    WALK_STEPS=$step
}

start_shell 80 25
walk erasing xterm-256color
steps_erasing=$WALK_STEPS
walk plain kestro-plain "$TERMINFO_DIR"
[ "$steps_erasing" = "$WALK_STEPS" ] || fail "the walks took $steps_erasing and $WALK_STEPS steps"

# The erases were used on the one terminal and on the other not (nor REP).
csi_finals() { grep -aoE $'\033\\[[0-9]*[XKb]' "$1" | sed 's/.*\(.\)$/\1/' | sort -u | tr -d '\n'; }
[ "$(csi_finals "$E2E_DIR/erasing.log")" = "KX" ] ||
    fail "xterm-256color: the output has not ECH and EL both (has '$(csi_finals "$E2E_DIR/erasing.log")')"
[ -z "$(csi_finals "$E2E_DIR/plain.log")" ] ||
    fail "kestro-plain: the output has '$(csi_finals "$E2E_DIR/plain.log")' sequences"
pass "ECH and EL only where the terminal has them"

python3 - "$E2E_DIR/erasing" "$E2E_DIR/plain" <<'PY' || fail "the screens differ"
import os, re, sys

ROWS, COLS = 25, 80
END = (" ", None, "left out", frozenset())


def same(a, b):
    """Whether two cells show alike; a blank left out is like any blank."""
    if a == END or b == END:
        return a[0] == " " and a[1] is None and b[0] == " " and b[1] is None
    return a == b


def cells(path):
    """The pane's rows as cells (character, fg, bg, renditions) as they show."""
    lines = open(path, encoding="utf-8").read().split("\n")
    cursor = [l for l in lines if l.startswith("cursor ")]
    rows = lines[:ROWS]
    fg, bg, flags = -1, -1, frozenset()
    screen = []
    for line in rows:
        row = []
        for m in re.finditer(r"\x1b\[([0-9;]*)m|([^\x1b])", line):
            if m.group(2) is not None:
                ch = m.group(2)
                if ch == " " and 7 not in flags and 5 not in flags:
                    row.append((" ", None, bg, frozenset()))
                else:
                    row.append((ch, fg, bg, flags))
                continue
            params = [int(p) if p else 0 for p in m.group(1).split(";")] if m.group(1) else [0]
            i = 0
            while i < len(params):
                p = params[i]
                if p == 0:
                    fg, bg, flags = -1, -1, frozenset()
                elif p in (38, 48) and i + 2 < len(params) and params[i + 1] == 5:
                    fg, bg = (params[i + 2], bg) if p == 38 else (fg, params[i + 2])
                    i += 2
                elif 30 <= p <= 37 or 90 <= p <= 97:
                    fg = p - 30 if p < 90 else p - 90 + 8
                elif p == 39:
                    fg = -1
                elif 40 <= p <= 47 or 100 <= p <= 107:
                    bg = p - 40 if p < 100 else p - 100 + 8
                elif p == 49:
                    bg = -1
                elif 20 <= p <= 29:
                    flags = flags - ({1, 2} if p == 22 else {p - 20})
                else:
                    flags = flags | {p}
                i += 1
        # The blanks tmux leaves out at the end of the row (after the last
        # colour change there): blanks, of colours unknown.
        row += [END] * (COLS - len(row))
        screen.append(row)
    return screen, cursor

a_dir, b_dir = sys.argv[1], sys.argv[2]
steps = sorted(os.listdir(a_dir))
bad = 0
for step in steps:
    a, a_cursor = cells(os.path.join(a_dir, step))
    b, b_cursor = cells(os.path.join(b_dir, step))
    if a_cursor != b_cursor:
        print(f"step {step}: cursor {a_cursor} and {b_cursor}")
        bad += 1
    for r in range(ROWS):
        for c in range(COLS):
            if not same(a[r][c], b[r][c]):
                print(f"step {step}, row {r + 1}, column {c + 1}: {a[r][c]} and {b[r][c]}")
                bad += 1
                break
if bad:
    sys.exit(1)
print(f"{len(steps)} screens, {len(steps) * ROWS * COLS} cells the same")
PY
pass "the same screens on both terminals after every key"
