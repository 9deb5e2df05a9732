#!/usr/bin/env python3
"""The fewest bytes that can turn one terminal screen into another.

Reads two screens as `tmux capture-pane -p -e -N` prints them (text with SGR
sequences) and prints the lower bound of the bytes a program must send to
change the first into the second: the UTF-8 bytes of every changed cell, the
shortest cursor move to each run of changed cells (CUP, CHA, CUU/CUD/CUF/CUB,
carriage return, backspace; or writing the unchanged cells between two runs
again when that is shorter), the shortest colour change (SGR) between two
written cells, taking the first written cell's colours as already set, and
the move to the cursor's place when it is visible.

Usage: frame_bound.py BEFORE AFTER [CURSOR_ROW CURSOR_COL]  (1-based)
"""
import re
import sys

ROWS, COLS = 25, 80
DEFAULT = (-1, -1, frozenset())


def parse(path):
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
        row = row[:COLS] + [(" ", DEFAULT)] * (COLS - len(row))
        screen.append(row)
    return screen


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
    """Bytes of the shortest SGR sequence from style a to style b."""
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


def bound(before, after, cursor=None):
    total = 0
    row = col = 0  # the cursor, unknown at first
    style = None  # no colours written yet: the first change is free
    for r in range(1, ROWS + 1):
        for c in range(1, COLS + 1):
            cell = after[r - 1][c - 1]
            if before[r - 1][c - 1] == cell:
                continue
            move = move_cost(row, col, r, c)
            if row == r and col < c and c - col <= 8:
                again, s = 0, style
                for k in range(col, c):
                    ch, st = after[r - 1][k - 1]
                    again += (sgr_cost(s, st) if s is not None else 0) + len(ch.encode())
                    s = st
                if again < move:
                    move, style = again, s
            total += move
            ch, st = cell
            total += (sgr_cost(style, st) if style is not None else 0) + len(ch.encode())
            style = st
            row, col = (0, 0) if c == COLS else (r, c + 1)
    if cursor:
        total += move_cost(row, col, cursor[0], cursor[1])
    return total


def main():
    before, after = parse(sys.argv[1]), parse(sys.argv[2])
    cursor = (int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) > 4 else None
    changed = sum(1 for r in range(ROWS) for c in range(COLS) if before[r][c] != after[r][c])
    print(bound(before, after, cursor), changed)


if __name__ == "__main__":
    main()
