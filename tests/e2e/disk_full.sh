#!/bin/bash
# Saving an edited file past the file-size limit (ulimit -f): the program
# does not die of SIGXFSZ, says "Disk is Full", leaves the file as it was
# with no temporary beside it, and after Quit ends with status 0 and the
# terminal echoing and in canonical mode again.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

docs="$E2E_DIR"
[ "${#docs}" -le 28 ] || { echo "SKIP: temporary path $docs too long for the path field"; exit 77; }
# 20 lines of 50 characters: 1,040 bytes, over the limit of 1,024 set below.
for i in $(seq 1 20); do printf '%050d\r\n' "$i"; done >"$docs/LETTER.TXT"
before=$(md5sum <"$docs/LETTER.TXT")

start_shell 80 25
# Bash counts the file-size limit in blocks of 1,024 bytes.
send_line "ulimit -f 1"
start_kestro
wait_for_menu
open_editor_on "$docs"
wait_for "Line:   1 of  20"
send_keys -l "X"
wait_for_row 2 "X00000000000000000000000000000000000000000000000001"
send_keys Escape
wait_for "Create LETTER.BAK (Y/N)?"
send_keys n
wait_for "Disk is Full   Press <Enter>"
send_keys Enter
wait_for "Not saved: Y Again  A Save As  N Edit  Q Drop"
send_keys q
wait_for "Another (Y/N)?"
send_keys n
wait_for_menu
# The menu bar comes back at Miscellaneous: Shell, then Quit, are to its right.
send_keys Right Right
wait_for "Exit Kestro"
send_keys Enter
wait_exit 0
wait_for_line "$E2E_PROMPT"
terminal_restored "Quit after a failed save"

[ "$(md5sum <"$docs/LETTER.TXT")" = "$before" ] || fail "LETTER.TXT was changed"
left=$(find "$docs" -maxdepth 1 -name '.LETTER.TXT.part*' | head -n 1)
[ -z "$left" ] || fail "a temporary file was left: $left"
[ ! -e "$docs/LETTER.BAK" ] || fail "a backup was made although N was answered"

# The terminal modes as the shell reads them: echo and canonical input on.
# (The end mark is worked out by the shell, so the command line that shows
# it before it runs is not taken for its output.)
send_line "stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(echo|icanon)' | sort | tr '\n' ' '; echo MODES-\$((40 + 2))"
wait_for "MODES-42"
modes=$(capture | grep -E 'MODES-42$' | tail -n 1)
[ "$modes" = "echo icanon MODES-42" ] || fail "terminal modes after quitting: $modes"
pass "a save past the file-size limit says Disk is Full, keeps the file and leaves the terminal usable"
