#!/usr/bin/env bash
# Builds Kestrane in Debug with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test. Any sanitizer report, compiler warning or unformatted
# file makes the run fail.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh

build=build/test
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTRANE_SANITIZE=ON \
      -DKESTRANE_BUILD_TESTS=ON -DKESTRANE_WERROR=ON
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs"
