#!/bin/bash
# Runs screenreader_e2e.py on a private session bus (the accessibility bus and its registry
# start on it when first asked for), on an X display of its own, with fresh HOME and XDG
# folders. Exits 77 (skipped) only when that bus cannot start.
#   screenreader_e2e.sh <program>
set -u
here=$(cd "$(dirname "$0")" && pwd)
skip() {
    echo "SKIP: $*"
    exit 77
}
command -v dbus-run-session >/dev/null || skip "no dbus-run-session (Debian: dbus-daemon)"
command -v xvfb-run >/dev/null || {
    echo "FAIL: no xvfb-run (Debian: xvfb; scripts/install-deps.sh)"
    exit 1
}
# Debian's python carries the AT-SPI client; a python of its own on PATH may not.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || {
    echo "FAIL: no AT-SPI client for $python (Debian: python3-pyatspi; scripts/install-deps.sh)"
    exit 1
}
# The session bus inside the display, so the accessibility bus it starts puts its address on
# the root window; -noreset keeps that property when the bus's own X client leaves.
exec sh "$here/../run-isolated.sh" sh "$here/../scripts/with-xvfb.sh" \
    -s "-screen 0 1280x1024x24 -noreset" \
    dbus-run-session -- "$python" "$here/screenreader_e2e.py" "$1"
