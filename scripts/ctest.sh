#!/bin/bash
# Runs every test of a build folder; fails when a test fails or when none ran.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$1
# shellcheck source=common.sh
source "$root/scripts/common.sh"
cd "$build_dir"
ctest --output-on-failure --no-tests=error -j "$jobs"
