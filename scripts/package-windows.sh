#!/bin/bash
# Makes the Windows program as users get it: a Release cross build (no tests) in
# build-windows-release/, its self-contained folder, the zip of that folder and the NSIS
# installer, all in <build>/package/. Qt for Windows comes from the cache as for
# scripts/test-windows.sh. The last two lines of the output name the zip and the installer.
#
#   DALMIX_WINDOWS_PACKAGE_BUILD_DIR   the build folder (default build-windows-release)
#   DALMIX_JOBS                        parallel build jobs (default: one per processor)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${DALMIX_WINDOWS_PACKAGE_BUILD_DIR:-$root/build-windows-release}
# shellcheck source=common.sh
source "$root/scripts/common.sh"

install_windows_packages
qt=$(bash "$root/scripts/build-qt-windows.sh" | tail -n 1)
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DDALMIX_QT_WINDOWS="$qt" \
    -DDALMIX_TESTS=OFF -DDALMIX_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build_dir" -j "$jobs" --target package_windows

ls "$build_dir"/package/dalmix3-*-win64.zip
ls "$build_dir"/package/dalmix3-*-setup.exe
