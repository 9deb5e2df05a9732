#!/usr/bin/env bash
# Installs the Debian packages Kestro needs to build, test and run, when missing.
set -euo pipefail
packages=(cmake g++ make libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux faketime ncal)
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
