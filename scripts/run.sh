#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Glyvant and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
build="${GLYVANT_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"
exec "$build/src/glyvant" "$@"
