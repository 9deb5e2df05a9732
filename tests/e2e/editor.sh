#!/bin/bash
# Text Editor from the Miscellaneous menu: LETTER.TXT is chosen from the file
# list, a word is typed at the end of its first line, Esc saves it and Y
# keeps the old text as LETTER.BAK beside it.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

docs="$E2E_DIR"
# The path field takes 28 characters.
[ "${#docs}" -le 28 ] || { echo "SKIP: temporary path $docs too long for the path field"; exit 77; }
printf 'Dear Ann,\r\nSee you soon.\r\n' >"$docs/LETTER.TXT"

start_shell 80 25
start_kestro
wait_for_menu
open_editor_on "$docs"
wait_for "Line:   1 of   2"
row 2 | grep -qx "Dear Ann," || fail "the first line is not shown on row 2: $(row 2)"
send_keys End
wait_for "C:11"
send_keys -l "hello"
wait_for_row 2 "Dear Ann, hello"
send_keys Escape
wait_for "Create LETTER.BAK (Y/N)?"
send_keys y
wait_for "Another (Y/N)?"
send_keys n
wait_for_menu

[ "$(od -An -c "$docs/LETTER.TXT" | tr -s ' ')" = "$(printf 'Dear Ann, hello\r\nSee you soon.\r\n' | od -An -c | tr -s ' ')" ] ||
    fail "LETTER.TXT holds: $(od -c "$docs/LETTER.TXT")"
[ -f "$docs/LETTER.BAK" ] || fail "no LETTER.BAK"
[ "$(od -An -c "$docs/LETTER.BAK" | tr -s ' ')" = "$(printf 'Dear Ann,\r\nSee you soon.\r\n' | od -An -c | tr -s ' ')" ] ||
    fail "LETTER.BAK holds: $(od -c "$docs/LETTER.BAK")"
pass "LETTER.TXT edited and saved, its old text kept as LETTER.BAK"
