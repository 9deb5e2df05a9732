#!/usr/bin/env bash
# Installs the Debian packages Kestro needs, when missing.
#   deps.sh run    what building and running the program needs
#   deps.sh package  that, plus what making the Debian package needs
#   deps.sh test   all of that, plus what the tests and benchmarks need
set -euo pipefail
what=${1:-test}
packages=(cmake g++ make libncurses-dev nlohmann-json3-dev)
# The spreadsheet workbooks are written with libxlsxwriter, found by pkg-config.
packages+=(pkg-config libxlsxwriter-dev)
if [ "$what" = package ] || [ "$what" = test ]; then
    # dpkg-shlibdeps finds the package's dependencies; it reads the
    # program's type with file.
    packages+=(dpkg-dev file)
fi
if [ "$what" = test ]; then
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev tmux faketime ncal clang-format strace
               hyperfine man-db gnumeric lintian python3 clang libclang-rt-dev time)
    # The SVG charts are checked with xmllint and rendered with rsvg-convert.
    packages+=(libxml2-utils librsvg2-bin)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
