#!/bin/bash
# Installs what is missing, builds with AddressSanitizer and UBSan, runs every test, and
# builds and checks the Debian package.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${DALMIX_TEST_BUILD_DIR:-$root/build-test}
# shellcheck source=common.sh
source "$root/scripts/common.sh"

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDALMIX_SANITIZE=ON
cmake --build "$build_dir" -j "$jobs"
# A brief fuzzing pass keeps the fuzz targets building; the test summary comes last.
bash "$root/scripts/fuzz.sh" --brief
# The Debian package, built from a Release build and checked as a packager and a user meet it.
# Whatever it finds, the suite still runs; the run fails afterwards.
package_status=0
package=$(bash "$root/scripts/package-linux.sh" | tail -n 1) || package_status=$?
[[ $package_status -ne 0 ]] || bash "$root/tests/package/check-deb.sh" "$package" || package_status=$?
suite_status=0
bash "$root/scripts/ctest.sh" "$build_dir" || suite_status=$?
[[ $package_status -eq 0 ]] || echo "The Debian package failed its build or its checks" >&2
[[ $package_status -eq 0 && $suite_status -eq 0 ]]
