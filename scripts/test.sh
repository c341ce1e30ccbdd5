#!/usr/bin/env bash
# Builds Kestrane in Debug with AddressSanitizer and UndefinedBehaviorSanitizer,
# builds the fuzz targets with clang and runs each for a few seconds, then runs
# every test. Any sanitizer report, compiler warning, unformatted file or fuzz
# finding makes the run fail.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The naming check parses only the sources changed since the main branch
# (every source costs about a fifth of a clean build; scripts/check-format.sh
# run by itself checks them all).
naming_base=$(git merge-base HEAD origin/main 2>/dev/null || git merge-base HEAD main 2>/dev/null || true)
KX_NAMING_SINCE=$naming_base scripts/check-format.sh

build=build/test
jobs=$(nproc)
# Line tables (-g1) are all a sanitizer report needs for its file:line
# stacks; full debug information makes the test objects a fifth slower to
# compile and larger to link.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DKESTRANE_SANITIZE=ON \
      -DKESTRANE_BUILD_TESTS=ON -DKESTRANE_WERROR=ON
cmake --build "$build" -j "$jobs"

# The fuzz targets, built with clang in a build folder of their own and each
# run for a few seconds from its seeds, so that they keep building and running;
# before the tests, so that the test summary is the last thing printed. A few
# seconds of fuzzing need no optimiser: unoptimised, with line tables only,
# the build is about a fifth cheaper (scripts/fuzz.sh builds for long runs).
fuzz_build=build/fuzz-ci
cmake -S . -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -gline-tables-only -DNDEBUG" \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DKESTRANE_BUILD_FUZZERS=ON -DKESTRANE_SANITIZE=ON -DKESTRANE_BUILD_TESTS=OFF
fuzz_targets=()
for source in fuzz/fuzz_*.cpp; do fuzz_targets+=("$(basename "$source" .cpp)"); done
cmake --build "$fuzz_build" -j "$jobs" --target "${fuzz_targets[@]}"
for target in "${fuzz_targets[@]}"; do
  log="$fuzz_build/$target.log"
  if ! KX_FUZZ_BUILD="$fuzz_build" scripts/fuzz.sh "$target" 5 > "$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz target $target failed (whole output in $log)" >&2
    exit 1
  fi
  echo "fuzz target $target: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second\(s\)' "$log" || echo 'ran')"
done

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs"

