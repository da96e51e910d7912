#!/usr/bin/env bash
# Usage: bench/run_cache_compact.sh [BUILD_DIR=build] [ROWS=10000]
#
# Times `glyvant cache compact` on a font information cache of ROWS rows
# with as many freed rows beside them, against `sqlite3 FILE VACUUM` on a
# copy of the same file; runs interleaved, medians printed, and the ratio
# glyvant / sqlite3 (goal <= 1.5). The cache is made by `glyvant scan` of
# 2 x ROWS hard links to one font, then half its rows are deleted.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-build}
rows=${2:-10000}
[[ $build = /* ]] || build="$root/$build"
runs=${GLYVANT_BENCH_RUNS:-7}
glyvant="$build/src/glyvant"
font=$(find "$build" -name 'GlyvantTestSans-Regular.ttf' -print -quit)
[ -x "$glyvant" ] && [ -n "$font" ] || { echo "build $build first (glyvant and the test fixtures)" >&2; exit 1; }

scratch=$(mktemp -d /tmp/glyvant-bench-cache.XXXXXX)
trap 'rm -rf -- "$scratch"' EXIT
mkdir -p "$scratch/fonts" "$scratch/home" "$scratch/config" "$scratch/runtime" "$scratch/cache"
chmod 700 "$scratch/runtime"
for ((i = 0; i < 2 * rows; i++)); do ln "$font" "$scratch/fonts/f$i.ttf"; done

run_glyvant() { # DATA_HOME ARGS...
  local data=$1; shift
  HOME="$scratch/home" XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$scratch/config" \
    XDG_RUNTIME_DIR="$scratch/runtime" XDG_CACHE_HOME="$scratch/cache" "$glyvant" "$@"
}

run_glyvant "$scratch/made" scan "$scratch/fonts" >/dev/null
master="$scratch/master.ABS"
cp "$scratch/made/Glyvant/Glyvant.ABS" "$master"
sqlite3 "$master" "PRAGMA wal_checkpoint(TRUNCATE); DELETE FROM Fonts WHERE rowid % 2 = 0;" >/dev/null
sqlite3 "$master" "PRAGMA wal_checkpoint(TRUNCATE);" >/dev/null
echo "cache: $(sqlite3 "$master" 'SELECT count(*) FROM Fonts') rows, $(stat -c %s "$master") bytes"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"

ms() { # prints the wall time of the command in milliseconds
  local start end
  start=$(date +%s%N); "$@" >/dev/null; end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

g=() s=()
for ((r = 0; r < runs; r++)); do
  rm -rf "$scratch/run"; mkdir -p "$scratch/run/Glyvant"
  cp "$master" "$scratch/run/Glyvant/Glyvant.ABS"; cp "$master" "$scratch/copy.ABS"; rm -f "$scratch/copy.ABS-"*
  g+=("$(ms run_glyvant "$scratch/run" cache compact)")
  s+=("$(ms sqlite3 "$scratch/copy.ABS" VACUUM)")
done
after=$(stat -c %s "$scratch/run/Glyvant/Glyvant.ABS")
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
gm=$(median "${g[@]}") sm=$(median "${s[@]}")
echo "glyvant cache compact: ${g[*]} ms (median $gm), file after: $after bytes"
echo "sqlite3 FILE VACUUM:   ${s[*]} ms (median $sm), file after: $(stat -c %s "$scratch/copy.ABS") bytes"
awk -v g="$gm" -v s="$sm" 'BEGIN { printf "ratio glyvant / sqlite3: %.2f (goal <= 1.5)\n", g / s }'
