#!/bin/bash
# Runs every test of a build folder; fails when a test fails or when none ran.
set -euo pipefail
build_dir=$1
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
cd "$build_dir"
ctest --output-on-failure --no-tests=error -j "$jobs"
