#!/usr/bin/env bash
# Makes the Debian package of a build with CPack, checks its control fields
# and contents, has lintian find no error in it, unpacks it into a scratch
# root and runs what landed there: the program, a calculator, the manual
# page, and the program in a terminal reading the user guide it finds from
# its own directory.
#   package_test.sh BUILD_DIR SOURCE_DIR VERSION CPACK
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$2
version=$3
cpack=$4
fail() { echo "FAIL: $*" >&2; exit 1; }

# No "." in the scratch path: nothing in it can pass for the guide's name.
work=$(mktemp -d "${TMPDIR:-/tmp}/kestro-pkg-XXXXXX")
E2E_SOCKET="kestro-pkg-$$"
cleanup() {
    tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_SOCKET"
    rm -rf "$work"
}
trap cleanup EXIT

for tool in dpkg-deb dpkg-shlibdeps lintian man tmux; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh test installs it)"
done

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb=$work/out/kestro_${version}_${arch}.deb
[ -s "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work/out")"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kestro ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the project's is $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
depends=$(field Depends)
# The names of the packages depended on, one a line.
depended=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')
# Every shared library the program needs itself (its NEEDED entries; the
# libraries those need come with their own packages' dependencies) comes
# from a package it depends on (dpkg-shlibdeps found them).
needed=$(objdump -p "$build/kestro" | awk '$1 == "NEEDED" {print $2}')
for lib in $(ldd "$build/kestro" | awk '$3 ~ /^\// {print $3}'); do
    case $lib in *asan* | *ubsan*) continue ;; esac
    grep -qxF "$(basename "$lib")" <<<"$needed" || continue
    real=$(readlink -f "$lib")
    owner=$(dpkg -S "$real" 2>/dev/null || dpkg -S "$lib" 2>/dev/null) || continue
    owner=${owner%%:*}
    grep -qxF "$owner" <<<"$depended" || fail "Depends lacks $owner (for $lib): $depends"
done
grep -qxF libc6 <<<"$depended" || fail "Depends lacks libc6: $depends"
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "no long description: $description"

# The files.
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/kestro ./usr/share/doc/kestro/KESTRO.DOC ./usr/share/doc/kestro/copyright \
    ./usr/share/doc/kestro/changelog.gz ./usr/share/man/man1/kestro.1.gz \
    ./usr/share/bash-completion/completions/kestro; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

# lintian: no error (warnings and notes are printed, not failed on).
lint=$(lintian --fail-on error "$deb" 2>&1) || { echo "$lint" >&2; fail "lintian reports errors"; }
echo "lintian: ${lint:-nothing to report}"

# The package unpacked into a scratch root.
root=$work/root
dpkg-deb -x "$deb" "$root"
kestro=$root/usr/bin/kestro
[ -x "$kestro" ] || fail "no usr/bin/kestro in the scratch root"
out=$("$kestro" --version)
[ "$out" = "kestro $version" ] || fail "--version printed: $out"

answers=(12 30 7.5 200000)
out=$("$kestro" calc loan-payment "${answers[@]}")
expected=$("$build/kestro" calc loan-payment "${answers[@]}")
grep -q "Payments of" <<<"$out" || fail "calc printed: $out"
[ "$out" = "$expected" ] || fail "the installed calc printed: $out, the built one: $expected"

page=$(MANWIDTH=80 man -l "$root/usr/share/man/man1/kestro.1.gz" 2>"$work/man.err") ||
    fail "man -l failed: $(cat "$work/man.err")"
[ ! -s "$work/man.err" ] || fail "man warns: $(cat "$work/man.err")"
for text in "kestro - full-screen suite" "kestro calc NAME" "share/doc/kestro"; do
    grep -qF -- "$text" <<<"$page" || fail "the installed manual page lacks: $text"
done
zcat "$root/usr/share/doc/kestro/changelog.gz" | head -n 1 | grep -qF "kestro ($version)" ||
    fail "the changelog does not start with kestro ($version)"

# The installed program, started in a terminal, shows the user guide that
# its Document menu finds: nothing is beside the program, so the guide is
# the one in usr/share/doc/kestro, reached from usr/bin.
[ ! -e "$root/usr/bin/kestro.DOC" ] && [ ! -e "$root/usr/bin/KESTRO.DOC" ] ||
    fail "a guide beside the program would hide the installed one"
# The terminal helpers of the end-to-end tests check each step themselves
# and expect commands that may fail (no tmux server yet) to go on.
set +e
. "$source_dir/tests/e2e/lib.sh"
KESTRO=$kestro
E2E_DIR=$work/e2e
mkdir -p "$E2E_DIR/home"
start_shell 80 25
start_kestro_now
wait_for_menu
send_keys Right Right Right Right
wait_for "Read Kestro Document"
send_keys R
send_keys Enter
wait_for "KESTRO USER GUIDE"
row 1 | grep -qi "File name: .*usr/bin/\.\./share/doc/kestro/KESTRO\.DOC" ||
    fail "the guide shown is not the installed one: $(row 1)"
send_keys Escape
wait_for_menu
send_keys Right Right Right Right
wait_for "Exit Kestro"
send_keys Enter
wait_for "KESTRO-EXIT-0"
echo "package: ok ($(basename "$deb"))"
