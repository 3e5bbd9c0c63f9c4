#!/bin/bash
# Checks that a run of run-wine.sh killed with SIGKILL (no trap runs) leaves nothing for long:
# the next run removes its folder and ends its processes, wine's own in its prefix too.
set -u
run_wine=$1
. "$(dirname "${BASH_SOURCE[0]}")/wait-for.sh"
cache_dir=${DALMIX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/dalmix3}
work=$(mktemp -d) || exit 1
killed_run=
cleanup() {
    # Should the sweep have missed them: the killed run's processes, by their recorded ids.
    if [[ -n $killed_run && -d $killed_run ]]; then
        WINEPREFIX=$killed_run/prefix wineserver -k 2>/dev/null
        while read -r pid _; do
            kill -KILL "$pid" 2>/dev/null
        done <"$killed_run/processes"
        rm -rf "$killed_run"
    fi
    exec 5>&-
    rm -rf "$work"
}
trap cleanup EXIT

# The run folder that process $1 owns, once it has started its test (three processes).
run_of() {
    local owner
    for owner in "$cache_dir"/wine-runs/run.*/owner; do
        if [[ $(cut -d' ' -f1 "$owner" 2>/dev/null) == "$1" ]] &&
            [[ $(wc -l 2>/dev/null <"${owner%/owner}/processes") -ge 3 ]]; then
            echo "${owner%/owner}"
            return 0
        fi
    done
    return 1
}

# Processes that still run (not ended, nor waiting to be reaped) with the id and start time
# recorded on one line each.
still_running() {
    local pid start stat fields
    while read -r pid start; do
        stat=$(cat "/proc/$pid/stat" 2>/dev/null) || continue
        read -r -a fields <<<"${stat##*) }"
        [[ ${fields[0]} != Z && ${fields[19]} == "$start" ]] && echo "$pid"
    done <<<"$1"
}

# Processes whose wine prefix is $1.
in_prefix() {
    local environ
    for environ in /proc/[0-9]*/environ; do
        tr '\0' '\n' 2>/dev/null <"$environ" | grep -qxF "WINEPREFIX=$1" &&
            echo "${environ//[^0-9]/}"
    done
}

# A test that waits for input that never comes, killed as CTest's kill would leave it.
mkfifo "$work/input"
exec 5<>"$work/input"
bash "$run_wine" cmd /c pause <"$work/input" >"$work/killed.log" 2>&1 &
runner=$!
started_or_ended() {
    run_of "$1" >/dev/null || ! kill -0 "$1" 2>/dev/null
}
wait_for 60 started_or_ended $runner
killed_run=$(run_of $runner) || {
    echo "the run recorded no owner and processes in its folder:"
    cat "$work/killed.log"
    kill -KILL $runner 2>/dev/null
    exit 1
}
recorded=$(cat "$killed_run/processes")
kill -KILL $runner
wait $runner 2>/dev/null
[[ -n $(still_running "$recorded") ]] || {
    echo "nothing of the killed run was left to sweep"
    exit 1
}

bash "$run_wine" cmd /c exit 0 >"$work/next.log" 2>&1 || {
    echo "the next run failed:"
    cat "$work/next.log"
    exit 1
}
failed=0
if [[ -d $killed_run ]]; then
    echo "the killed run's folder $killed_run stays"
    failed=1
fi
# A process ends a moment after it is told to.
none_left() {
    [[ -z $(still_running "$recorded") && -z $(in_prefix "$killed_run/prefix") ]]
}
if ! wait_for 60 none_left; then
    echo "the killed run's processes still run: $(still_running "$recorded")"
    echo "processes of the killed run's prefix still run: $(in_prefix "$killed_run/prefix")"
    failed=1
fi
exit $failed
