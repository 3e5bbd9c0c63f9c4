#!/bin/bash
# What the real Orca says on one walk through the program (orca_e2e.py, or the walk named
# third, such as orca_pages_e2e.py), in a desktop session
# of its own (orca_session.sh) with fresh HOME and XDG folders, inside PID and mount
# namespaces of its own: Orca refuses to start beside another Orca of the same user, and all
# that the session started ends with the namespace. Exits 77 (skipped) only where Orca cannot
# be installed, or where its Orca was killed from outside; a missing package that can be is a
# failure.
#   orca_e2e.sh <program> <profile.zepdx3> [walk.py]
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
missing() {
    echo "FAIL: no $1 (Debian: $2; scripts/install-deps.sh)"
    exit 1
}
if ! command -v orca >/dev/null; then
    command -v apt-cache >/dev/null && apt-cache show orca >/dev/null 2>&1 && missing Orca orca
    echo "SKIP: Orca cannot be installed here (no package manager offers it)"
    exit 77
fi
for need in Xvfb:xvfb dbus-daemon:dbus-daemon openbox:openbox xdotool:xdotool xprop:x11-utils \
    speech-dispatcher:speech-dispatcher unshare:util-linux timeout:coreutils; do
    command -v "${need%%:*}" >/dev/null || missing "${need%%:*}" "${need#*:}"
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || missing "accessibility bus" at-spi2-core
[[ -x /usr/lib/speech-dispatcher-modules/sd_generic ]] ||
    missing "speech-dispatcher's generic module" speech-dispatcher

namespace=(unshare --pid --fork --mount-proc --kill-child)
[[ $(id -u) -eq 0 ]] || namespace=(unshare --user --map-root-user --pid --fork --mount-proc --kill-child)
"${namespace[@]}" true 2>/dev/null || {
    echo "FAIL: no PID namespace for the session ($("${namespace[@]}" true 2>&1))"
    exit 1
}
# A bound on the whole run (ORCA_SESSION_SECONDS, 200 by default); at it the namespace, and all
# in it, ends.
exec sh "$here/../run-isolated.sh" timeout -k 5 "${ORCA_SESSION_SECONDS:-200}" "${namespace[@]}" \
    bash "$here/orca_session.sh" /usr/bin/python3 "$here/${3:-orca_e2e.py}" "$1" "$2"
