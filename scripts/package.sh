#!/usr/bin/env bash
# Builds the Debian packages: veldrin (the game) and, when the score server is
# part of the tree, veldrin-scores. A build folder of its own (build-package/)
# with Debian's build flags (hardening, optimisation) and no tests; the .deb
# files land in build-package/packages/.
#
# usage: scripts/package.sh [lintian]
#   lintian: also check the packages with lintian; fails on any error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-package
"$root/scripts/install-deps.sh"

# dpkg-buildflags gives the flags Debian builds its own packages with, here
# with every hardening option (bind now and PIE as well).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cflags=$(dpkg-buildflags --get CFLAGS)
cxxflags=$(dpkg-buildflags --get CXXFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_C_FLAGS="$cppflags $cflags" -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DVELDRIN_BUILD_TESTS=OFF -DVELDRIN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
mkdir -p "$build/packages"
rm -f "$build/packages"/*.deb
(cd "$build" && cpack -G DEB -B "$build/packages" >/dev/null)
ls "$build/packages"/*.deb

if [ "${1:-}" = lintian ]; then
  lintian --fail-on error --info "$build/packages"/*.deb
fi
