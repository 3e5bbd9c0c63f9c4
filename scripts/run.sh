#!/bin/bash
# Installs what is missing, builds the program and starts it (from the build
# folder, where it finds its translations); under Xvfb when there is no display.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${DALMIX_BUILD_DIR:-$root/build}

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDALMIX_TESTS=OFF
cmake --build "$build_dir" --target dalmix3 translations
# A file named relative to where the command was typed must survive the change of folder.
arguments=()
for argument in "$@"; do
    if [[ $argument != /* && -e $argument ]]; then
        argument=$PWD/$argument
    fi
    arguments+=("$argument")
done
cd "$build_dir"
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    exec xvfb-run -a ./src/app/dalmix3 "${arguments[@]}"
fi
exec ./src/app/dalmix3 "${arguments[@]}"
