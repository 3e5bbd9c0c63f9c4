#!/bin/bash
# Builds Qt 5.15 for x86_64-w64-mingw32 (posix threads, shared) into a cache outside the
# checkout and prints the prefix on the last line of its output. A cached build is reused
# when everything that went into it is the same; DALMIX_QT_WINDOWS names a ready kit instead.
#
#   DALMIX_QT_WINDOWS   an existing Qt 5.15 MinGW 64-bit kit (its prefix): nothing is built
#   DALMIX_CACHE_DIR    the cache (default ${XDG_CACHE_HOME:-$HOME/.cache}/dalmix3)
#   DALMIX_JOBS         parallel make jobs (default: one per processor)
#   DALMIX_QT_VENDOR_DIR the folder of the Qt module exports (default ../shared/vendor)
#   DALMIX_QT_BUILD_COMMAND for tests of the cache: a program run in place of the build, with
#                       the private work folder and the staging prefix to fill as arguments
#
# One build of a key runs at a time (a lock beside the kit); a second run waits for it and
# then uses its kit. Each build works in a folder of its own and installs into a staging
# folder, which one rename puts into place: a kit in place is always whole.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [[ -n ${DALMIX_QT_WINDOWS:-} ]]; then
    [[ -f $DALMIX_QT_WINDOWS/lib/cmake/Qt5/Qt5Config.cmake ]] || {
        echo "DALMIX_QT_WINDOWS=$DALMIX_QT_WINDOWS holds no Qt5 CMake package" >&2
        exit 1
    }
    echo "$DALMIX_QT_WINDOWS"
    exit 0
fi

# shellcheck source=common.sh
source "$root/scripts/common.sh"
install_windows_packages

cache_dir=${DALMIX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/dalmix3}
vendor_dir=${DALMIX_QT_VENDOR_DIR:-$root/../shared/vendor}
qt_version=5.15.8
cross=x86_64-w64-mingw32-
configure_options=(
    -xplatform win32-g++ -device-option CROSS_COMPILE=$cross
    -opensource -confirm-license -release -shared -nomake examples -nomake tests
    -opengl desktop -no-sql-sqlite -no-feature-tabletevent
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-freetype -qt-harfbuzz -qt-doubleconversion
    -no-dbus -no-icu -no-openssl -no-fontconfig
)
# The modules Debian's archive cannot serve, exported from Qt's repositories (see their README),
# by the checksums that key the cache.
declare -A vendor_modules=(
    [qtserialport]=6958041d9f09ec1a03aeb6f1d589025af217883bf5b4f42e2fc8e6eaceb12648
    [qtwinextras]=057178f89bd604acc9a1a15e982eebe6f371c61d40f297835c6bcc4006df7de7
)

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)

# apt-get source needs deb-src entries: the machine's own Debian entries, as source entries.
if ! apt-cache showsrc qtbase-opensource-src >/dev/null 2>&1 ||
    [[ -z $(apt-cache showsrc qtbase-opensource-src 2>/dev/null) ]]; then
    debian_sources=/etc/apt/sources.list.d/debian.sources
    [[ -f $debian_sources ]] || {
        echo "No $debian_sources to copy a deb-src entry from" >&2
        exit 1
    }
    echo "Adding deb-src entries from $debian_sources" >&2
    sed 's/^Types:.*/Types: deb-src/' "$debian_sources" |
        "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/dalmix3-deb-src.sources >/dev/null
    "${sudo_cmd[@]}" apt-get update -qq >&2
fi

newest_source() {
    apt-cache showsrc "$1" | awk '/^Version:/ { print $2 }' | sort -V | tail -n 1
}
qtbase_source=$(newest_source qtbase-opensource-src)
qtsvg_source=$(newest_source qtsvg-opensource-src)

# The key: every input that changes the result.
key=$({
    echo "qt $qt_version"
    echo "qtbase-opensource-src $qtbase_source"
    echo "qtsvg-opensource-src $qtsvg_source"
    for module in qtserialport qtwinextras; do
        echo "$module ${vendor_modules[$module]}"
    done
    echo "${configure_options[*]}"
    readlink -f "$(command -v ${cross}g++)"
    ${cross}g++ --version | head -n 1
    g++ --version | head -n 1
    dpkg-query -W -f='${Version}\n' mingw-w64-x86-64-dev
} | sha256sum | cut -c1-16)
prefix=$cache_dir/qt-$qt_version-mingw64-$key

use_cached() {
    [[ -f $prefix/.complete ]] || return 1
    echo "Using the cached Qt for Windows in $prefix" >&2
    echo "$prefix"
    exit 0
}
use_cached || true

mkdir -p "$cache_dir"
exec 9>"$prefix.lock"
flock 9
# Built by another run while this one waited.
use_cached || true
# No other build of this key runs now: a kit without its mark and the work of a killed build
# are left-overs.
rm -rf "$prefix" "$cache_dir/build-$key-"??????

work=$(mktemp -d "$cache_dir/build-$key-XXXXXX")
trap 'rm -rf "$work"' EXIT
# Installed below the staging root at the kit's own path, which Qt 5 keeps in qmake.
stage_root=$work/stage
staged=$stage_root$prefix
log=$cache_dir/build-$key.log
echo "Building Qt $qt_version for Windows into $prefix (log: $log)" >&2
started=$SECONDS

build_qt() {
    for module in qtserialport qtwinextras; do
        archive=$vendor_dir/$module-everywhere-src-$qt_version.tar.xz
        echo "${vendor_modules[$module]}  $archive" | sha256sum --check --quiet || {
            echo "$archive is missing or not the expected export (DALMIX_QT_VENDOR_DIR names its folder)"
            return 1
        }
    done
    cd "$work"
    # Without --download-only apt-get also unpacks and applies Debian's patch series.
    apt-get source -qq "qtbase-opensource-src=$qtbase_source" "qtsvg-opensource-src=$qtsvg_source"
    qtbase_src=$(find "$work" -maxdepth 1 -type d -name 'qtbase-opensource-src-*' | head -n 1)
    qtsvg_src=$(find "$work" -maxdepth 1 -type d -name 'qtsvg-opensource-src-*' | head -n 1)

    mkdir -p "$work/qtbase-build"
    cd "$work/qtbase-build"
    MAKEFLAGS=-j$jobs "$qtbase_src/configure" -prefix "$prefix" "${configure_options[@]}"
    make -j"$jobs"
    make install INSTALL_ROOT="$stage_root"

    # The modules build against the staged kit, and install into it: its qmake is told where
    # it is until the kit moves to the place it was configured for.
    printf '[Paths]\nPrefix=%s\nHostPrefix=%s\n' "$staged" "$staged" >"$staged/bin/qt.conf"
    module_build() {
        local src=$1 name=$2
        mkdir -p "$work/$name-build"
        cd "$work/$name-build"
        "$staged/bin/qmake" "$src"
        make -j"$jobs"
        make install
    }
    module_build "$qtsvg_src" qtsvg
    for module in qtserialport qtwinextras; do
        tar -xJf "$vendor_dir/$module-everywhere-src-$qt_version.tar.xz" -C "$work"
        src=$work/$module-everywhere-src-$qt_version
        # A git export carries no generated forwarding headers.
        (cd "$src" && perl "$staged/bin/syncqt.pl" -version $qt_version)
        module_build "$src" "$module"
    done
    rm "$staged/bin/qt.conf"
    # What the modules wrote of the staging path (their pkg-config files) names the kit's place.
    grep -rlFZ "$staged" "$staged" | xargs -0 -r sed -i "s|$staged|$prefix|g"
}

build() {
    if [[ -n ${DALMIX_QT_BUILD_COMMAND:-} ]]; then
        "$DALMIX_QT_BUILD_COMMAND" "$work" "$staged"
    else
        build_qt
    fi
}
# Run where a failing step ends it (set -e has no effect on a command whose status is tested).
# The lock stays with this script: a build step left running after a kill must not hold it.
set +e
(
    set -e
    build
) >"$log" 2>&1 9>&-
status=$?
set -e
if [[ $status -ne 0 ]]; then
    echo "The Qt build failed; the end of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
fi

touch "$staged/.complete"
mv -T "$staged" "$prefix"
echo "Qt for Windows built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s" >&2
echo "$prefix"
