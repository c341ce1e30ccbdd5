#!/usr/bin/env bash
# Builds one libFuzzer target with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer and runs it for a number of seconds.
#
#   scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options...]
#   scripts/fuzz.sh fuzz_tagged_values 600
#
# TARGET is the name of a fuzz/fuzz_<name>.cpp file without extension. The
# seed inputs of fuzz/corpus/<name>/ are copied into a working corpus in the
# build folder, so the committed seeds stay small; inputs that crash land in
# <build>/artifacts/<name>/. The build folder is build/fuzz unless
# KX_FUZZ_BUILD names another. Installs clang with apt-get when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ]; then
  echo "usage: $0 TARGET [SECONDS] [libFuzzer options...]" >&2
  exit 2
fi
target=$1
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))
name=${target#fuzz_}
if [ ! -f "fuzz/fuzz_${name}.cpp" ]; then
  echo "$0: no fuzz target fuzz/fuzz_${name}.cpp" >&2
  exit 2
fi

# clang and its runtime libraries (libFuzzer, the sanitizers).
fuzzer_runtime_present() {
  local resource
  resource=$(clang++ -print-resource-dir 2>/dev/null) || return 1
  compgen -G "${resource}/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null ||
    compgen -G "${resource}/lib/x86_64-unknown-linux-gnu/libclang_rt.fuzzer.a" >/dev/null
}
if ! command -v clang++ >/dev/null || ! fuzzer_runtime_present; then
  echo "Installing clang and its runtime libraries"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang libclang-rt-dev ||
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang-14 libclang-rt-14-dev
fi
scripts/install-deps.sh

build=${KX_FUZZ_BUILD:-build/fuzz}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DKESTRANE_BUILD_FUZZERS=ON -DKESTRANE_SANITIZE=ON -DKESTRANE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target "fuzz_${name}"

corpus="$build/corpus/${name}"
artifacts="$build/artifacts/${name}"
mkdir -p "$corpus" "$artifacts"
if [ -d "fuzz/corpus/${name}" ]; then
  cp -n "fuzz/corpus/${name}"/* "$corpus"/ 2>/dev/null || true
fi

# Options of single targets, before the caller's own. The RTF reader must
# stay linear on descriptions of a megabyte: such inputs are let in, and one
# that takes longer than a few seconds counts as a fault.
target_options=()
case "$name" in
  rtf) target_options=(-max_len=1048576 -timeout=10) ;;
esac

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp"
exec "$build/bin/fuzz_${name}" -max_total_time="$seconds" -print_final_stats=1 \
     -rss_limit_mb=2048 -malloc_limit_mb=256 -artifact_prefix="$artifacts/" \
     ${target_options[@]+"${target_options[@]}"} "$@" "$corpus"
