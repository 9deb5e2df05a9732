#!/usr/bin/env bash
# scripts/run.sh builds in the checkout but starts the program in the
# directory the user ran it from, so that a report typed without a path
# lands there. The build is stood in for by a cmake on PATH that only
# leaves a program printing its working directory.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

checkout="$work/checkout"
mkdir -p "$checkout/scripts" "$work/bin" "$work/user dir"
cp "$source_root/scripts/run.sh" "$checkout/scripts/"
# What the script installs is not this test's business.
printf '#!/bin/sh\nexit 0\n' >"$checkout/scripts/deps.sh"
chmod +x "$checkout/scripts/run.sh" "$checkout/scripts/deps.sh"
cat >"$work/bin/cmake" <<'FAKE'
#!/bin/sh
# Configure: nothing. Build: a "program" that tells where it was started.
case " $* " in
*" --build "*)
    mkdir -p build-run
    printf '#!/bin/sh\nprintf "%%s|%%s\\n" "$PWD" "$*"\n' >build-run/kestro
    chmod +x build-run/kestro ;;
esac
FAKE
chmod +x "$work/bin/cmake"

cd "$work/user dir"
out=$(PATH="$work/bin:$PATH" "$checkout/scripts/run.sh" /B 2>&1)
want="$work/user dir|/B"
if [ "$out" != "$want" ]; then
    echo "run.sh started the program as: $out"
    echo "expected:                      $want"
    exit 1
fi
# The build went into the checkout, not into the user's directory.
[ -x "$checkout/build-run/kestro" ] || { echo "no build in the checkout"; exit 1; }
[ ! -e "$work/user dir/build-run" ] || { echo "built in the user's directory"; exit 1; }
echo "ok"
