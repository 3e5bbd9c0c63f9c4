#!/bin/bash
# A Debian root that debootstrap fails to make is removed on the way out: check-deb.sh, run with
# stand-ins for the package tools and a debootstrap that fails halfway, leaves no
# debian-root-make.* folder in its cache. Skipped (77) without root or the machine's sources.
#
#   check-deb-cleanup.sh CHECK_DEB_SCRIPT
set -euo pipefail
script=$1
[[ $(id -u) -eq 0 ]] || { echo "needs root, as check-deb.sh runs"; exit 77; }
[[ -f /etc/apt/sources.list.d/debian.sources ]] || { echo "no Debian sources"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/cache"
for tool in lintian appstreamcli desktop-file-validate; do
    printf '#!/bin/sh\nexit 0\n' >"$work/bin/$tool"
done
# dpkg-deb -x PACKAGE FOLDER: the folders the desktop files are looked for in.
printf '#!/bin/sh\nmkdir -p "$3/usr/share/metainfo" "$3/usr/share/applications"\n' \
    >"$work/bin/dpkg-deb"
# Fails with part of a root written, as a lost mirror leaves it.
printf '#!/bin/sh\nmkdir -p "$3/etc" && echo "debootstrap fails" >&2 && exit 1\n' \
    >"$work/bin/debootstrap"
chmod +x "$work/bin"/*
touch "$work/stand-in.deb"

status=0
PATH=$work/bin:$PATH DALMIX_CACHE_DIR=$work/cache bash "$script" "$work/stand-in.deb" \
    >"$work/output.txt" 2>&1 || status=$?
grep -q "debootstrap fails" "$work/output.txt" || {
    cat "$work/output.txt"
    echo "FAIL: the check did not reach debootstrap"
    exit 1
}
[[ $status -ne 0 ]] || { echo "FAIL: a failed debootstrap passed"; exit 1; }
left=$(find "$work/cache" -mindepth 1 -maxdepth 1 -name 'debian-root-make.*' -o -mindepth 1 \
    -maxdepth 1 -name '*.part')
[[ -z $left ]] || { echo "FAIL: left behind: $left"; exit 1; }
echo "the half-made root was removed"
