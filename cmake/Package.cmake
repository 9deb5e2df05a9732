# The Debian package: `cpack -G DEB` in a build directory (scripts/package.sh
# does it) makes kestro_<version>_<arch>.deb from the install rules, with
# the program stripped, its library dependencies found by dpkg-shlibdeps,
# and the manual page and changelog compressed (packaging/deb_prebuild.cmake).
# A packager sets KESTRO_PACKAGE_MAINTAINER to their own name and address.
set(KESTRO_PACKAGE_MAINTAINER "Kestro developers <kestro@example.org>"
    CACHE STRING "The Maintainer of the Debian package: Name <address>")

# The changelog's date: the time of configuring, or SOURCE_DATE_EPOCH when
# that is set for a reproducible build.
string(TIMESTAMP KESTRO_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog
               @ONLY)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KESTRO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen suite of financial and everyday calculators")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KESTRO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion, man-db")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The extended description below the summary line; CPack indents its lines
# and marks the empty one as Debian's control files want.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Kestro is a keyboard-driven, full-screen suite of some sixty financial and
everyday calculators for an 80 x 25 terminal: annuities, loans,
amortization schedules, business figures, currency and measurements, with
a file viewer, a text editor, a calendar and a desk calculator behind one
menu bar.

Its calc command runs the calculators from the shell and prints their
results as text or JSON.")
set(CPACK_KESTRO_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/deb_prebuild.cmake)
include(CPack)
