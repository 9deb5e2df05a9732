#!/bin/bash
# The start screen at 80 x 25 on 5 June 1994: the menu bar, menu 0 open, the
# date, the clock and the key line; in colour, with the /B monochrome colour
# set, and on a terminal without colours (NO_COLOR).
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

MENU_BAR=' √  Annuity  Business  Currency  Document  Loan  Miscellaneous  Shell  Quit'
DATE_ROW="$(printf '%30s' '')Sunday, Jun 5, 1994"
CLOCK_ROW="$(printf '%33s' '') 9:05 am"

check_start_screen() {
    local what=$1
    wait_for_row 1 "$MENU_BAR"
    wait_for_row 20 "$DATE_ROW"
    wait_for_row 24 "$CLOCK_ROW"
    row 25 | grep -qF 'F1 - Calendar  ■  F10 - Calculator' || fail "$what: row 25 is '$(row 25)'"
    row 3 | grep -qF 'Use Mouse/Cursor Keys to Select' || fail "$what: menu 0 item 1 is '$(row 3)'"
    row 4 | grep -qF 'Change Menu & Text Screen Color' || fail "$what: menu 0 item 2 is '$(row 4)'"
    # The screen sits at the top-left: nothing to the right of column 80.
    [ "$(widest_row)" -le 80 ] ||
        fail "$what: a row is longer than 80 columns"
    pass "$what: start screen"
}

quit_kestro() {
    send_keys Left
    wait_for "Exit Kestro"
    send_keys Enter
    wait_exit 0
}

start_shell 80 25

# Colour.
start_kestro
check_start_screen colour
colour_bar=$(capture -e | sed -n 1p)
chromatic=$(capture -e | sgr_colours | grep -xE '3[1-6]|4[1-6]|9[1-6]' | head -1)
[ -n "$chromatic" ] || fail "colour: the screen shows no colours"
# The highlighted item differs from the one above it.
[ "$(capture -e | sed -n 3p | sgr_params | sort -u)" != "$(capture -e | sed -n 4p | sgr_params | sort -u)" ] ||
    fail "colour: the highlighted item looks like the others"
quit_kestro
pass "colour: colours on screen"

# The monochrome colour set: black, grey and white only, and a menu bar that
# is not the colour one.
start_kestro /B
check_start_screen "/B"
mono_bar=$(capture -e | sed -n 1p)
[ "$mono_bar" != "$colour_bar" ] || fail "/B: the menu bar has the colour set's colours"
others=$(capture -e | sgr_colours | grep -vxE '30|37|40|47|90|97|39|49' | sort -u | tr '\n' ' ')
[ -z "$others" ] || fail "/B: colours other than black, grey and white: $others"
quit_kestro
pass "/B: monochrome colour set"

# A terminal without colours: reverse video and bold, no colour at all.
send_line "export NO_COLOR=1"
start_kestro
check_start_screen "NO_COLOR"
colours=$(capture -e | sgr_colours | grep -vxE '39|49' | sort -u | tr '\n' ' ')
[ -z "$colours" ] || fail "NO_COLOR: colours sent: $colours"
capture -e | sgr_params | grep -qx 7 || fail "NO_COLOR: no reverse video"
quit_kestro
pass "NO_COLOR: monochrome display"
