#!/bin/bash
# Installs the Debian 12 packages the build, the program and the tests need,
# asking apt only for what is missing, so a second run costs nothing.
#   --windows   also what the Windows cross build and its test run under wine need
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config python3
    qtbase5-dev qtbase5-private-dev qttools5-dev qttools5-dev-tools libqt5serialport5-dev libqt5svg5
    xvfb xauth fonts-dejavu-core openbox xdotool
    dbus-daemon at-spi2-core python3-pyatspi orca speech-dispatcher x11-utils
    clang clang-format libclang-rt-14-dev libbenchmark-dev
    dpkg-dev lintian appstream desktop-file-utils debootstrap
)
if [[ ${1:-} == --windows ]]; then
    packages+=(
        g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
        binutils-mingw-w64-x86-64 wine64 wine socat dpkg-dev zstd xz-utils perl util-linux locales
        nsis
    )
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
