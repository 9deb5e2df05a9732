# Helpers for the end-to-end tests: each test runs the built kestro inside
# its own tmux server (an 80 x 25 pane holding a plain bash), sends keys and
# reads the pane. Nothing sleeps for a fixed time: every step waits for the
# text it expects, polling the pane every 50 ms up to a timeout.
#
# A sanitizer-built kestro runs with libfaketime preloaded as well
# (verify_asan_link_order=0 in the pane's ASAN_OPTIONS).
#
# Usage in a test script:  . lib.sh; e2e_init "$@"  (first argument: kestro)

set -u
export LC_ALL=C.UTF-8

E2E_TIMEOUT=${E2E_TIMEOUT:-10}
E2E_SOCKET="kestro-e2e-$$"
E2E_PROMPT='E2E-READY>'
KESTRO=""
E2E_FAILED=0

tm() { tmux -L "$E2E_SOCKET" "$@"; }

e2e_cleanup() {
    tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_SOCKET"
    [ -n "${E2E_DIR:-}" ] && rm -rf "$E2E_DIR"
}

# e2e_init KESTRO_PATH: checks the tools and prepares the clean-up.
e2e_init() {
    KESTRO=${1:?usage: test.sh path/to/kestro}
    if ! command -v tmux >/dev/null 2>&1; then
        echo "SKIP: tmux is not installed"
        exit 77
    fi
    # The date is pinned by preloading libfaketime itself: its wrapper
    # command keeps a named semaphore per process id, and one left behind by
    # a killed run makes a later run with the same id refuse to start.
    FAKETIME_LIB=$(ls /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1 \
        2>/dev/null | head -n 1)
    if [ -z "$FAKETIME_LIB" ]; then
        echo "SKIP: libfaketime is not installed"
        exit 77
    fi
    # No "." in the name: a program copied in here finds the document
    # beside it (its path up to the first "." names the document).
    # In /tmp whatever TMPDIR is: the tests type paths into it, which must
    # fit the program's 28-character file-name fields, and the tmux socket
    # path in it must fit in 107 bytes.
    E2E_DIR=$(mktemp -d /tmp/kestro-e2e-XXXXXX)
    mkdir -p "$E2E_DIR/home"
    # The tmux server's socket goes into the test's own directory, not the
    # user's (or another test's) tmux directory.
    export TMUX_TMPDIR="$E2E_DIR"
    unset TMUX  # a test started from inside tmux still starts its own server
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM HUP
}

fail() {
    echo "FAIL: $*" >&2
    echo "---- pane ----" >&2
    tm capture-pane -p >&2 2>/dev/null
    echo "--------------" >&2
    exit 1
}

pass() { echo "ok: $*"; }

# start_shell [COLS ROWS]: a new tmux server with one pane of that size
# running bash without start-up files, and waits for its prompt.
start_shell() {
    local cols=${1:-80} rows=${2:-25} term=tmux-256color
    infocmp "$term" >/dev/null 2>&1 || term=screen
    tm kill-server >/dev/null 2>&1
    TERM=xterm-256color tm -f /dev/null \
        start-server \; \
        set-option -g default-terminal "$term" \; \
        set-option -g status off \; \
        set-option -g escape-time 0 \; \
        new-session -d -x "$cols" -y "$rows" -s e2e \
        "exec env -i HOME='$E2E_DIR/home' PATH='$PATH' TERM=\"\$TERM\" LANG=C.UTF-8 SHELL=/bin/bash \
         KESTRO_SOUND=off ASAN_OPTIONS='${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0' UBSAN_OPTIONS='${UBSAN_OPTIONS:-}' LSAN_OPTIONS='${LSAN_OPTIONS:-}' \
         PS1='$E2E_PROMPT ' bash --norc --noprofile -i" \
        || fail "cannot start tmux"
    wait_for "$E2E_PROMPT"
}

# capture [-e]: the visible pane (with -e: with its colours).
capture() { tm capture-pane -p "$@" -t e2e; }

# row N: line N (1-based) of the pane, trailing blanks removed by tmux.
row() { capture | sed -n "${1}p"; }

# wait_for TEXT [TIMEOUT]: until TEXT appears anywhere in the pane.
wait_for() {
    local text=$1 timeout=${2:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + timeout))
    while :; do
        capture 2>/dev/null | grep -qF -- "$text" && return 0
        [ "$SECONDS" -ge "$deadline" ] && fail "timed out waiting for: $text"
        sleep 0.05
    done
}

# wait_for_line TEXT [TIMEOUT]: until a whole line of the pane is TEXT.
wait_for_line() {
    local text=$1 timeout=${2:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + timeout))
    while :; do
        capture 2>/dev/null | grep -qxF -- "$text" && return 0
        [ "$SECONDS" -ge "$deadline" ] && fail "timed out waiting for the line: $text"
        sleep 0.05
    done
}

# wait_for_row N TEXT [TIMEOUT]: until line N is exactly TEXT.
wait_for_row() {
    local n=$1 text=$2 timeout=${3:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + timeout))
    while :; do
        [ "$(row "$n" 2>/dev/null)" = "$text" ] && return 0
        [ "$SECONDS" -ge "$deadline" ] && fail "timed out waiting for row $n to read: '$text' (it reads: '$(row "$n")')"
        sleep 0.05
    done
}

# wait_gone TEXT [TIMEOUT]: until TEXT is no longer in the pane.
wait_gone() {
    local text=$1 timeout=${2:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + timeout))
    while capture 2>/dev/null | grep -qF -- "$text"; do
        [ "$SECONDS" -ge "$deadline" ] && fail "timed out waiting for this to go: $text"
        sleep 0.05
    done
}

send_keys() { tm send-keys -t e2e "$@"; }

# answer PROMPT TEXT: once PROMPT shows, types TEXT into its field and Enter.
answer() {
    wait_for "$1"
    send_keys -l "$2"
    send_keys Enter
}

# answer_filling PROMPT TEXT: the same for a field TEXT fills, which ends by
# itself without Enter.
answer_filling() {
    wait_for "$1"
    send_keys -l "$2"
}

# send_line TEXT: types a command line into the shell and presses Enter.
send_line() { tm send-keys -t e2e -l -- "$1"; tm send-keys -t e2e Enter; }

# start_kestro [ARGS...]: runs kestro from the shell with the date pinned to
# Sunday 5 June 1994, 9:05 am; when it ends the shell prints its exit status
# as KESTRO-EXIT-<status>. The command line first saves the terminal modes,
# so terminal_restored can compare them afterwards.
start_kestro() {
    send_line "clear; E2E_STTY=\$(stty -g); LD_PRELOAD='$FAKETIME_LIB' FAKETIME='@1994-06-05 09:05:00' '$KESTRO' $*; echo KESTRO-EXIT-\$?"
}

# start_kestro_now [ARGS...]: the same at the real date.
start_kestro_now() {
    send_line "clear; E2E_STTY=\$(stty -g); '$KESTRO' $*; echo KESTRO-EXIT-\$?"
}

# start_kestro_child [ARGS...]: the same, with kestro the child of a
# non-interactive sh that reports how it ended. An interactive bash gives up
# the rest of its command line when a command dies of SIGINT, as if the user
# had pressed Ctrl+C, so the status of such a death is read through sh.
start_kestro_child() {
    send_line "clear; E2E_STTY=\$(stty -g); sh -c '\"\$0\" \"\$@\"; echo KESTRO-EXIT-\$?' '$KESTRO' $*"
}

# sanitizer_quiet: a sanitizer-built kestro leaves crash signals to the
# program's own handlers (and does not report leaks at a signal's exit).
sanitizer_quiet() {
    export ASAN_OPTIONS=verify_asan_link_order=0:handle_segv=0:handle_abort=0:handle_sigbus=0:handle_sigill=0:handle_sigfpe=0:detect_leaks=0
    export UBSAN_OPTIONS=handle_segv=0:handle_abort=0:handle_sigbus=0:handle_sigill=0:handle_sigfpe=0
}

# wait_for_menu: the start screen's menu bar is up.
wait_for_menu() { wait_for "Annuity  Business  Currency"; }

# kestro_pid: the process id of the running kestro (a descendant of the
# pane's shell).
kestro_pid() {
    local pids queue p child
    queue=$(tm display-message -p -t e2e '#{pane_pid}')
    while [ -n "$queue" ]; do
        pids=$queue
        queue=""
        for p in $pids; do
            if [ "$(cat "/proc/$p/comm" 2>/dev/null)" = kestro ]; then
                echo "$p"
                return 0
            fi
            for child in $(cat /proc/"$p"/task/*/children 2>/dev/null); do
                queue="$queue $child"
            done
        done
        queue=${queue# }
    done
    return 1
}

# wait_exit STATUS: kestro has ended with that status and the shell is back.
wait_exit() { wait_for_line "KESTRO-EXIT-$1"; }

# pane_flag NAME: a tmux format flag of the pane (alternate_on, cursor_flag ...).
pane_flag() { tm display-message -p -t e2e "#{$1}"; }

# wait_flag NAME VALUE WHAT [TIMEOUT]: until the pane's flag NAME reads
# VALUE. A program may switch a mode after the text that shows it is back
# (the request for motion reports follows ncurses' screen update), so a
# flag is waited for like text, never read once.
wait_flag() {
    local name=$1 value=$2 what=$3 timeout=${4:-$E2E_TIMEOUT}
    local deadline=$((SECONDS + timeout))
    until [ "$(pane_flag "$name" 2>/dev/null)" = "$value" ]; do
        [ "$SECONDS" -ge "$deadline" ] && fail "$what ($name is $(pane_flag "$name"), not $value)"
        sleep 0.05
    done
}

# terminal_restored: after kestro has ended, the terminal is as it was:
# normal screen, cursor shown, no mouse reporting, keypad in normal mode, the
# same terminal modes (checked by the shell itself).
terminal_restored() {
    local what=$1
    wait_flag alternate_on 0 "$what: still on the alternate screen"
    wait_flag cursor_flag 1 "$what: cursor still hidden"
    wait_flag mouse_any_flag 0 "$what: mouse reporting still on"
    wait_flag keypad_cursor_flag 0 "$what: cursor keys still in application mode"
    send_line 'if [ "$(stty -g)" = "$E2E_STTY" ]; then echo STTY-SAME; else echo STTY-CHANGED; fi'
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until capture | grep -qxE 'STTY-(SAME|CHANGED)'; do
        [ "$SECONDS" -ge "$deadline" ] && fail "$what: the shell does not answer"
        sleep 0.05
    done
    capture | grep -qxF STTY-SAME || fail "$what: terminal modes not restored"
}

# sgr_colours: the colour parameters (30-37, 40-47, 90-97, 100-107, 38/48)
# of the SGR sequences in standard input, one a line.
sgr_colours() {
    grep -o $'\033\\[[0-9;]*m' | tr -d '\033[m' | tr ';' '\n' |
        grep -xE '3[0-8]|4[0-8]|9[0-7]|10[0-7]' || true
}

# sgr_params: every SGR parameter in standard input, one a line.
sgr_params() { grep -o $'\033\\[[0-9;]*m' | tr -d '\033[m' | tr ';' '\n'; }

# widest_row: the number of characters of the pane's longest line.
widest_row() {
    local line widest=0
    while IFS= read -r line; do
        [ "${#line}" -gt "$widest" ] && widest=${#line}
    done < <(capture)
    echo "$widest"
}

# mouse BUTTON ROW COL: a mouse report as the terminal would send it to the
# program, in the encoding the program asked for (SGR or the classic one).
# BUTTON: press1, release1, press3, release3, drag1.
mouse() {
    local what=$1 r=$2 c=$3 code final=M
    case $what in
        press1) code=0 ;;
        press3) code=2 ;;
        drag1) code=32 ;;
        release1 | release3) code=3 ;;
        *) fail "mouse: unknown report $what" ;;
    esac
    if [ "$(pane_flag mouse_sgr_flag)" = 1 ]; then
        case $what in
            release1) code=0; final=m ;;
            release3) code=2; final=m ;;
        esac
        tm send-keys -t e2e -l -- $'\033'"[<$code;$c;$r$final"
    else
        tm send-keys -t e2e -H 1b 5b 4d "$(printf '%x' $((32 + code)))" \
            "$(printf '%x' $((32 + c)))" "$(printf '%x' $((32 + r)))"
    fi
}

# click ROW COL: left button pressed and released there.
click() { mouse press1 "$1" "$2"; mouse release1 "$1" "$2"; }

# signal_ends_kestro SIG STATUS: starts kestro, sends SIG from outside once the
# menu is up, and checks the exit status and the restored terminal.
signal_ends_kestro() {
    local sig=$1 status=$2 pid
    start_kestro_child
    wait_for_menu
    pid=$(kestro_pid) || fail "SIG$sig: kestro is not running"
    kill -s "$sig" "$pid" || fail "SIG$sig: cannot signal $pid"
    wait_exit "$status"
    terminal_restored "SIG$sig"
}

# Opens the Text Editor item from the menu bar on the one file of the
# directory given, and waits for the editing window.
open_editor_on() {
    send_keys Right Right Right Right Right Right
    wait_for "Text Editor (ASCII File)"
    send_keys Down Down Down Down Down Down Down Down Down Down Enter
    answer "Type PATH" "$1"
    wait_for "1 file(s) found"
    send_keys Enter
    wait_for "ESC - Quit"
}
