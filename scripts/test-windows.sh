#!/bin/bash
# The Windows stage: Qt for Windows from the cache (built when missing, or DALMIX_QT_WINDOWS),
# the program and its tests cross-compiled into build-windows/, every test run under wine,
# then the whole suite again under a Polish locale (ANSI code page 1250), then the Release
# package (scripts/package-windows.sh) under the package test. Ends with one line:
# "N passed, N failed".
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${DALMIX_WINDOWS_BUILD_DIR:-$root/build-windows}
# shellcheck source=common.sh
source "$root/scripts/common.sh"

install_windows_packages
qt=$(bash "$root/scripts/build-qt-windows.sh" | tail -n 1)
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DDALMIX_QT_WINDOWS="$qt" \
    -DDALMIX_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$build_dir" -j "$jobs"

passed=0
failed=0
run_suite() {
    local name=$1 lang=$2 log
    log=$build_dir/wine-tests-$name.log
    echo "== Windows tests under wine, $name ($lang)"
    if (cd "$build_dir" && DALMIX_WINE_LANG=$lang ctest --output-on-failure --no-tests=error \
        -j "$jobs" 2>&1 | tee "$log"); then
        :
    fi
    local total failures
    total=$(sed -n 's/.*tests passed, [0-9]* tests failed out of \([0-9]*\)$/\1/p' "$log" | tail -n 1)
    failures=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of [0-9]*$/\1/p' "$log" | tail -n 1)
    if [[ -z $total ]]; then
        total=1 failures=1 # no summary: ctest itself failed
    fi
    passed=$((passed + total - failures))
    failed=$((failed + failures))
}
run_suite default en_US.UTF-8
run_suite polish pl_PL.UTF-8

# The package users get, from a Release build: its zip unpacked and its installer run by the
# same wine test that checked this build's own package above.
echo "== The Windows package (Release)"
started=$SECONDS
if package=$(DALMIX_QT_WINDOWS=$qt bash "$root/scripts/package-windows.sh" | tail -n 2) &&
    unpacked=$build_dir/package-release-test && rm -rf "$unpacked" && mkdir -p "$unpacked" &&
    (cd "$unpacked" && cmake -E tar xf "$(head -n 1 <<<"$package")") &&
    (cd "$build_dir" && DALMIX_QT_WINDOWS=$qt DALMIX_WINE_DISPLAY=1 \
        DALMIX_PACKAGE_UNPACKED="Z:$unpacked/dalmix3" \
        DALMIX_PACKAGE_INSTALLER="Z:$(tail -n 1 <<<"$package")" \
        bash "$root/tests/run-wine.sh" "$build_dir/tests/tst_app_package.exe"); then
    passed=$((passed + 1))
else
    failed=$((failed + 1))
fi
echo "Packaging and its test took $((SECONDS - started)) s"

echo "Windows: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
