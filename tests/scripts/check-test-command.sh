#!/bin/bash
# Checks that the ctest step of the test command fails on a failing test and
# on a run with no test at all, and passes on a passing one.
set -u
ctest_step=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

run_case() { # name, cmake body, expected (0 pass / 1 fail)
    mkdir -p "$work/$1"
    printf 'cmake_minimum_required(VERSION 3.16)\nproject(p NONE)\nenable_testing()\n%s\n' \
        "$2" > "$work/$1/CMakeLists.txt"
    cmake -S "$work/$1" -B "$work/$1/build" > /dev/null || return 1
    bash "$ctest_step" "$work/$1/build" > "$work/$1/log" 2>&1
    local status=$?
    if { [ "$3" = 0 ] && [ $status -ne 0 ]; } || { [ "$3" = 1 ] && [ $status -eq 0 ]; }; then
        echo "case $1: ctest step exited $status"; cat "$work/$1/log"; return 1
    fi
}

failed=0
run_case passing 'add_test(NAME ok COMMAND true)' 0 || failed=1
run_case failing 'add_test(NAME ok COMMAND true)
add_test(NAME broken COMMAND false)' 1 || failed=1
run_case empty '' 1 || failed=1
exit $failed
