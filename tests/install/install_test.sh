#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks what lands
# there: the program, the user guide and the manual page, which man renders,
# the copyright notice and the bash completion.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/kestro" ] || fail "no bin/kestro"
[ -s "$prefix/share/doc/kestro/KESTRO.DOC" ] || fail "no share/doc/kestro/KESTRO.DOC"
[ -s "$prefix/share/man/man1/kestro.1" ] || fail "no share/man/man1/kestro.1"
[ -s "$prefix/share/doc/kestro/copyright" ] || fail "no share/doc/kestro/copyright"
[ -s "$prefix/share/bash-completion/completions/kestro" ] ||
    fail "no share/bash-completion/completions/kestro"

page=$(MANWIDTH=80 man -l "$prefix/share/man/man1/kestro.1" 2>&1) || fail "man -l failed: $page"
for text in "kestro - full-screen suite" "kestro calc NAME [--json|--csv] [--report FILE]" \
            "kestro calc NAME [--json|--csv] --batch FILE" "JSON" \
            "KESTRO_PRINTER" "KESTRO_USER" "KESTRO_SOUND" "KESTRO_MOUSE" "NO_COLOR" \
            "EXIT STATUS" "LPT1.PRN" "share/doc/kestro"; do
    grep -qF -- "$text" <<<"$page" || fail "the manual page lacks: $text"
done
# man reports what it cannot format on its error stream.
warnings=$(MANWIDTH=80 man -l "$prefix/share/man/man1/kestro.1" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns: $warnings"

# The installed program runs its calculators.
out=$("$prefix/bin/kestro" calc loan-payment 12 30 7.5 200000)
[ "$out" = "Payments of     1,398.43 are required to repay this loan
Total interest is   303,434.45   Total repaid is   503,434.45" ] || fail "calc printed: $out"
echo "install: ok"
