#!/usr/bin/env bash
# Checks the include rules of the source tree given as the argument:
#   - folders depend downwards only: console, format, framework, the
#     calculator folders (which may use one another), shell, wiring;
#   - only console/ touches the host: no other file includes curses or a
#     system header, or reads or changes the environment; nor does it reach
#     the host through the standard library: files (<fstream>,
#     <filesystem>, the C file calls), the clock (time, clock_gettime, the
#     chrono clocks), sleeping and threads, running commands. main.cpp,
#     which starts the program, may use the standard library's host parts.
# Prints every violation as file:line and exits 1 when there is one.
set -u
src=${1:?usage: check_layering.sh SRC_DIR}
cd "$src" || exit 2

rank_of() {
    case "$1" in
        console) echo 0 ;;
        format) echo 1 ;;
        framework) echo 2 ;;
        currency | invest | loan | amortize | spreadsheet | business | measure | editor | filetools | \
            system_info | calendar | desk_calculator) echo 3 ;;
        chart | workbook) echo 3 ;;
        shell) echo 4 ;;
        wiring) echo 5 ;;
        *) echo "" ;;
    esac
}

host_headers='^(curses|ncurses|ncursesw/.*|term|dirent|pwd|grp|unistd|termios|signal|csignal|fcntl|spawn|poll|dlfcn|utmp|sys/.*|linux/.*)\.?h?$'
# Standard headers whose only use is the host. (<cstdio> stays allowed for
# snprintf; its file calls are caught below.)
std_host_headers='^(fstream|filesystem|thread|ctime|time\.h|stdio\.h|iostream)$'
# Calls that reach the host: the environment, commands, files and streams,
# the clock, sleeping. A member call (x.time(), p->remove()) is not one.
host_calls='(^|[^A-Za-z0-9_.>:]|std::|::)(getenv|secure_getenv|setenv|unsetenv|putenv|popen|system|fopen|freopen|fdopen|tmpfile|tmpnam|fread|fwrite|fgets|fputs|fputc|fprintf|printf|puts|remove|rename|time|clock|clock_gettime|gettimeofday|nanosleep|usleep|sleep)[[:space:]]*\('
host_words='(^|[^A-Za-z0-9_])(system_clock|steady_clock|high_resolution_clock|file_clock|utc_clock|sleep_for|sleep_until)([^A-Za-z0-9_]|$)'
prefilter='#[[:space:]]*include|getenv|setenv|putenv|popen|system|f?open|tmp|fread|fwrite|fget|fput|printf|puts|remove|rename|time|clock|sleep'

failures=0
violation() {
    echo "$1: $2"
    failures=$((failures + 1))
}

while IFS= read -r file; do
    folder=${file%%/*}
    [ "$folder" = "$file" ] && folder=""  # a file at the top (main.cpp)
    own=$(rank_of "$folder")
    [ -z "$folder" ] && own=6
    host_ok=""
    [ "$folder" = console ] && host_ok=yes
    std_ok="$host_ok"
    [ "$file" = main.cpp ] && std_ok=yes
    while IFS= read -r hit; do
        line=${hit%%:*}
        text=${hit#*:}
        if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
            target=${BASH_REMATCH[1]}
            dep=${target%%/*}
            [ "$dep" = "$target" ] && continue  # a header next to the file
            [ "$dep" = "$folder" ] && continue
            theirs=$(rank_of "$dep")
            [ -z "$theirs" ] && continue
            [ -z "$own" ] && continue
            if [ "$theirs" -gt "$own" ] ||
                { [ "$theirs" -eq "$own" ] && [ "$own" -ne 3 ]; }; then
                violation "$file:$line" "$folder/ must not include $target"
            fi
        elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
            header=${BASH_REMATCH[1]}
            if [ -z "$host_ok" ] && [[ $header =~ $host_headers ]]; then
                violation "$file:$line" "only console/ may include <$header>"
            elif [ -z "$std_ok" ] && [[ $header =~ $std_host_headers ]]; then
                violation "$file:$line" "only console/ may include <$header>"
            fi
        elif [ -z "$std_ok" ]; then
            code=${text%%//*}  # comments do not count
            if [[ $code =~ $host_calls ]]; then
                violation "$file:$line" "only console/ may call ${BASH_REMATCH[2]}()"
            elif [[ $code =~ $host_words ]]; then
                violation "$file:$line" "only console/ may use ${BASH_REMATCH[2]}"
            fi
        fi
    done < <(grep -n -E "$prefilter" "$file")
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' -o -name '*.in' \) | sed 's#^\./##' | sort)

if [ "$failures" -gt 0 ]; then
    echo "$failures layering violation(s)"
    exit 1
fi
echo "layering: no violations"
