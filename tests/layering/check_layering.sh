#!/usr/bin/env bash
# Checks the include rules of the source tree given as the argument:
#   - folders depend downwards only: console, format, framework, the
#     calculator folders (which may use one another), shell, wiring;
#   - only console/ touches the host: no other file includes curses or a
#     system header, or reads or changes the environment.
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
        shell) echo 4 ;;
        wiring) echo 5 ;;
        *) echo "" ;;
    esac
}

host_headers='^(curses|ncurses|ncursesw/.*|term|dirent|pwd|grp|unistd|termios|signal|csignal|fcntl|spawn|poll|dlfcn|utmp|sys/.*|linux/.*)\.?h?$'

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
            if [ "$folder" != console ] && [[ $header =~ $host_headers ]]; then
                violation "$file:$line" "only console/ may include <$header>"
            fi
        elif [ "$folder" != console ] && [[ $text =~ (^|[^A-Za-z_])(getenv|setenv|unsetenv|putenv|popen|system)[[:space:]]*\( ]]; then
            violation "$file:$line" "only console/ may call ${BASH_REMATCH[2]}()"
        fi
    done < <(grep -n -E '#[[:space:]]*include|getenv|setenv|putenv|popen|system[[:space:]]*\(' "$file")
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' -o -name '*.in' \) | sed 's#^\./##' | sort)

if [ "$failures" -gt 0 ]; then
    echo "$failures layering violation(s)"
    exit 1
fi
echo "layering: no violations"
