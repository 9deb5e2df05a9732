#!/bin/bash
# --help and --version print and exit 0; an unknown option and a missing
# terminal are reported on standard error with a failure status.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

out=$("$KESTRO" --help </dev/null 2>&1); rc=$?
[ "$rc" = 0 ] || fail "--help: status $rc"
grep -q '^Usage: kestro' <<<"$out" || fail "--help: no usage line in: $out"
for option in --version --json --csv --report --batch ' -- ' 'man kestro'; do
    grep -q -- "$option" <<<"$out" || fail "--help: $option not in: $out"
done
grep -q 'README' <<<"$out" && fail "--help points to README.md, which the package does not install"
pass "--help"

out=$("$KESTRO" --version </dev/null 2>&1); rc=$?
[ "$rc" = 0 ] || fail "--version: status $rc"
grep -qxE 'kestro [0-9]+\.[0-9]+\.[0-9]+' <<<"$out" || fail "--version printed: $out"
pass "--version"

err=$("$KESTRO" --no-such-option </dev/null 2>&1 >/dev/null); rc=$?
[ "$rc" != 0 ] || fail "unknown option: status 0"
grep -qF -- '--no-such-option' <<<"$err" || fail "unknown option not named: $err"
pass "unknown option"

err=$("$KESTRO" </dev/null 2>&1 >/dev/null); rc=$?
[ "$rc" != 0 ] || fail "without a terminal: status 0"
grep -qF 'must be a terminal' <<<"$err" || fail "without a terminal: message is: $err"
pass "no terminal"

err=$("$KESTRO" -x </dev/null 2>&1 >/dev/null); rc=$?
[ "$rc" = 2 ] || fail "-x: status $rc (the full-screen program must not start)"
grep -qF -- '-x' <<<"$err" || fail "-x not named: $err"
pass "unknown short option"

for target in /dev/full closed; do
    if [ "$target" = closed ]; then
        err=$("$KESTRO" calc loan-payment 12 30 7.5 200000 2>&1 >&-); rc=$?
    else
        err=$("$KESTRO" calc loan-payment 12 30 7.5 200000 2>&1 >"$target"); rc=$?
    fi
    [ "$rc" = 1 ] || fail "calc to $target standard output: status $rc"
    grep -qF 'standard output could not be written' <<<"$err" || fail "calc to $target: $err"
done
pass "calc reports write errors on standard output"

for option in --help --version; do
    err=$("$KESTRO" "$option" 2>&1 >/dev/full); rc=$?
    [ "$rc" = 1 ] || fail "$option to a full standard output: status $rc"
    grep -qF 'standard output could not be written' <<<"$err" || fail "$option to /dev/full: $err"
    err=$("$KESTRO" "$option" 2>&1 >&-); rc=$?
    [ "$rc" = 1 ] || fail "$option to a closed standard output: status $rc"
done
pass "--help and --version report write errors on standard output"
