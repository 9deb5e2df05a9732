#!/usr/bin/env python3
"""The fewest bytes that can turn one terminal screen into another.

Reads two screens as `tmux capture-pane -p -e -N` prints them (text with SGR
sequences) and prints the lower bound of the bytes a program must send to
change the first into the second, on a terminal with back colour erase:

- the UTF-8 bytes of every changed cell written, with the shortest colour
  change (SGR) before it; the first colours set are counted (from a reset,
  as nothing is known of the colours the terminal has set);
- REP (CSI n b) repeating the character just written, for a run of the
  same ASCII character in the same colours (tmux, the terminal measured,
  repeats only ASCII characters);
- ECH (CSI n X, the cursor stays) and EL (CSI K, to the end of the row) for
  a run of blanks in one background colour, EL only where the rest of the
  row is such blanks;
- the shortest cursor move to each place written or erased from (CUP, CHA,
  CUU/CUD/CUF/CUB, carriage return, backspace), or writing unchanged cells
  again when that is shorter;
- the move to the cursor's place when it is visible.

A blank cell is compared by what shows of it: its background (an erased
cell has no foreground of its own, and a blank shows none), unless it is in
reverse video. The cheapest way is found row by row over every choice of
the above (a shortest path over the columns, with the cursor's place and
the colours set as the state).

What tmux captures leaves out the blanks a program erased at the end of a
row, and so their colours; with --background N (an ANSI colour number, -1
the terminal's own) they are taken as blanks of that background, else of
the terminal's own colours.

Usage: frame_bound.py [--background N] BEFORE AFTER [CURSOR_ROW CURSOR_COL]  (1-based)
Prints the bound and the number of cells that look different.
"""
import re
import sys

ROWS, COLS = 25, 80
REVERSE, BLINK = 7, 5
# The longest cursor move there is (CSI 25;80 H): a state whose cost is that
# much above another's of the same colours can never do better; nor one that
# much and the longest colour change above another's of any colours.
LONGEST_MOVE = 8
LONGEST_SGR = 32


def parse(path, background=-1):
    """The screen as rows of (character, style) cells."""
    text = open(path, encoding="utf-8", errors="replace").read()
    lines = text.split("\n")[:ROWS]
    fg, bg, flags = -1, -1, set()
    screen = []
    for line in lines + [""] * (ROWS - len(lines)):
        row = []
        for m in re.finditer(r"\x1b\[([0-9;]*)m|([^\x1b])", line):
            if m.group(2) is not None:
                row.append((m.group(2), (fg, bg, frozenset(flags))))
                continue
            params = [int(p) if p else 0 for p in m.group(1).split(";")] if m.group(1) else [0]
            i = 0
            while i < len(params):
                p = params[i]
                if p == 0:
                    fg, bg, flags = -1, -1, set()
                elif p in (38, 48) and i + 2 < len(params) and params[i + 1] == 5:
                    if p == 38:
                        fg = params[i + 2]
                    else:
                        bg = params[i + 2]
                    i += 2
                elif 30 <= p <= 37:
                    fg = p - 30
                elif 90 <= p <= 97:
                    fg = p - 90 + 8
                elif p == 39:
                    fg = -1
                elif 40 <= p <= 47:
                    bg = p - 40
                elif 100 <= p <= 107:
                    bg = p - 100 + 8
                elif p == 49:
                    bg = -1
                elif 20 <= p <= 29:
                    flags.discard(p - 20)
                    if p == 22:
                        flags.discard(1)
                else:
                    flags.add(p)
                i += 1
        row = row[:COLS] + [(" ", (-1, background, frozenset()))] * (COLS - len(row))
        screen.append(row)
    return screen


def erasable(cell):
    """The background of a blank that an erase leaves as it shows, or None."""
    ch, (fg, bg, flags) = cell
    if ch == " " and REVERSE not in flags and BLINK not in flags and 4 not in flags:
        return bg
    return None


def visible(cell):
    """A cell as it shows: a blank by its background alone."""
    bg = erasable(cell)
    return (" ", bg) if bg is not None else cell


def fg_param(c):
    return 39 if c < 0 else 30 + c if c < 8 else 90 + c - 8 if c < 16 else None


def bg_param(c):
    return 49 if c < 0 else 40 + c if c < 8 else 100 + c - 8 if c < 16 else None


def colour_params(kind, c):
    p = fg_param(c) if kind == "fg" else bg_param(c)
    if p is not None:
        return [str(p)]
    return ["38" if kind == "fg" else "48", "5", str(c)]


def sgr_cost(a, b):
    """Bytes of the shortest SGR sequence from style a (None: unknown) to b."""
    if a == b:
        return 0
    fg, bg, flags = b
    reset = ["0"] + [str(f) for f in sorted(flags)]
    if fg >= 0:
        reset += colour_params("fg", fg)
    if bg >= 0:
        reset += colour_params("bg", bg)
    best = len(";".join(reset)) if reset != ["0"] else 0
    if a is not None:
        diff = []
        for f in a[2] - flags:
            diff.append(str(22 if f in (1, 2) else 20 + f))
        diff += [str(f) for f in flags - a[2]]
        if a[0] != fg:
            diff += colour_params("fg", fg)
        if a[1] != bg:
            diff += colour_params("bg", bg)
        best = min(best, len(";".join(diff)))
    return 3 + best


def csi(n, final):
    return 3 if n == 1 else 3 + len(str(n))


def move_cost(fr, fc, tr, tc):
    """Bytes of the shortest cursor move; fr 0 is an unknown place."""
    cup = 3 + (0 if (tr, tc) == (1, 1) else len(str(tr))) + (0 if tc == 1 else 1 + len(str(tc)))
    if fr <= 0:
        return cup
    if (fr, fc) == (tr, tc):
        return 0
    down = 0 if tr == fr else csi(abs(tr - fr), "B")

    def across(f, t):
        if t == f:
            return 0
        if t == f - 1:
            return 1
        return csi(abs(t - f), "C")

    cha = csi(tc, "G") if tc != 1 else 3
    return min(cup, down + across(fc, tc), 1 + down + across(1, tc), down + cha)


def blank_styles(style, cell):
    """(style, SGR bytes) ways to write the blank cell from style."""
    options = [(cell[1], sgr_cost(style, cell[1]))]
    bg = erasable(cell)
    if bg is not None and style is not None:
        if erasable((" ", style)) == bg:
            options.append((style, 0))
        else:
            keep = (style[0], bg, style[2] - {REVERSE, BLINK, 4})
            options.append((keep, sgr_cost(style, keep)))
    return options


def erase_style(style, bg):
    """(style, SGR bytes): colours set whose erase leaves blanks of bg."""
    if style is not None and erasable((" ", style)) == bg:
        return style, 0
    if style is None:
        target = (-1, bg, frozenset())
    else:
        target = (style[0], bg, style[2] - {REVERSE, BLINK, 4})
    return target, sgr_cost(style, target)


def relax(states, key, cost):
    if cost < states.get(key, 1 << 30):
        states[key] = cost


def prune(states):
    """Drops the states that another state beats by a move (and a colour change)."""
    best = {}
    for (_, style), cost in states.items():
        if cost < best.get(style, 1 << 30):
            best[style] = cost
    overall = min(best.values())
    return {k: c for k, c in states.items()
            if c < best[k[1]] + LONGEST_MOVE and c < overall + LONGEST_MOVE + LONGEST_SGR}


def bound(before, after, cursor=None):
    # A state: (the cursor's place (row, col), (0, 0) unknown; the colours
    # set, None unknown) -> the fewest bytes that reach it.
    states = {((0, 0), None): 0}
    for r in range(1, ROWS + 1):
        b_row, a_row = before[r - 1], after[r - 1]
        changed = [visible(b_row[c]) != visible(a_row[c]) for c in range(COLS)]
        if not any(changed):
            continue
        last_changed = max(c for c in range(COLS) if changed[c]) + 1
        at = {1: states}
        for x in range(1, COLS + 1):
            here = at.pop(x, None)
            if not here:
                continue
            if x > last_changed:  # the row is done
                for k, c in here.items():
                    relax(at.setdefault(COLS + 1, {}), k, c)
                continue
            here = prune(here)
            cell = a_row[x - 1]
            if not changed[x - 1]:
                for k, c in here.items():
                    relax(at.setdefault(x + 1, {}), k, c)
            ch = cell[0]
            width = len(ch.encode())
            # Runs that start here: the same character in the same look, and
            # blanks of the same background.
            same = 1
            while x + same <= COLS and visible(a_row[x + same - 1]) == visible(cell) \
                    and a_row[x + same - 1][0] == ch:
                same += 1
            bg = erasable(cell)
            blanks = 0
            if bg is not None:
                while x + blanks <= COLS and erasable(a_row[x + blanks - 1]) == bg:
                    blanks += 1
            for ((cr, cc), style), cost in here.items():
                move = move_cost(cr, cc, r, x)
                # Write the cell, perhaps then repeat it.
                for st, sgr in blank_styles(style, cell) if bg is not None else \
                        [(cell[1], sgr_cost(style, cell[1]))]:
                    base = cost + move + sgr + width
                    end = x + 1
                    place = (0, 0) if x == COLS else (r, end)
                    relax(at.setdefault(end, {}), (place, st), base)
                    if 0x20 <= ord(ch) < 0x7F:
                        for n in range(1, same):
                            end = x + 1 + n
                            place = (0, 0) if end > COLS else (r, end)
                            relax(at.setdefault(end, {}), (place, st), base + csi(n, "b"))
                # Erase a run of blanks: the cursor stays where it is.
                if bg is not None:
                    st, sgr = erase_style(style, bg)
                    base = cost + move + sgr
                    for n in range(1, blanks + 1):
                        if n < blanks and not changed[x + n - 1]:
                            continue  # ending on an unchanged cell gains nothing
                        relax(at.setdefault(x + n, {}), ((r, x), st), base + csi(n, "X"))
                    if x + blanks > COLS:
                        relax(at.setdefault(COLS + 1, {}), ((r, x), st), base + 3)
        states = at[COLS + 1]
    total = min(states.values())
    if cursor:
        total = min(cost + move_cost(cr, cc, cursor[0], cursor[1])
                    for ((cr, cc), _), cost in states.items())
    return total


def main():
    args = sys.argv[1:]
    background = -1
    if args[:1] == ["--background"]:
        background = int(args[1])
        args = args[2:]
    before, after = parse(args[0], background), parse(args[1], background)
    cursor = (int(args[2]), int(args[3])) if len(args) > 3 else None
    changed = sum(1 for r in range(ROWS) for c in range(COLS)
                  if visible(before[r][c]) != visible(after[r][c]))
    print(bound(before, after, cursor), changed)


if __name__ == "__main__":
    main()
