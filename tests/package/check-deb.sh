#!/bin/bash
# Checks the Debian package as a packager and a user meet it:
#   - lintian reports no error; the AppStream metainfo and the desktop entry validate;
#     the package carries none of the caches that the system's triggers make;
#   - on a Debian root that has never built the project (made with debootstrap from this
#     machine's own package sources, kept in the cache as a tarball, unpacked anew for each
#     run), `apt-get install ./<package>` installs it with what it depends on, the program
#     started with a profile loads it, xdg-mime names its desktop entry for profiles,
#     `gio open` on a profile starts it, and `apt-get purge` leaves no file of the package
#     behind while the user's settings stay.
# The root runs in mount and process namespaces of its own: its mounts and processes end with
# it, and the machine is left as it was found. Where unshare cannot make them (inside a chroot
# whose / is no mount point) the check says so and enters the root by chroot alone, mounting
# /proc and /dev itself and taking them and the root's processes away afterwards. Needs root
# (or sudo).
#
#   check-deb.sh PACKAGE.deb
#   DALMIX_CACHE_DIR   where the root's tarball is kept (default ${XDG_CACHE_HOME:-$HOME/.cache}/dalmix3)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
package=$(readlink -f "$1")
profile=$here/../app/data/radwag-edited.zepdx3
cache_dir=${DALMIX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/dalmix3}
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)

# Cleared where the root must be entered by chroot alone.
namespaces=1
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

work=$(mktemp -d)
root=
# The root being made and its tarball being written: root's, and left by a failed debootstrap.
fresh=
part=
cleanup() {
    # Never through a mount into the machine's own /dev.
    [[ -n $root ]] && leave_root "$root" && "${sudo_cmd[@]}" rm -rf --one-file-system "$root"
    [[ -n $fresh ]] && leave_root "$fresh" && "${sudo_cmd[@]}" rm -rf --one-file-system "$fresh"
    [[ -n $part ]] && "${sudo_cmd[@]}" rm -f "$part"
    rm -rf "$work"
}
trap cleanup EXIT
# A signal ends the script by way of its EXIT trap, which then cleans up too.
trap "exit 1" INT TERM HUP

echo "== lintian"
# As root lintian says so; that line is no finding.
lintian_status=0
lintian --fail-on error --display-info "$package" >"$work/lintian.txt" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$work/lintian.txt" || true
[[ $lintian_status -eq 0 ]] || fail "lintian reports an error"

echo "== the files the desktop reads"
dpkg-deb -x "$package" "$work/unpacked"
appstreamcli validate --no-net "$work/unpacked/usr/share/metainfo/dalmix3.metainfo.xml" ||
    fail "the AppStream metainfo does not validate"
desktop-file-validate "$work/unpacked/usr/share/applications/dalmix3.desktop" ||
    fail "the desktop entry does not validate"
# Caches belong to the system: a package that ships them overwrites everyone's.
caches=$(cd "$work/unpacked" && find . -type f \( -path './usr/share/mime/*' ! -path \
    './usr/share/mime/packages/*' -o -name mimeinfo.cache -o -name icon-theme.cache \))
[[ -z $caches ]] || fail "the package ships caches: $caches"

echo "== a Debian root that never built the project"
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
sources=/etc/apt/sources.list.d/debian.sources
mirror=$(awk -v suite="$codename" '
    /^URIs:/ { uris = $2 } /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) { print uris; exit } }
' "$sources" 2>/dev/null || true)
[[ -n $mirror ]] || {
    echo "No Debian mirror for $codename in $sources" >&2
    exit 1
}
# gio, and a user who starts the program, are the test's; all else comes with the package.
tools=libglib2.0-bin
# Runs a command in a root as in a world of its own: /proc of its own processes and /dev bound
# in, both gone with the namespaces, whose processes all end with the command.
in_root() {
    local dir=$1
    shift
    if [[ $namespaces -eq 0 ]]; then
        in_chroot "$dir" "$@"
        return
    fi
    "${sudo_cmd[@]}" unshare --mount --pid --fork --propagation private sh -c '
        dir=$1; shift
        mount -t proc proc "$dir/proc" && mount --rbind /dev "$dir/dev" && exec chroot "$dir" "$@"
    ' in_root "$dir" "$@"
}
# The same by chroot alone: the mounts are the machine's until taken back, and the processes
# are among the machine's, told apart by their root.
in_chroot() {
    local dir=$1 status=0
    shift
    "${sudo_cmd[@]}" mount -t proc proc "$dir/proc" &&
        "${sudo_cmd[@]}" mount --rbind /dev "$dir/dev" &&
        "${sudo_cmd[@]}" mount --make-rslave "$dir/dev" &&
        "${sudo_cmd[@]}" chroot "$dir" "$@" || status=$?
    leave_root "$dir"
    return $status
}
# Ends what still runs in a root entered by chroot, and takes its mounts back.
leave_root() {
    local dir=$1 proc
    [[ $namespaces -eq 0 && -d $dir ]] || return 0
    for proc in /proc/[0-9]*; do
        [[ $proc/root -ef $dir ]] && "${sudo_cmd[@]}" kill -KILL "${proc#/proc/}" 2>/dev/null
    done
    if mountpoint -q "$dir/dev"; then "${sudo_cmd[@]}" umount -R "$dir/dev" || return 1; fi
    if mountpoint -q "$dir/proc"; then "${sudo_cmd[@]}" umount "$dir/proc" || return 1; fi
    return 0
}
if ! why=$("${sudo_cmd[@]}" unshare --mount --pid --fork --propagation private true 2>&1); then
    echo "unshare cannot make the root's namespaces here (${why:-no reason given});" \
        "entering it by chroot, with /proc and /dev mounted for the round and taken back after it" >&2
    namespaces=0
fi
key=$(printf '%s\n' "$codename" "$tools" | cat - "$sources" | sha256sum | cut -c1-16)
tarball=$cache_dir/debian-root-$codename-$key.tar
mkdir -p "$cache_dir"
exec 9>"$cache_dir/debian-root.lock"
flock 9
if [[ ! -f $tarball ]]; then
    echo "Making $tarball" >&2
    fresh=$(mktemp -d "$cache_dir/debian-root-make.XXXXXX")
    "${sudo_cmd[@]}" chmod 755 "$fresh"
    "${sudo_cmd[@]}" debootstrap --variant=minbase "$codename" "$fresh" "$mirror" >&2
    "${sudo_cmd[@]}" cp "$sources" "$fresh/etc/apt/sources.list.d/debian.sources"
    "${sudo_cmd[@]}" rm -f "$fresh/etc/apt/sources.list"
    "${sudo_cmd[@]}" cp /etc/resolv.conf "$fresh/etc/resolv.conf"
    in_root "$fresh" sh -c "apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $tools &&
        useradd --create-home tester && apt-get clean" >&2
    part=$tarball.part
    "${sudo_cmd[@]}" tar -C "$fresh" -cf "$part" .
    "${sudo_cmd[@]}" mv "$part" "$tarball"
    part=
    "${sudo_cmd[@]}" rm -rf "$fresh"
    fresh=
fi
flock -u 9
root=$(mktemp -d "$cache_dir/debian-root-run.XXXXXX")
"${sudo_cmd[@]}" tar -C "$root" -xf "$tarball"
"${sudo_cmd[@]}" chmod 755 "$root"
"${sudo_cmd[@]}" cp /etc/resolv.conf "$root/etc/resolv.conf"
"${sudo_cmd[@]}" cp "$package" "$root/tmp/dalmix3.deb"
"${sudo_cmd[@]}" cp "$profile" "$root/home/tester/Scale.zepdx3"
"${sudo_cmd[@]}" chown 1000:1000 "$root/home/tester/Scale.zepdx3"

cat >"$work/round.sh" <<'ROUND'
set -u
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
as_tester() {
    runuser -u tester -- env -i HOME=/home/tester PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
        QT_LOGGING_RULES='dalmix.*.debug=true' QT_FORCE_STDERR_LOGGING=1 \
        XDG_RUNTIME_DIR=/tmp/runtime-tester "$@"
}
. /tmp/wait-for.sh
# The program as started in this root: entered by chroot alone, the machine's are in sight too.
programs() {
    for pid in $(pgrep -x dalmix3); do [ /proc/$pid/root -ef / ] && echo "$pid"; done
}
stop_program() { pids=$(programs); [ -z "$pids" ] || kill -TERM $pids; }
no_program() { [ -z "$(programs)" ]; }
mkdir -p /tmp/runtime-tester && chown tester /tmp/runtime-tester && chmod 700 /tmp/runtime-tester
find / -xdev -path /proc -prune -o -print | sort >/tmp/before.txt

echo "== apt-get install ./dalmix3.deb"
apt-get update -qq || fail "apt-get update"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/dalmix3.deb >/tmp/install.log 2>&1 ||
    { cat /tmp/install.log; fail "the package does not install"; }
dpkg-deb -c /tmp/dalmix3.deb | awk '{ print substr($6, 2) }' | sed 's|/$||' >/tmp/files.txt

echo "== the program loads a profile named on its command line"
as_tester dalmix3 /home/tester/Scale.zepdx3 >/tmp/start.log 2>&1 &
program=$!
wait_for 60 grep -qsF "Profile loaded from" /tmp/start.log || fail "the profile did not load: $(cat /tmp/start.log)"
# The program itself, not runuser.
stop_program
wait $program || fail "the program did not end cleanly on SIGTERM: $(cat /tmp/start.log)"
[ -f /home/tester/.config/TELVA/Dalmix3.conf ] || fail "no settings were kept"

echo "== the desktop opens profiles with it"
default=$(as_tester xdg-mime query default application/x-zepdx3)
[ "$default" = dalmix3.desktop ] || fail "xdg-mime names '$default' for profiles"
as_tester gio open /home/tester/Scale.zepdx3 >/tmp/gio.log 2>&1 || fail "gio open: $(cat /tmp/gio.log)"
wait_for 60 grep -qsF "Profile loaded from" /tmp/gio.log || fail "gio open did not reach the program: $(cat /tmp/gio.log)"
stop_program
wait_for 10 no_program

echo "== apt-get purge dalmix3"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq dalmix3 >/tmp/purge.log 2>&1 ||
    { cat /tmp/purge.log; fail "the package does not purge"; }
while read -r path; do
    [ -z "$path" ] && continue
    # What was there before, or what another package (the icon theme) owns, may stay.
    if [ -e "$path" ] && ! grep -qxF "$path" /tmp/before.txt && ! dpkg -S "$path" >/dev/null 2>&1; then
        fail "left behind: $path"
    fi
done </tmp/files.txt
! grep -qs dalmix3 /usr/share/applications/mimeinfo.cache || fail "the desktop cache still names it"
[ ! -e /usr/share/mime/application/x-zepdx3.xml ] || fail "the MIME cache still has its type"
[ -f /home/tester/.config/TELVA/Dalmix3.conf ] || fail "the purge took the user's settings"
exit $failed
ROUND
"${sudo_cmd[@]}" cp "$work/round.sh" "$root/tmp/round.sh"
"${sudo_cmd[@]}" cp "$here/../scripts/wait-for.sh" "$root/tmp/wait-for.sh"
in_root "$root" sh /tmp/round.sh || fail "the round in the Debian root failed"

if [[ $failed -eq 0 ]]; then
    echo "The Debian package passed its checks"
fi
exit $failed
