#!/usr/bin/env bash
# Builds Kestrane in Release and starts the orrery; arguments go to the orrery.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRANE_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)"
exec "$build/bin/orrery" "$@"
