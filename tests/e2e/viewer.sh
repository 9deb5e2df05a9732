#!/bin/bash
# The File Viewing Utility in a real terminal: the path question, the list
# of a directory's files, the viewer with a tab, End and Tab, then Esc and
# the question for another file; and the user guide beside the program
# shown by "Read Kestro Document".
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

# The program runs from a copy with the guide beside it: the build tree's
# path may hold a ".", which would cut the document's name short there.
mkdir -p "$E2E_DIR/prog"
cp "$KESTRO" "$E2E_DIR/prog/kestro"
cp "$(dirname "$KESTRO")/KESTRO.DOC" "$E2E_DIR/prog/KESTRO.DOC"
KESTRO="$E2E_DIR/prog/kestro"

mkdir -p "$E2E_DIR/files"
printf 'first file\n' >"$E2E_DIR/files/a.txt"
{
    printf 'ab\tcd\n'
    for i in $(seq 2 60); do printf 'line %02d of the notes\n' "$i"; done
} >"$E2E_DIR/files/notes.txt"

start_shell 80 25
start_kestro
wait_for_menu
send_keys Right Right Right Right Right Right
wait_for "File Viewing Utility"
send_keys F
send_keys Enter
answer "Type PATH [e.g., C:\\DOCS]" "$E2E_DIR/files"
wait_for "2 file(s) found"
wait_for "Use cursor keys to select file then press <ENTER>"
capture | grep -q "a.txt *notes.txt" && fail "the names are not in one column"
send_keys Down
wait_for "Filename : notes.txt"
send_keys Enter
wait_for "Use Cursor Keys, HOME, END, PgUp, PgDn - <Esc> to Quit"
row 1 | grep -qi "File name: .*files.notes.txt" || fail "the file name is not on row 1: $(row 1)"
row 1 | grep -q "Line:      1" || fail "the line number is not 1: $(row 1)"
[ "$(row 2)" = "ab      cd" ] || fail "the tab is not expanded to column 9: '$(row 2)'"
pass "the list and the viewer show notes.txt with its tab"

send_keys End
wait_for "Line:     39"
[ "$(row 23)" = "line 60 of the notes" ] || fail "End does not put the last line on row 23: '$(row 23)'"
[ "$(row 24)" = "" ] || fail "row 24 is not blank after End: '$(row 24)'"
send_keys Tab
wait_for_row 23 "of the notes"
send_keys Home
wait_for "Line:      1"
pass "End shows the last line on the window's second-to-last row; Tab moves by eight"

send_keys Escape
wait_for "Another (Y/N)?"
send_keys n
wait_for_menu
pass "Esc ends the viewer and N returns to the menu"

send_keys Left Left
wait_for "Read Kestro Document"
send_keys R
send_keys Enter
wait_for "KESTRO USER GUIDE"
row 1 | grep -qi "File name: .*kestro.doc" || fail "the guide is not named on row 1: $(row 1)"
send_keys Escape
wait_for_menu
pass "the user guide beside the program is shown"
send_keys Right Right Right Right
wait_for "Exit Kestro"
send_keys Enter
wait_for "KESTRO-EXIT-0"
