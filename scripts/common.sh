# shellcheck shell=bash disable=SC2034,SC2154 # jobs is for the sourcing script, root is its own
# Sourced by the scripts here, after they set root: the rules they share.

# How many jobs a script runs at once (compilers, make, CTest, the tests under wine): DALMIX_JOBS
# when set, else one per processor.
jobs=${DALMIX_JOBS:-$(nproc)}

# The packages of the Windows stage, checked once however many of the scripts run one another
# (test-windows.sh runs build-qt-windows.sh and package-windows.sh, which runs it too).
install_windows_packages() {
    [[ ${DALMIX_WINDOWS_PACKAGES:-} == checked ]] && return 0
    bash "$root/scripts/install-deps.sh" --windows >&2
    export DALMIX_WINDOWS_PACKAGES=checked
}
