#!/bin/bash
# Checks that the Windows tests that list serial ports end where run-wine.sh cannot hide the
# machine's own serial devices (no private mount namespace: a chroot, a user who is not root, a
# container): unshare is made to fail, the machine's /dev/ttyS* stay COM ports, and the test
# of the port lists must still pass within its time, the ports that never answer left out.
#
#   check-wine-machineports.sh <run-wine.sh> <tst_communication_portlists.exe>
set -u
run_wine=$1
test_exe=$2
if ! compgen -G '/dev/ttyS[0-9]*' >/dev/null; then
    echo "this machine has no serial device of its own: skipped"
    exit 77
fi
shims=$(mktemp -d) || exit 1
trap 'rm -rf "$shims"' EXIT
cat >"$shims/unshare" <<'SHIM'
#!/bin/sh
echo "unshare: unshare failed: Operation not permitted" >&2
exit 1
SHIM
chmod +x "$shims/unshare"

output=$(PATH=$shims:$PATH timeout 180 bash "$run_wine" "$test_exe" 2>&1)
status=$?
if [[ $status -ne 0 ]]; then
    echo "with the machine's serial ports visible, the port lists' test failed (exit $status):"
    tail -n 30 <<<"$output"
    exit 1
fi
if ! grep -q "serial ports stay visible" <<<"$output"; then
    echo "run-wine.sh did not say that the machine's ports stay visible:"
    tail -n 30 <<<"$output"
    exit 1
fi
echo "passed with the machine's serial ports visible"
