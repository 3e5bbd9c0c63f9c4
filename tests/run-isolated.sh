#!/bin/sh
# Runs one test with fresh HOME and XDG folders, so no test reads or writes the
# user's real settings, data or recent connections.
root=$(mktemp -d "${TMPDIR:-/tmp}/dalmix-test.XXXXXX") || exit 1
mkdir -p "$root/home" "$root/config" "$root/data" "$root/cache" "$root/runtime"
chmod 700 "$root/runtime"
HOME=$root/home
XDG_CONFIG_HOME=$root/config
XDG_DATA_HOME=$root/data
XDG_CACHE_HOME=$root/cache
XDG_RUNTIME_DIR=$root/runtime
export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR
"$@"
status=$?
rm -rf "$root"
exit $status
