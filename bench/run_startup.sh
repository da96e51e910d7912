#!/usr/bin/env bash
# Usage: bench/run_startup.sh [BUILD_DIR=build-release-ui]
#
# Time from starting `glyvant` to its main window being shown, with every
# font the system offers in the installed list (goal: under 1.5 s). The
# window quits as soon as it is shown (--quit-after-show). Runs under a
# virtual X server, with HOME and the XDG folders pointed at a scratch
# folder: the first, untimed run fills the font information cache and the
# settings; the timed runs are ordinary later starts. fontconfig still sees
# the system's fonts.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/${1:-build-release-ui}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLYVANT_TESTS=OFF -DGLYVANT_BENCH=OFF \
  -DGLYVANT_FUZZ=OFF -DGLYVANT_SANITIZE=OFF >/dev/null
cmake --build "$build" --target glyvant -j2 >/dev/null
glyvant="$build/src/glyvant"

scratch=$(mktemp -d /tmp/glyvant-startup-bench-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
  XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

echo "installed faces fontconfig lists: $(fc-list | wc -l)"
echo "rows of the installed list: $("$glyvant" list | wc -l)"

# One X server for every run, so only the program is timed.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$scratch"' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do
  xdpyinfo >/dev/null 2>&1 && break
  [ -S "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done

"$glyvant" --quit-after-show # first start: the cache and the settings are made

if command -v hyperfine >/dev/null; then
  hyperfine --warmup 2 --runs 10 "$glyvant --quit-after-show"
else
  for run in 1 2 3; do
    /usr/bin/time -f "run $run: %e s, %M KB" "$glyvant" --quit-after-show
  done
fi
