#!/bin/bash
# Checks that run-wine.sh gives a test the whole template prefix when TMPDIR lies on another
# filesystem than the cache, as where /tmp is a tmpfs: wine must find the template's registry,
# which is set up as Windows 10. The tmpfs is mounted in a mount namespace of the check's own,
# which needs root (CI runs as root); elsewhere the check is skipped.
set -u
run_wine=$1
cache_dir=${DALMIX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/dalmix3}
if ! unshare --mount true 2>/dev/null; then
    echo "no mount namespace to mount a tmpfs in (not root): skipped"
    exit 77
fi
mkdir -p "$cache_dir" || exit 1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"

# shellcheck disable=SC2016 # expanded by the inner shell
output=$(unshare --mount bash -c 'mount -t tmpfs tmpfs "$1" || exit 1
    [[ $(stat -c %d "$1") != $(stat -c %d "$3") ]] || { echo "the tmpfs is not mounted"; exit 1; }
    TMPDIR=$1 bash "$2" reg query "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion" \
        /v CurrentVersion' check "$work/tmp" "$run_wine" "$cache_dir" 2>&1)
status=$?
if [[ $status -ne 0 ]] || ! grep -q 'CurrentVersion.*REG_SZ.*10\.0' <<<"$output"; then
    echo "with TMPDIR on a tmpfs, the test's prefix is not the template's (exit $status):"
    tail -n 20 <<<"$output"
    exit 1
fi
