#!/usr/bin/env bash
# Usage: bench/run_load.sh [CORPUS_DIR=/tmp/glyvant-font-corpus] [N=2000] [BUILD_DIR=build-release-ui]
#
# Time until another program's fontconfig lists every font of the corpus
# (fc-list), by two routes on the same files:
#   conf.d:  a snippet in conf.d naming the corpus folder with <dir>, then fc-list
#   glyvant: `glyvant load FILE...` (the session font table), then fc-list
# and prints glyvant / conf.d (goal <= 1.5).
#
# Every run starts from a cold fontconfig cache for the corpus: HOME and the
# XDG folders point into a fresh scratch folder, the corpus is hard-linked
# there under a new path, and fontconfig writes its caches into the scratch
# folder only (a FONTCONFIG_FILE that puts a scratch cache folder ahead of
# the system's). The system fonts' caches stay warm for both routes. The
# page cache is warm: every file is read once before the runs.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
corpus=${1:-/tmp/glyvant-font-corpus}
count=${2:-2000}
build=${3:-build-release-ui}
[[ $build = /* ]] || build="$root/$build"
runs=${GLYVANT_BENCH_RUNS:-5}

# GLYVANT_BENCH_NO_BUILD=1 times the program already built in BUILD_DIR.
if [ -z "${GLYVANT_BENCH_NO_BUILD:-}" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLYVANT_TESTS=OFF -DGLYVANT_BENCH=OFF \
    -DGLYVANT_FUZZ=OFF -DGLYVANT_SANITIZE=OFF >/dev/null
  cmake --build "$build" --target glyvant -j2 >/dev/null
fi
glyvant="$build/src/glyvant"

"$here/make_corpus.sh" "$corpus" "$count"
corpus=$(cd "$corpus" && pwd)
mapfile -t relative < <(cd "$corpus" && find . -type f ! -name '.*' -print | LC_ALL=C sort)
files=${#relative[@]}
echo "corpus: $files files in $corpus"
cat "${relative[@]/#/$corpus/}" >/dev/null # warm page cache

now() { date +%s%N; }

# Sets up a fresh scratch world and echoes its folder.
fresh() {
  local scratch
  scratch=$(mktemp -d /tmp/glyvant-load-bench-XXXXXX)
  mkdir -p "$scratch/home" "$scratch/data" "$scratch/config/fontconfig/conf.d" "$scratch/cache" \
    "$scratch/runtime" "$scratch/fc-cache"
  chmod 700 "$scratch/runtime"
  cat >"$scratch/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$scratch/fc-cache</cachedir>
  <include>/etc/fonts/fonts.conf</include>
</fontconfig>
EOF
  cp -al "$corpus" "$scratch/corpus" 2>/dev/null || cp -r "$corpus" "$scratch/corpus"
  echo "$scratch"
}

enter() {
  local scratch=$1
  export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
    XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" FONTCONFIG_FILE="$scratch/fonts.conf"
}

listed_under() {
  fc-list --format '%{file}\n' | grep -c "^$1/" || true
}

conf_d_route() {
  local scratch start end n
  scratch=$(fresh)
  enter "$scratch"
  start=$(now)
  cat >"$XDG_CONFIG_HOME/fontconfig/conf.d/50-bench.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><dir>$scratch/corpus</dir></fontconfig>
EOF
  n=$(listed_under "$scratch/corpus")
  end=$(now)
  rm -rf "$scratch"
  [ "$n" -eq "$files" ] || { echo "conf.d route listed $n of $files files" >&2; exit 1; }
  echo $(((end - start) / 1000000))
}

glyvant_route() {
  local scratch start end n
  scratch=$(fresh)
  enter "$scratch"
  local paths=("${relative[@]/#/$scratch/corpus/}")
  start=$(now)
  "$glyvant" load "${paths[@]}" >/dev/null
  n=$(listed_under "$XDG_RUNTIME_DIR/glyvant/fonts")
  end=$(now)
  rm -rf "$scratch"
  [ "$n" -eq "$files" ] || { echo "glyvant route listed $n of $files files" >&2; exit 1; }
  echo $(((end - start) / 1000000))
}

conf_times=()
load_times=()
for run in $(seq "$runs"); do
  c=$(conf_d_route)
  g=$(glyvant_route)
  conf_times+=("$c")
  load_times+=("$g")
  echo "run $run: conf.d ${c} ms, glyvant load ${g} ms"
done

python3 - "${conf_times[*]}" "${load_times[*]}" <<'PY'
import statistics, sys
conf = [int(x) for x in sys.argv[1].split()]
load = [int(x) for x in sys.argv[2].split()]
c, g = statistics.median(conf), statistics.median(load)
ratio = g / c
print(f"\nmedian: conf.d {c:.0f} ms, glyvant load {g:.0f} ms")
print(f"glyvant / conf.d = {ratio:.2f}  (goal <= 1.5: {'met' if ratio <= 1.5 else 'MISSED'})")
PY
