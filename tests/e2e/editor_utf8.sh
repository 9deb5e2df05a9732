#!/bin/bash
# The editor keeps a file as it was: a UTF-8 file with line feeds, with
# "café" on its first line, edited on its second line and saved, differs
# from the original in that line only (cmp compares every other byte).
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

docs="$E2E_DIR/d"
mkdir "$docs"
[ "${#docs}" -le 28 ] || { echo "SKIP: temporary path $docs too long for the path field"; exit 77; }
printf 'café au lait\nsecond line\n½ and ╔═╗\n' >"$docs/NOTES.TXT"
printf 'café au lait\nsecond line !\n½ and ╔═╗\n' >"$E2E_DIR/expected"

start_shell 80 25
start_kestro
wait_for_menu
open_editor_on "$docs"
wait_for "Line:   1 of   3"
row 2 | grep -qx "café au lait" || fail "the first line is not shown as café: $(row 2)"
row 4 | grep -qx "½ and ╔═╗" || fail "the third line is not shown: $(row 4)"
send_keys Down End
wait_for "C:13"
send_keys -l "!"
wait_for_row 3 "second line !"
send_keys Escape
wait_for "Create NOTES.BAK (Y/N)?"
send_keys n
wait_for "Another (Y/N)?"
send_keys n
wait_for_menu

cmp "$docs/NOTES.TXT" "$E2E_DIR/expected" || fail "NOTES.TXT holds: $(od -c "$docs/NOTES.TXT")"
pass "a UTF-8 file with line feeds is saved changed in the edited line only"
