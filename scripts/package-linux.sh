#!/bin/bash
# Builds the Debian package of the Linux program from a clean Release build folder and prints
# its path on the last line of its output. The compiler and linker flags are the ones Debian
# builds its own packages with (dpkg-buildflags, all hardening on).
#
#   DALMIX_PACKAGE_BUILD_DIR   the build folder (default build-deb/), made anew each time
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${DALMIX_PACKAGE_BUILD_DIR:-$root/build-deb}
# shellcheck source=common.sh
source "$root/scripts/common.sh"

bash "$root/scripts/install-deps.sh" >&2
rm -rf "$build_dir"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
    cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX=/usr -DDALMIX_TESTS=OFF -DDALMIX_BENCH=OFF \
    -DDALMIX_DESKTOP_CACHES=OFF >&2
cmake --build "$build_dir" -j "$jobs" >&2
(cd "$build_dir" && cpack -G DEB >&2)
package=$(find "$build_dir/package" -maxdepth 1 -name 'dalmix3_*.deb' | head -n 1)
[[ -n $package ]] || {
    echo "CPack made no package in $build_dir/package" >&2
    exit 1
}
echo "$package"
