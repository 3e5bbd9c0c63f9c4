#!/bin/bash
# Builds Qt 5.15 for x86_64-w64-mingw32 (posix threads, shared) into a cache outside the
# checkout and prints the prefix on the last line of its output. A cached build is reused
# when everything that went into it is the same; DALMIX_QT_WINDOWS names a ready kit instead.
#
#   DALMIX_QT_WINDOWS   an existing Qt 5.15 MinGW 64-bit kit (its prefix): nothing is built
#   DALMIX_CACHE_DIR    the cache (default ${XDG_CACHE_HOME:-$HOME/.cache}/dalmix3)
#   DALMIX_JOBS         parallel make jobs (default: one per processor)
#   DALMIX_QT_VENDOR_DIR the folder of the Qt module exports (default ../shared/vendor)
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

if [[ -f $prefix/.complete ]]; then
    echo "Using the cached Qt for Windows in $prefix" >&2
    echo "$prefix"
    exit 0
fi

for module in qtserialport qtwinextras; do
    archive=$vendor_dir/$module-everywhere-src-$qt_version.tar.xz
    echo "${vendor_modules[$module]}  $archive" | sha256sum --check --quiet || {
        echo "$archive is missing or not the expected export (DALMIX_QT_VENDOR_DIR names its folder)" >&2
        exit 1
    }
done

work=$cache_dir/build-$key
rm -rf "$work" "$prefix"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
log=$cache_dir/build-$key.log
echo "Building Qt $qt_version for Windows into $prefix (log: $log)" >&2
started=$SECONDS

{
    cd "$work"
    # Without --download-only apt-get also unpacks and applies Debian's patch series.
    apt-get source -qq "qtbase-opensource-src=$qtbase_source" "qtsvg-opensource-src=$qtsvg_source"
    qtbase_src=$(find "$work" -maxdepth 1 -type d -name 'qtbase-opensource-src-*' | head -n 1)
    qtsvg_src=$(find "$work" -maxdepth 1 -type d -name 'qtsvg-opensource-src-*' | head -n 1)

    mkdir -p "$work/qtbase-build"
    cd "$work/qtbase-build"
    MAKEFLAGS=-j$jobs "$qtbase_src/configure" -prefix "$prefix" "${configure_options[@]}"
    make -j"$jobs"
    make install

    module_build() {
        local src=$1 name=$2
        mkdir -p "$work/$name-build"
        cd "$work/$name-build"
        "$prefix/bin/qmake" "$src"
        make -j"$jobs"
        make install
    }
    module_build "$qtsvg_src" qtsvg
    for module in qtserialport qtwinextras; do
        tar -xJf "$vendor_dir/$module-everywhere-src-$qt_version.tar.xz" -C "$work"
        src=$work/$module-everywhere-src-$qt_version
        # A git export carries no generated forwarding headers.
        (cd "$src" && perl "$prefix/bin/syncqt.pl" -version $qt_version)
        module_build "$src" "$module"
    done
} >"$log" 2>&1 || {
    echo "The Qt build failed; the end of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
}

touch "$prefix/.complete"
echo "Qt for Windows built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s" >&2
echo "$prefix"
