#!/usr/bin/env bash
# The bash completion of kestro, sourced into this shell and asked as bash
# asks it on Tab (COMP_WORDS, COMP_CWORD), with the built program on PATH:
# the calculators' names come from its `kestro calc` listing.
#   completion_test.sh KESTRO COMPLETION_FILE
set -uo pipefail
kestro=$1
completion=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

bin=$(mktemp -d "${TMPDIR:-/tmp}/kestro-completion-XXXXXX")
trap 'rm -rf "$bin"' EXIT
ln -s "$(cd "$(dirname "$kestro")" && pwd)/$(basename "$kestro")" "$bin/kestro"
export PATH="$bin:$PATH"
[ "$(type -P kestro)" = "$bin/kestro" ] || fail "kestro on PATH is $(type -P kestro)"

# shellcheck source=/dev/null
. "$completion"
complete -p kestro | grep -q -- "-F _kestro" || fail "no completion for kestro: $(complete -p kestro)"

# complete WORD...: the completions of the last word, one a line, sorted.
complete_words() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _kestro kestro "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | sort
}

# The names the listing gives, found here from its own lines: a name starts
# a line and is followed by two blanks and "(Menu: item)".
listed=$(kestro calc | sed -n 's/^\([^ ][^ ]*\)  (.*)$/\1/p' | sort)
[ "$(wc -l <<<"$listed")" -ge 40 ] || fail "the listing names few calculators: $listed"

got=$(complete_words kestro calc loan-)
echo "kestro calc loan-<Tab>:"
sed 's/^/    /' <<<"$got"
[ "$got" = "$(grep '^loan-' <<<"$listed")" ] || fail "loan- completed to: $got"
grep -qx loan-payment <<<"$got" || fail "loan- does not complete to loan-payment: $got"
grep -qx loan-principal <<<"$got" || fail "loan- does not complete to loan-principal: $got"

got=$(complete_words kestro calc "")
[ "$got" = "$listed" ] || fail "kestro calc <Tab> does not offer every listed calculator: $got"

got=$(complete_words kestro calc loan-paym)
[ "$got" = loan-payment ] || fail "loan-paym completed to: $got"

# Options before the name, and a file after --report, are passed over.
got=$(complete_words kestro calc --json loan-paym)
[ "$got" = loan-payment ] || fail "after --json, loan-paym completed to: $got"
got=$(complete_words kestro calc --report out.txt loan-paym)
[ "$got" = loan-payment ] || fail "after --report FILE, loan-paym completed to: $got"
got=$(complete_words kestro calc --batch jobs.txt loan-paym)
[ "$got" = loan-payment ] || fail "after --batch FILE, loan-paym completed to: $got"

# After the name come answers: no names, no files.
got=$(complete_words kestro calc loan-payment "")
[ -z "$got" ] || fail "an answer completed to: $got"

# The options of kestro calc.
got=$(complete_words kestro calc -)
for option in --json --csv --report --chart --svg --xlsx --batch --help; do
    grep -qxF -- "$option" <<<"$got" || fail "kestro calc - does not offer $option: $got"
done
got=$(complete_words kestro calc loan-payment --re)
[ "$got" = --report ] || fail "--re completed to: $got"
got=$(complete_words kestro calc --cs)
[ "$got" = --csv ] || fail "--cs completed to: $got"

# File names after --report and --batch.
mkdir -p "$bin/files/sub dir"
touch "$bin/files/report one.txt" "$bin/files/report-two.txt" "$bin/files/jobs.txt"
(
    cd "$bin/files" || exit 1
    got=$(complete_words kestro calc loan-payment --report rep)
    [ "$got" = "report one.txt
report-two.txt" ] || fail "--report rep completed to: $got"
    got=$(complete_words kestro calc --batch "")
    [ "$got" = "jobs.txt
report one.txt
report-two.txt
sub dir" ] || fail "--batch completed to: $got"
) || exit 1

# The program's own words.
got=$(complete_words kestro "")
for word in calc --help --version; do
    grep -qxF -- "$word" <<<"$got" || fail "kestro <Tab> does not offer $word: $got"
done
got=$(complete_words kestro ca)
[ "$got" = calc ] || fail "kestro ca completed to: $got"

# The program named on the command line is the one asked, even off PATH.
got=$(PATH=/usr/bin:/bin complete_words "$bin/kestro" calc loan-paym)
[ "$got" = loan-payment ] || fail "$bin/kestro calc loan-paym completed to: $got"
echo "completion: ok"
