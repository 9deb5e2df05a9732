#!/usr/bin/env bash
# Builds the Debian package kestro_<version>_<arch>.deb into this directory
# from a Release build in build-pkg/, and has lintian check it when lintian
# is installed. The package's Maintainer is the CMake cache variable
# KESTRO_PACKAGE_MAINTAINER: scripts/package.sh -DKESTRO_PACKAGE_MAINTAINER="Name <address>".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package
cmake -S . -B build-pkg -DCMAKE_BUILD_TYPE=Release -DKESTRO_TESTS=OFF -DKESTRO_BENCH=OFF "$@" >/dev/null
cmake --build build-pkg -j"$(nproc)" --target kestro
(cd build-pkg && cpack -G DEB -B "$PWD/package")
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build-pkg/CPackConfig.cmake)
deb=kestro_${version}_$(dpkg --print-architecture).deb
cp "build-pkg/package/$deb" .
if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb"
fi
echo "$PWD/$deb"
