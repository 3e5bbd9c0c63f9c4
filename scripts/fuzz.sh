#!/bin/bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in a build folder of their own, writes
# their seed corpora from the program's own files, and runs each target for a bounded time.
#
#   scripts/fuzz.sh                   every target 60 s
#   scripts/fuzz.sh --brief           every target a few seconds (CI: they keep building)
#   scripts/fuzz.sh --time 3600 protocolload
#   scripts/fuzz.sh --jobs 8 ...      that many fuzzing processes per target
#   scripts/fuzz.sh --coverage        no fuzzing: line coverage of the kept corpora
#
# The corpus each target grows is kept in <build>/fuzz-corpus/<target>, so a later run goes
# on from there; a crash or hang leaves its input in <build>/fuzz-artifacts. Exits 1 when a
# target found one.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${DALMIX_FUZZ_BUILD_DIR:-$root/build-fuzz}
all_targets=(protocolload protocolsave recoveryload recentconnections chartable settings lockfile)
# Targets that read the same inputs as another share its dictionary.
declare -A dictionary_of=([protocolsave]=protocolload [recoveryload]=protocolload)

seconds=60
jobs=1
coverage=0
targets=()
while [[ $# -gt 0 ]]; do
    case $1 in
        --brief) seconds=5 ;;
        --time) seconds=$2; shift ;;
        --jobs) jobs=$2; shift ;;
        --coverage) coverage=1 ;;
        -h|--help) sed -n '2,14p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
        -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
        *) targets+=("$1") ;;
    esac
    shift
done
[[ ${#targets[@]} -gt 0 ]] || targets=("${all_targets[@]}")
for target in "${targets[@]}"; do
    [[ " ${all_targets[*]} " == *" $target "* ]] || {
        echo "fuzz.sh: no target $target (${all_targets[*]})" >&2; exit 2; }
done

compiler=$(command -v clang++ || true)
if [[ -z $compiler ]]; then
    echo "fuzz.sh: clang++ is missing; run scripts/install-deps.sh" >&2
    exit 1
fi

# build <folder> [cmake options...]: configures and builds the targets and the seed maker.
build() {
    local dir=$1
    shift
    mkdir -p "$dir"
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER="$compiler" -DDALMIX_FUZZ=ON -DDALMIX_SANITIZE=ON \
        -DDALMIX_TESTS=OFF -DDALMIX_BENCH=OFF "$@" > "$dir/configure.log" 2>&1 || {
        cat "$dir/configure.log" >&2; exit 1; }
    cmake --build "$dir" --target fuzzers
}

corpus_root=$build_dir/fuzz-corpus
seeds=$corpus_root/seeds
artifacts=$build_dir/fuzz-artifacts
logs=$build_dir/fuzz-logs

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
# The loaders say why they refuse an input; a fuzzer feeds them refusals all day.
export QT_LOGGING_RULES=${QT_LOGGING_RULES:-dalmix.*=false}

# llvm-cov and llvm-profdata, plain or with clang's version suffix.
llvm_tool() {
    local tool
    tool=$(command -v "$1" || command -v "$1-14" || true)
    [[ -n $tool ]] || { echo "fuzz.sh: $1 is missing (Debian package llvm)" >&2; exit 1; }
    echo "$tool"
}

if [[ $coverage -eq 1 ]]; then
    profdata=$(llvm_tool llvm-profdata)
    cov=$(llvm_tool llvm-cov)
    coverage_dir=$build_dir-coverage
    build "$coverage_dir" -DDALMIX_FUZZ_COVERAGE=ON
    profiles=$coverage_dir/profiles
    rm -rf "$profiles" "$coverage_dir/seeds"
    mkdir -p "$profiles"
    LLVM_PROFILE_FILE=$profiles/seeds.profraw "$coverage_dir/fuzz/fuzz_makeseeds" \
        "$coverage_dir/seeds"
    objects=()
    for target in "${targets[@]}"; do
        mkdir -p "$corpus_root/$target"
        LLVM_PROFILE_FILE=$profiles/$target.profraw "$coverage_dir/fuzz/fuzz_$target" \
            -runs=0 "$corpus_root/$target" "$coverage_dir/seeds/$target" \
            > "$coverage_dir/$target.replay.log" 2>&1
        objects+=(-object "$coverage_dir/fuzz/fuzz_$target")
    done
    rm -f "$profiles/seeds.profraw"    # the seed maker's own reach is no fuzzing result
    "$profdata" merge -sparse "$profiles"/*.profraw -o "$profiles/merged.profdata"
    # The first binary goes without its -object.
    "$cov" report "${objects[@]:1}" -instr-profile="$profiles/merged.profdata" \
        "$root/src/model" "$root/src/communication/recentconnections.cpp" \
        "$root/src/communication/connectiondata.cpp" \
        "$root/src/communication/networkcarddata.cpp" \
        "$root/src/platform/inisettingsformat.cpp"
    exit 0
fi

build "$build_dir"
rm -rf "$seeds"
mkdir -p "$seeds" "$artifacts" "$logs"
"$build_dir/fuzz/fuzz_makeseeds" "$seeds"

failed=0
summary=()
for target in "${targets[@]}"; do
    work=$corpus_root/$target
    mkdir -p "$work"
    log=$logs/$target.log
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536
             -print_final_stats=1 -artifact_prefix="$artifacts/$target-")
    dictionary=$root/fuzz/${dictionary_of[$target]:-$target}.dict
    [[ -f $dictionary ]] && options+=(-dict="$dictionary")
    [[ $jobs -gt 1 ]] && options+=(-fork="$jobs" -ignore_crashes=0)
    echo "== fuzz_$target for ${seconds} s"
    status=0
    "$build_dir/fuzz/fuzz_$target" "${options[@]}" "$work" "$seeds/$target" > "$log" 2>&1 \
        || status=$?
    last=$(grep -E '^#[0-9]+.*cov: [0-9]+' "$log" | tail -1 || true)
    stats=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' <<< "$last" || true)
    runs=$(grep -oE '^#[0-9]+' <<< "$last" | tr -d '#' || true)
    if [[ $status -eq 0 ]]; then
        verdict=clean
    else
        verdict="FOUND A FAULT (exit $status), see $log"
        failed=1
        grep -E 'ERROR:|invariant broken|SUMMARY:|Test unit written' "$log" | head -8 >&2 || true
    fi
    summary+=("fuzz_$target: ${seconds} s, ${runs:-?} runs, ${stats:-no coverage line}, $verdict")
done

echo "== fuzzing summary"
printf '%s\n' "${summary[@]}"
exit $failed
