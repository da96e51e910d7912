#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Glyvant with its tests and runs
# the whole suite. Tests point HOME and the XDG folders at temporary folders.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
build="${GLYVANT_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLYVANT_TESTS=ON "$@"
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
