#!/usr/bin/env bash
# Each question is said once: the prompt of every question the listing of
# `kestro calc` shows is written in exactly one place in the sources (its
# declaration), never again in a calculator's body. A prompt put together
# from pieces (a figure or a name filled in) is not found as one text and
# is named, not counted.
#   prompts_once.sh KESTRO SRC_DIR
set -uo pipefail
kestro=$1
src=$2

listing=$("$kestro" calc) || { echo "FAIL: kestro calc failed" >&2; exit 1; }
# The question lines: "    N. key: prompt".
mapfile -t prompts < <(sed -n 's/^    [0-9][0-9]*\. [a-z0-9_]*: //p' <<<"$listing" | sort -u)
[ "${#prompts[@]}" -ge 100 ] || { echo "FAIL: only ${#prompts[@]} prompts listed" >&2; exit 1; }

failures=0 once=0 pieced=0
for prompt in "${prompts[@]}"; do
    # As a C++ string literal holds it: quotes and backslashes escaped.
    literal=$(printf '%s' "$prompt" | sed 's/\\/\\\\/g; s/"/\\"/g')
    # Comments that quote a prompt are not where it is said.
    places=$(grep -rnF --include='*.cpp' --include='*.h' -- "$literal" "$src" |
        grep -vE '^[^:]*:[0-9]+:[[:space:]]*//' | grep -vF -- "// \"$literal" || true)
    count=$(grep -c . <<<"$places")
    if [ "$count" -eq 1 ]; then
        once=$((once + 1))
    elif [ "$count" -eq 0 ]; then
        pieced=$((pieced + 1))
        echo "put together from pieces: $prompt"
    else
        echo "FAIL: written $count times: $prompt" >&2
        echo "$places" >&2
        failures=$((failures + 1))
    fi
done
echo "${#prompts[@]} prompts: $once written once, $pieced put together, $failures written more than once"
[ "$failures" -eq 0 ]
