#!/bin/bash
# Starts with a profile named, this tree against an earlier commit, in pairs (A B A B): the
# editor's first frame with the profile (bench_start), less the 240 ms that the load's progress
# overlay takes by design (175 ms of fade-in, 13 progress reports of 5 ms each).
#
#   bench/startpair.sh [COMMIT [PAIRS]]     default: HEAD~1, 20 pairs
#
# Builds bench_start in Release for both trees below a new temporary folder (with ccache when
# there is one), on the X display in DISPLAY or on an Xvfb of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
commit=${1:-HEAD~1}
pairs=${2:-20}
pausesMs=240
work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The earlier tree, with this tree's bench program in it.
mkdir -p "$work/old"
git -C "$root" archive "$commit" | tar -x -C "$work/old"
cp "$root/bench/startbench.cpp" "$root/bench/everypartprofile.h" "$work/old/bench/"
# This tree's target, before the part that needs the benchmark library, which may end the
# file early.
if ! grep -q bench_start "$work/old/bench/CMakeLists.txt"; then
    TARGET=$(grep -A1 '^add_executable(bench_start' "$root/bench/CMakeLists.txt") awk '
        /^find_package\(benchmark/ && !done { print ENVIRON["TARGET"]; done = 1 }
        { print }
        END { if (!done) print ENVIRON["TARGET"] }' \
        "$work/old/bench/CMakeLists.txt" >"$work/CMakeLists.txt"
    mv "$work/CMakeLists.txt" "$work/old/bench/CMakeLists.txt"
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
build() { # source, build folder
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDALMIX_TESTS=OFF \
        -DDALMIX_BENCH=ON "${launcher[@]}" >"$2.log" 2>&1
    cmake --build "$2" --target bench_start >>"$2.log" 2>&1 || { tail -20 "$2.log"; exit 1; }
}
echo "building $commit and this tree..."
build "$work/old" "$work/old-build"
build "$root" "$work/new-build"

if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=:$((90 + RANDOM % 100))
    Xvfb "$DISPLAY" -screen 0 1920x1080x24 >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
fi

one() { # build folder -> editor ms
    (cd "$1" && ./bench/bench_start 2>/dev/null) | awk '{ print $4 }'
}
old=()
new=()
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
one "$work/old-build" >/dev/null
one "$work/new-build" >/dev/null
for ((i = 0; i < pairs; ++i)); do
    old+=("$(one "$work/old-build")")
    new+=("$(one "$work/new-build")")
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
paste <(printf '%s\n' "${old[@]}") <(printf '%s\n' "${new[@]}") | awk -v p="$pausesMs" '
    function median(a, n,   i, j, t) {
        for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    { ++n; o[n] = $1 - p; w[n] = $2 - p; r[n] = ($2 - p) / ($1 - p) }
    END {
        printf "editor frame less %d ms: earlier %.1f ms, now %.1f ms (medians of %d pairs)\n", p, median(o, n), median(w, n), n
        printf "now / earlier: median %.2f\n", median(r, n)
    }'
