#!/bin/bash
# Two builds of Qt for Windows with the same key at once. The second waits for the first's
# lock; when the first is killed halfway, the second builds in a folder of its own and puts a
# whole kit into place; when the first ends, the second uses its kit. The build itself and
# the inputs of the key are stand-ins, so this takes seconds and needs no package.
set -uo pipefail
build_script=$1
. "$(dirname "${BASH_SOURCE[0]}")/wait-for.sh"
work=$(mktemp -d) || exit 1
cleanup() {
    local pid
    for pid in $(cat "$work"/*.pid 2>/dev/null); do
        kill -KILL "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/bin"
printf '#!/bin/sh\necho "Version: 5.15.8+dfsg-test"\n' >"$work/bin/apt-cache"
printf '#!/bin/sh\necho "x86_64-w64-mingw32-g++ (test) 12"\n' >"$work/bin/x86_64-w64-mingw32-g++"
printf '#!/bin/sh\necho 10.0.0-test\n' >"$work/bin/dpkg-query"
# The stand-in build: half a kit in its staging folder, then it waits for its go.
cat >"$work/build" <<'EOF'
#!/bin/bash
echo $$ >"$TEST_DIR/$NAME.pid"
mkdir -p "$2/bin" && echo "$NAME" >"$2/bin/half"
echo "$1" >"$TEST_DIR/$NAME.building"
until [[ -e $TEST_DIR/$NAME.go ]]; do sleep 0.05; done
mkdir -p "$2/lib/cmake/Qt5" && echo "$NAME" >"$2/built-by"
EOF
chmod +x "$work"/bin/* "$work/build"
export PATH="$work/bin:$PATH" TEST_DIR=$work DALMIX_WINDOWS_PACKAGES=checked
export DALMIX_QT_BUILD_COMMAND=$work/build

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}


# A run with its own name; its pid is left in `started`.
start() {
    NAME=$1 DALMIX_CACHE_DIR=$work/$2 bash "$build_script" >"$work/$1.out" 2>"$work/$1.err" &
    started=$!
}

# Waits on the lock: a flock of its own is running.
waiting_for_the_lock() {
    local stat comm ppid
    for stat in /proc/[0-9]*/stat; do
        read -r _ comm _ ppid _ 2>/dev/null <"$stat" || continue
        [[ $ppid == "$1" && $comm == "(flock)" ]] && return 0
    done
    return 1
}

# The kit in the cache's place, if any.
kit_in() {
    find "$work/$1" -mindepth 1 -maxdepth 1 -type d -name 'qt-*' 2>/dev/null
}

run_with_one_killed() {
    local first second prefix
    start first killed
    first=$started
    wait_for 30 test -e "$work/first.building" || fail "the first build did not start"
    [[ -z $(kit_in killed) ]] || fail "a kit is in place while it is being built"
    touch "$work/second.go"
    start second killed
    second=$started
    wait_for 30 waiting_for_the_lock "$second" ||
        fail "the second build did not wait for the first: $(cat "$work/second.err")"
    [[ -d $(cat "$work/first.building") ]] || fail "the second build removed the first one's work"
    kill -KILL "$first"
    wait "$first"
    wait "$second" || fail "the second build failed: $(cat "$work/second.err")"
    prefix=$(tail -n 1 "$work/second.out")
    [[ $prefix == "$(kit_in killed)" ]] || fail "the second build printed $prefix"
    [[ $(cat "$prefix/built-by" 2>/dev/null) == second && -f $prefix/.complete ]] ||
        fail "the kit in place is not the second build's whole kit"
    [[ $(cat "$prefix/bin/half" 2>/dev/null) == second ]] ||
        fail "the killed build's files are in the kit"
    [[ ! -e $(cat "$work/first.building") ]] || fail "the killed build's work is left"
}

run_after_one_that_ends() {
    local first second prefix
    start third ended
    first=$started
    touch "$work/fourth.go" # should it build after all, it does not hang
    wait_for 30 test -e "$work/third.building" || fail "the third build did not start"
    start fourth ended
    second=$started
    wait_for 30 waiting_for_the_lock "$second" || fail "the fourth build did not wait for the third"
    touch "$work/third.go"
    wait "$first" || fail "the third build failed: $(cat "$work/third.err")"
    wait "$second" || fail "the fourth run failed: $(cat "$work/fourth.err")"
    prefix=$(tail -n 1 "$work/fourth.out")
    [[ $prefix == "$(tail -n 1 "$work/third.out")" ]] || fail "the fourth run printed $prefix"
    [[ $(cat "$prefix/built-by" 2>/dev/null) == third ]] || fail "the third build's kit was replaced"
    [[ ! -e $work/fourth.building ]] || fail "the fourth run built again"
}

run_with_one_killed
run_after_one_that_ends
[[ $failed -eq 0 ]] && echo "PASS"
exit $failed
