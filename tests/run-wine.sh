#!/bin/bash
# Runs one Windows test executable under wine in a fresh wine prefix, the Windows counterpart
# of run-isolated.sh: no test sees the registry, the user folders or the serial ports another
# test left behind. The prefix is a copy of a template made once per wine version (hard links,
# with real copies of what wine writes: the registry files and the user folders). Hard links
# stay on one filesystem, and TMPDIR is often another one (a tmpfs): each run's folder is made
# beside the template, in <cache>/wine-runs/.
#
#   DALMIX_QT_WINDOWS   the Qt for Windows prefix (its bin/ and plugins/ are used)
#   DALMIX_CACHE_DIR    where the template lives (default ${XDG_CACHE_HOME:-$HOME/.cache}/dalmix3)
#   DALMIX_WINE_LANG    the locale wine takes its ANSI code page from (default en_US.UTF-8: 1252)
#   DALMIX_WINE_DISPLAY when set, the test gets an Xvfb server and Qt's native windows platform
#   DALMIX_WINE_MACHINE_PORTS when set, the machine's own serial devices stay COM ports
#
# A run that was killed (SIGKILL leaves no trap to run) leaves its folder and processes behind:
# the next run sweeps, under the lock of the runs' folder, every run folder whose owner is gone,
# ending the processes by the ids that folder recorded (with their start times, so that an id
# taken since by another process is left alone), never by name.
#
# A socat pty pair is declared as COM5 and COM6 (HKLM\Software\Wine\Ports); the test finds
# the two names in DALMIX_TEST_SERIAL. QT_* variables reach the test as wine passes them on.
set -uo pipefail
[[ $# -ge 1 ]] || {
    echo "usage: run-wine.sh <test.exe> [arguments]" >&2
    exit 2
}
: "${DALMIX_QT_WINDOWS:?the Qt for Windows prefix}"

# Wine makes every serial device of the machine a COM port, and opening /dev/ttyS0 can hang.
# Where a private mount namespace is allowed (root, as in CI), the test sees none of them,
# unless DALMIX_WINE_MACHINE_PORTS is set: the test of a port that never answers wants them.
# Where it is not (a chroot, a user who is not root, a container), they stay: the program
# leaves a port that does not answer out of every list after its wait, and so do the tests.
if [[ -z ${DALMIX_WINE_PORTS_HIDDEN:-} && -z ${DALMIX_WINE_MACHINE_PORTS:-} ]] &&
    compgen -G '/dev/ttyS[0-9]*' >/dev/null; then
    if unshare --mount true 2>/dev/null; then
        export DALMIX_WINE_PORTS_HIDDEN=1
        exec unshare --mount bash -c 'for tty in /dev/ttyS[0-9]*; do
            mount --bind /dev/null "$tty" || exit 1; done; exec bash "$0" "$@"' "$0" "$@"
    fi
    echo "run-wine.sh: no private mount namespace here: the machine's serial ports stay" \
        "visible to the test as COM ports" >&2
fi
cache_dir=${DALMIX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/dalmix3}
mingw_runtime=(/usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib)

export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installers, and no URL or document handed to the host's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winebrowser.exe=d"
unset DISPLAY WAYLAND_DISPLAY LC_ALL LC_CTYPE LC_MESSAGES

windows_path() {
    local path=${1//\//\\}
    echo "Z:$path"
}

make_template() {
    local template=$1 home=$1.home
    local partial=$template.partial
    rm -rf "$partial" "$home"
    mkdir -p "$home"
    # wineboot links the user folders to HOME's: the template must not point at a real one.
    HOME=$home WINEPREFIX=$partial wineboot -i >/dev/null 2>&1 &&
        HOME=$home WINEPREFIX=$partial winecfg -v win10 >/dev/null 2>&1 &&
        HOME=$home WINEPREFIX=$partial wineserver -w || return 1
    find "$partial/drive_c/users" -mindepth 2 -maxdepth 2 -type l | while read -r link; do
        rm "$link" && mkdir "$link"
    done
    rm -rf "$home"
    mv "$partial" "$template"
}

wine_version=$(wine --version)
ports=${DALMIX_WINE_PORTS_HIDDEN:+noports}
template=$cache_dir/wineprefix-${wine_version//[^A-Za-z0-9.]/-}${ports:+-$ports}
if [[ ! -d $template ]]; then
    mkdir -p "$cache_dir"
    exec 9>"$template.lock"
    flock 9
    [[ -d $template ]] || make_template "$template" || {
        echo "Cannot make the wine prefix $template" >&2
        exit 1
    }
    flock -u 9
    exec 9>&-
fi

# When process $1 started (clock ticks since boot); fails when it does not run.
process_start() {
    local stat fields
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    read -r -a fields <<<"${stat##*) }"
    echo "${fields[19]}"
}

# Whether the process recorded as "<id> <start>" on one line still runs.
recorded_runs() {
    local pid start
    read -r pid start <<<"$1"
    [[ -n $pid && $(process_start "$pid") == "$start" ]]
}

runs=$cache_dir/wine-runs
mkdir -p "$runs"
exec 6>"$runs.lock"
flock 6
for run in "$runs"/run.*; do
    # A folder without an owner comes from an older runner: whether it is gone is unknown.
    [[ -f $run/owner ]] || continue
    recorded_runs "$(cat "$run/owner")" && continue
    # Its server ends every wine process of its prefix, those wine started by itself too.
    WINEPREFIX=$run/prefix wineserver -k 2>/dev/null &&
        WINEPREFIX=$run/prefix timeout 20 wineserver -w 2>/dev/null
    if [[ -f $run/processes ]]; then
        while read -r line; do
            recorded_runs "$line" && kill -KILL "${line%% *}"
        done <"$run/processes"
    fi
    rm -rf "$run"
done
root=$(mktemp -d "$runs/run.XXXXXX") || exit 1
echo "$$ $(process_start $$)" >"$root/owner"
flock -u 6
exec 6>&-

# Records a process this run started, for the sweep should the run be killed.
record() {
    local start
    start=$(process_start "$1") && echo "$1 $start" >>"$root/processes"
}

prefix=$root/prefix
socat_pid=
xvfb_pid=
wineserver_pid=
cleanup() {
    WINEPREFIX=$prefix wineserver -k 2>/dev/null
    for pid in $socat_pid $xvfb_pid $wineserver_pid; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$root"
}
trap cleanup EXIT
# A test that CTest times out still leaves nothing behind.
trap 'exit 143' TERM INT

cp -al "$template" "$prefix" || {
    echo "Cannot link the wine prefix $prefix to $template" >&2
    exit 1
}
for file in "$prefix"/*.reg; do
    rm "$file" && cp "$template/${file##*/}" "$file"
done
rm -rf "$prefix/drive_c/users"
cp -a "$template/drive_c/users" "$prefix/drive_c/users"

# The serial line: COM5 is the program's side, COM6 the test's far side.
socat pty,raw,echo=0,link="$root/com5" pty,raw,echo=0,link="$root/com6" &
socat_pid=$!
record $socat_pid
for _ in $(seq 100); do
    [[ -e $root/com5 && -e $root/com6 ]] && break
    sleep 0.05
done
exec 7<>"$root/com5" 8<>"$root/com6" # no hang-up when the test closes its side
{
    echo
    echo '[Software\\Wine\\Ports] 1700000000'
    echo "\"COM5\"=\"$(readlink -f "$root/com5")\""
    echo "\"COM6\"=\"$(readlink -f "$root/com6")\""
} >>"$prefix/system.reg"
ln -sf "$(readlink -f "$root/com5")" "$prefix/dosdevices/com5"
ln -sf "$(readlink -f "$root/com6")" "$prefix/dosdevices/com6"
export DALMIX_TEST_SERIAL="COM5 COM6"

search_path=$(windows_path "$DALMIX_QT_WINDOWS/bin")
for dir in "${mingw_runtime[@]}"; do
    search_path+=";$(windows_path "$dir")"
done
export WINEPATH=$search_path
while IFS='=' read -r name _; do
    [[ $name == QT_* ]] && export "WINE$name=${!name}"
done < <(env)
export WINEQT_PLUGIN_PATH
WINEQT_PLUGIN_PATH=$(windows_path "$DALMIX_QT_WINDOWS/plugins")
export WINEQT_FORCE_STDERR_LOGGING=1
export WINEQT_QPA_FONTDIR
WINEQT_QPA_FONTDIR=$(windows_path /usr/share/fonts/truetype/dejavu)
export HOME=$root/home
mkdir -p "$HOME"

if [[ -n ${DALMIX_WINE_DISPLAY:-} ]]; then
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$root/display" 2>/dev/null &
    xvfb_pid=$!
    record $xvfb_pid
    for _ in $(seq 200); do
        [[ -s $root/display ]] && break
        sleep 0.05
    done
    DISPLAY=:$(head -n 1 "$root/display")
    export DISPLAY
    export WINEQT_QPA_PLATFORM=windows
fi

# Wine takes its code page from the C library's locale: one the machine lacks is compiled
# once into the cache.
lang=${DALMIX_WINE_LANG:-en_US.UTF-8}
if ! locale -a 2>/dev/null | grep -qix "${lang/UTF-8/utf8}"; then
    locales=$cache_dir/locale
    if [[ ! -d $locales/$lang ]]; then
        mkdir -p "$locales"
        (
            flock 9
            [[ -d $locales/$lang ]] ||
                { localedef -i "${lang%%.*}" -f UTF-8 "$locales/.$lang" >/dev/null 2>&1 &&
                    mv "$locales/.$lang" "$locales/$lang"; }
        ) 9>"$locales/.lock"
    fi
    export LOCPATH=$locales
fi
# What wine makes of the locale, for the test that checks the code page in force.
case $lang in
pl_*) export DALMIX_EXPECTED_CODE_PAGE=1250 ;;
*) export DALMIX_EXPECTED_CODE_PAGE=1252 ;;
esac
# The prefix's server, started here so that its id is known; every wine process of the prefix
# ends with it.
WINEPREFIX=$prefix wineserver -f -p &
wineserver_pid=$!
record $wineserver_pid
# In the background (with the caller's input) so that its id is recorded, and so that a TERM
# ends the wait at once.
LANG=$lang WINEPREFIX=$prefix wine "$@" <&0 &
wine_pid=$!
record $wine_pid
wait $wine_pid
status=$?
exit $status
