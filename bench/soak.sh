#!/bin/bash
# A long random-key soak of the sanitizer build in a real terminal (tmux),
# not part of the test command. For every menu of the bar it enters each of
# the menu's rows in turn (a click on the title, Home, Down to the row,
# Enter) and works in the screen with random keys, the calendar (F1) and
# calculator (F10) pop-ups, mouse clicks and now and then a resize, until
# the menu has had KEYS random keys; then it goes back to the menu bar.
# Kestro runs in a scratch directory of its own (the editor and the reports
# write there), with AddressSanitizer, UBSan and the leak checker writing
# their reports to files.
#
#   bench/soak.sh [KESTRO] [KEYS] [SEED]
#     KESTRO  the sanitizer-built program (default build-asan/kestro)
#     KEYS    random keys per menu (default 100000)
#     SEED    for $RANDOM (default 1)
# Environment: SOAK_TERM, the TERM kestro runs with (default the pane's,
# tmux-256color); SOAK_SOUND=on lets it play its sounds (off by default).
#
# At the end it prints the keys sent, the screens reached (menu rows whose
# screen showed, pop-ups that opened), the load of the machine (uptime) and
# every finding: a sanitizer report
# or an exit other than Quit, with the file holding the keys sent in that
# run of the program. It exits 1 when there was a finding.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
. "$root/tests/e2e/lib.sh"
KESTRO_BIN=$(realpath "${1:-$root/build-asan/kestro}")
KEYS_PER_MENU=${2:-100000}
RANDOM=${3:-1}
e2e_init "$KESTRO_BIN"
OUT="$E2E_DIR/soak"
WORK="$E2E_DIR/work"
mkdir -p "$OUT" "$WORK"
# Files to edit and view.
cp "$root/doc/KESTRO.DOC" "$WORK/GUIDE.TXT"
printf 'Dear Ann,\r\n\r\nthe figures:\t12.50\r\n' >"$WORK/LETTER.TXT"
cp "$root/README.md" "$WORK/README.TXT"

# The pane runs kestro again and again and nothing else, so no random key
# ever reaches a real shell: between two runs the keys that arrive are
# read and dropped. The Shell item starts a command interpreter that only
# shows its prompt and ends.
cat >"$WORK/soak-shell" <<'SHELL'
#!/bin/sh
echo "KS} soak command interpreter"
sleep 1
SHELL
chmod +x "$WORK/soak-shell"
cat >"$WORK/soak-loop" <<'LOOP'
#!/bin/bash
# soak-loop KESTRO ENV...: runs kestro with the environment given, again and
# again; each end prints KESTRO-EXIT-<status> RUN-<n>.
kestro=$1
shift
n=0
# Keys that arrive between two runs are not echoed over the end line.
stty -echo
while :; do
    n=$((n + 1))
    clear
    env "$@" "$kestro"
    status=$?
    stty -echo
    echo "KESTRO-EXIT-$status RUN-$n"
    # Keys sent while kestro was not running are dropped.
    while read -r -s -t 1 -n 1000 _; do :; done
done
LOOP
chmod +x "$WORK/soak-loop"

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:log_path=$OUT/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$OUT/ubsan"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
KESTRO_ENV=("KESTRO_SOUND=${SOAK_SOUND:-off}" "SHELL=$WORK/soak-shell")
[ -n "${SOAK_TERM:-}" ] && KESTRO_ENV+=("TERM=$SOAK_TERM")

# Menu titles' columns on row 1 and the rows each menu holds.
TITLE_COL=(2 5 14 24 34 44 50 65 72)
MENU_NAME=("√" Annuity Business Currency Document Loan Miscellaneous Shell Quit)
MENU_ROWS=("2" "$(seq -s ' ' 1 15)" "$(seq -s ' ' 1 7)" "$(seq -s ' ' 1 11)" "1 2 3"
    "$(seq -s ' ' 1 12)" "$(seq -s ' ' 1 12)" "1" "1")

# Random keys by tmux name, weighted: digits and the answers questions
# take most, then editing and cursor keys; Escape (which leaves most
# screens) rarely.
KEYSET=(0 1 2 3 4 5 6 7 8 9 0 1 2 5 9 . - Enter Enter Enter Enter Tab BSpace Up Down Left Right
    Up Down Home End PageUp PageDown IC DC y n Y N a p q d c r s Space Space M-c M-r F5 F8 BTab
    C-PageUp C-PageDown C-Home C-End C-Left C-Right F2 F3 F7 x z Z ')' '*' '%')

total_keys=0
batches=0
session=0
sessions_keys=""
findings=()
declare -A reached=()
declare -A popups=()

new_session_log() {
    session=$((session + 1))
    sessions_keys="$OUT/keys-$session.log"
    : >"$sessions_keys"
}

# start: the loop of kestro runs in the scratch directory (once), and the
# wait for the menu of the next run.
runs_seen=0
start() {
    new_session_log
    if ((session == 1)); then
        send_line "cd '$WORK' && exec ./soak-loop '$KESTRO_BIN' ${KESTRO_ENV[*]}"
    fi
    local deadline=$((SECONDS + 60))
    until menu_shown; do
        [ "$SECONDS" -ge "$deadline" ] && { note_finding "kestro did not start again"; return 1; }
        sleep 0.1
    done
}

note_finding() {
    local why=$1
    findings+=("$why (keys: $sessions_keys, session $session)")
    echo "FINDING: $why" >&2
    echo "  keys of this run of the program: $sessions_keys (last 40 below)" >&2
    tail -n 40 "$sessions_keys" | tr '\n' ' ' >&2
    echo >&2
    echo "  the screen then:" >&2
    capture | sed 's/^/  | /' >&2
}

# check: a sanitizer report, or the program gone without Quit. Returns 1
# when the program is no longer running (it has been restarted then).
check() {
    local reports
    reports=$(ls "$OUT"/asan.* "$OUT"/ubsan.* 2>/dev/null)
    if [ -n "$reports" ]; then
        local f
        for f in $reports; do
            note_finding "sanitizer report $(grep -m1 -E 'ERROR|runtime error|SUMMARY' "$f")"
            mv "$f" "$f.seen-$session"
        done
    fi
    local last status run
    # Keys typed while kestro ends are echoed before the line: it is
    # looked for anywhere in a row.
    last=$(capture -J | grep -oE 'KESTRO-EXIT-[0-9]+ RUN-[0-9]+' | tail -1)
    if [ -n "$last" ]; then
        status=${last%% *}
        status=${status#KESTRO-EXIT-}
        run=${last##*RUN-}
        if ((run > runs_seen)); then
            runs_seen=$run
            [ "$status" = 0 ] || note_finding "kestro ended with $status"
            start
            return 1
        fi
    fi
    return 0
}

send() {
    printf '%s\n' "$@" >>"$sessions_keys"
    tm send-keys -t e2e "$@" 2>/dev/null
}

# menu_shown: the screen of the menu bar is up. The menu colours may have
# been chosen invisible (the same colour for text and background), so it
# is told by the hot-key line on row 25, which is always bright white and
# only the menu's screen shows.
menu_shown() {
    [[ "$(row 25)" == *"F1 - Calendar"* ]]
}

# at_menu: the menu bar is up and no screen is open under it.
at_menu() {
    menu_shown
}

# back_to_menu: Esc, N and Q until the menu bar is back (a calculator
# abandons with Esc, questions end with N, the viewer and editor with Esc);
# a date field does not leave with Esc, so a date and a number are typed
# now and then as well.
back_to_menu() {
    local i
    for i in $(seq 1 30); do
        check || return 0
        sleep 0.1
        if menu_shown; then
            # A pull-down menu is open: Left and Right are harmless there.
            return 0
        fi
        local screen
        screen=$(capture)
        if [[ "$screen" == *"Type 'EXIT' to return to Kestro"* ]]; then
            # The shell step: its stand-in shell ends by itself, and an Enter
            # typed meanwhile would choose the step again from the menu.
            sleep 1.5
            continue
        fi
        if [[ "$screen" == *"Another (Y/N)?"* ]]; then
            send N  # an end question, which may stand under a screen's own hints
            continue
        fi
        if [[ "$screen" == *"Quit? (Y/N)"* ]]; then
            send Y  # the spreadsheet's question after Esc: any other key goes back to it
            continue
        fi
        if [[ "$screen" == *"<Esc> - Quit"* ]]; then
            # The spreadsheet: Esc ends an entry, and Esc again asks to quit.
            send Escape
            continue
        fi
        case $((i % 8)) in
            0) send Escape ;;
            1) send n ;;
            2) send Escape Escape ;;
            3) send q ;;
            4) send Enter ;;
            5) send N Escape ;;
            6) send 0 9 1 5 6 6 ;;
            7) send 1 Enter ;;
        esac
    done
    note_finding "no way back to the menu bar after 30 tries"
    local pid
    pid=$(kestro_pid) && kill "$pid"
    sleep 2
    check
}

# enter MENU ROW: opens the menu with a click on its title and chooses the row.
enter() {
    local m=$1 r=$2 k
    click 1 "${TITLE_COL[$m]}"
    printf 'click 1 %s\n' "${TITLE_COL[$m]}" >>"$sessions_keys"
    local keys=(Home)
    for ((k = 1; k < r; k++)); do keys+=(Down); done
    keys+=(Enter)
    send "${keys[@]}"
}

popup() {
    local key=$1 name=$2 before after
    before=$(capture)
    send "$key"
    sleep 0.2
    after=$(capture)
    if [ "$before" != "$after" ]; then
        popups[$name]=1
        send 1 2 + 3 Enter Up Down PageUp Escape
    fi
}

random_mouse() {
    local r=$((RANDOM % 25 + 1)) c=$((RANDOM % 80 + 1))
    printf 'mouse %s %s\n' "$r" "$c" >>"$sessions_keys"
    if ((RANDOM % 3 == 0)); then
        mouse press3 "$r" "$c"
        mouse release3 "$r" "$c"
    else
        click "$r" "$c"
    fi
}

random_resize() {
    local sizes=("100 30" "60 20" "80 25" "132 43" "79 24")
    local s=${sizes[$((RANDOM % ${#sizes[@]}))]}
    printf 'resize %s\n' "$s" >>"$sessions_keys"
    tm resize-window -t e2e -x "${s% *}" -y "${s#* }" 2>/dev/null
    sleep 0.1
    tm resize-window -t e2e -x 80 -y 25 2>/dev/null
}

# Keys for a pop-up opened over the menu bar: nothing that chooses a menu
# item when the pop-up has closed (Enter) or closes it early (Escape).
POPUP_KEYSET=()
for k in "${KEYSET[@]}"; do
    [ "$k" = Enter ] || POPUP_KEYSET+=("$k")
done

# work N [popup]: N random keys in batches, with mouse clicks, pop-ups and
# resizes; with "popup", each batch goes to the calendar or calculator
# opened over the menu bar and closed again with Escape.
work() {
    local left=$1 mode=${2:-screen} batch keys i
    while ((left > 0)); do
        batch=$((RANDOM % 40 + 10))
        ((batch > left)) && batch=$left
        keys=()
        if [ "$mode" = popup ]; then
            if ((RANDOM % 2)); then keys+=(F1); else keys+=(F10); fi
            for ((i = 0; i < batch; i++)); do
                keys+=("${POPUP_KEYSET[$((RANDOM % ${#POPUP_KEYSET[@]}))]}")
            done
            keys+=(Escape)
        else
            for ((i = 0; i < batch; i++)); do
                if ((RANDOM % 100 == 0)); then
                    keys+=(Escape)
                else
                    keys+=("${KEYSET[$((RANDOM % ${#KEYSET[@]}))]}")
                fi
            done
        fi
        send "${keys[@]}"
        left=$((left - batch))
        total_keys=$((total_keys + batch))
        menu_keys=$((menu_keys + batch))
        case $((RANDOM % 20)) in
            0) [ "$mode" = popup ] || random_mouse ;;
            1) ((RANDOM % 10 == 0)) && random_resize ;;
        esac
        # A look at the pane every few batches: keys sent meanwhile to a
        # program that has ended are dropped by the loop.
        if ((++batches % 5 == 0)); then check || return 0; fi
    done
}

# summary: what the soak did, and its findings (also when it is stopped).
summary() {
    echo
    echo "== soak summary"
    echo "keys sent: $total_keys random keys (plus the keys that open menus and leave screens)"
    echo "time: $((SECONDS - started)) s, $session runs of the program"
    echo "screens reached: ${#reached[@]} of 63 menu rows"
    printf '  %s\n' "${!reached[@]}" | sort
    echo "pop-ups opened: ${#popups[@]}"
    printf '  %s\n' "${!popups[@]}" | sort
    echo "uptime: $(uptime)"
    echo "findings: ${#findings[@]}"
    for f in "${findings[@]}"; do echo "  $f"; done
    if ((${#findings[@]})); then
        # Keep the key logs of the runs with findings.
        keep=$(mktemp -d "${TMPDIR:-/tmp}/kestro-soak-XXXXXX")
        cp -r "$OUT"/. "$keep"/
        echo "key logs and reports kept in $keep"
        exit 1
    fi
    return 0
}

trap 'summary; exit 130' INT TERM

start_shell 80 25
start || exit 1
started=$SECONDS
for m in 0 1 2 3 4 5 6 7 8; do
    menu_keys=0
    passes=0
    while ((menu_keys < KEYS_PER_MENU)) || ((passes == 0)); do
        passes=$((passes + 1))
        for r in ${MENU_ROWS[$m]}; do
            back_to_menu
            # The pop-ups from the menu itself.
            if ((RANDOM % 4 == 0)); then
                popup F1 "calendar from the menu"
                popup F10 "calculator from the menu"
            fi
            enter "$m" "$r"
            sleep 0.3
            pane=$(capture)
            case "$m:$r" in
                7:1)
                    # The command interpreter shows its prompt and ends.
                    for _ in 1 2 3 4 5 6 7 8 9 10; do
                        if echo "$pane" | grep -qF "KS} soak"; then
                            reached["Shell row 1"]=1
                            break
                        fi
                        sleep 0.2
                        pane=$(capture)
                    done
                    continue
                    ;;
                8:1)
                    before=$runs_seen
                    sleep 1
                    check
                    ((runs_seen > before)) && reached["Quit row 1"]=1
                    continue
                    ;;
            esac
            # The screen of the row shows (its title, or a screen of its own).
            if ! echo "$pane" | grep -qF "Use Mouse/Cursor Keys to Select"; then
                reached["${MENU_NAME[$m]} row $r"]=1
            fi
            popup F10 "calculator in a screen"
            popup F1 "calendar in a screen"
            # About four passes over the menu's rows make its share.
            set -- ${MENU_ROWS[$m]}
            work $((KEYS_PER_MENU / $# / 4 + 50))
        done
        # The Shell and Quit items have no screen to work in: their share
        # goes to the pop-ups over the menu bar, that menu open.
        if ((m >= 7)); then
            back_to_menu
            click 1 "${TITLE_COL[$m]}"
            work $((KEYS_PER_MENU - menu_keys)) popup
        fi
    done
    echo "menu ${MENU_NAME[$m]}: $menu_keys random keys, $passes passes over its rows" >&2
done
back_to_menu
summary
