#!/usr/bin/env bash
# Usage: bench/run_organise.sh [CORPUS_DIR=/tmp/glyvant-font-corpus] [N=2000] [BUILD_DIR=build-release]
#
# The collections' and the filter's figures, each against another tool on the
# same files, with a warm page cache, runs of the two tools interleaved; prints
# the median wall and CPU times and the ratio against each goal:
#   1. `glyvant list --filter codepage=1251` on the corpus installed as the
#      user's fonts, against `fc-list :lang=ru` (CPU; goal <= 3x);
#   2. `glyvant collection load` of the corpus until fc-list lists every file,
#      against a conf.d <dir> snippet for the same files, both with a cold
#      fontconfig cache for the corpus (wall; goal <= 1.5x);
#   3. `glyvant scan --filter copyright=...` (every file read in full) against
#      `otfinfo -i` on the same files (wall; goal: glyvant >= 3x faster);
#   4. `glyvant collection show` of a 10,000-member collection from a warm
#      font information cache (CPU < 1 s, peak memory < 100 MB).
# GLYVANT_BENCH_RUNS sets the runs per figure (default 5); GLYVANT_BENCH_ONLY
# the figures to measure (default "1 2 3 4").
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
corpus=${1:-/tmp/glyvant-font-corpus}
count=${2:-2000}
build=${3:-build-release}
[[ $build = /* ]] || build="$root/$build"
runs=${GLYVANT_BENCH_RUNS:-5}
only=" ${GLYVANT_BENCH_ONLY:-1 2 3 4} "
want() { [[ $only == *" $1 "* ]]; }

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
echo "corpus: $files files in $corpus; load: $(cut -d' ' -f1-3 /proc/loadavg)"
cat "${relative[@]/#/$corpus/}" >/dev/null # warm page cache

now() { date +%s%N; }

# Runs a command; prints "wall_ms cpu_ms peak_kb".
measure() {
  local out start end
  out=$(mktemp)
  start=$(now)
  /usr/bin/time -f '%U %S %M' -o "$out" "$@" >/dev/null 2>&1 || true
  end=$(now)
  read -r user sys peak <"$out"
  rm -f "$out"
  python3 -c "print($(( (end - start) / 1000000 )), round(($user + $sys) * 1000), $peak)"
}

# A scratch world: HOME, the XDG folders and a fontconfig cache folder of
# its own ahead of the system's, so the corpus is cold for fontconfig.
fresh() {
  local scratch
  scratch=$(mktemp -d /tmp/glyvant-organise-bench-XXXXXX)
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

# Prints the medians of the columns of "a b c" lines.
medians() {
  python3 -c '
import statistics, sys
rows = [list(map(float, line.split())) for line in sys.stdin if line.strip()]
print(" ".join(f"{statistics.median(column):.0f}" for column in zip(*rows)))'
}

ratio() { python3 -c "print(f'{$1 / $2:.2f}')"; }

# 1. The installed list with a code-page filter.
one_list() {
  local scratch
  scratch=$(fresh)
  (
    enter "$scratch"
    mkdir -p "$XDG_DATA_HOME"
    mv "$scratch/corpus" "$XDG_DATA_HOME/fonts"
    fc-cache "$XDG_DATA_HOME/fonts" >/dev/null 2>&1
    "$glyvant" list --filter codepage=1251 >/dev/null 2>&1 # fills the font information cache
    # Twenty calls a measure: one call is close to the clock's 10 ms step.
    for run in $(seq "$runs"); do
      echo "glyvant $(measure sh -c "for i in \$(seq 20); do '$glyvant' list --filter codepage=1251; done")"
      echo "fc-list $(measure sh -c 'for i in $(seq 20); do fc-list :lang=ru; done')"
    done
    echo "listed: glyvant $("$glyvant" list --filter codepage=1251 2>/dev/null | wc -l)," \
      "fc-list $(fc-list :lang=ru | wc -l)" >&2
  )
  rm -rf "$scratch"
}

if want 1; then
echo
echo "1. installed list, codepage=1251, against fc-list :lang=ru"
lines=$(one_list)
g=$(grep '^glyvant' <<<"$lines" | cut -d' ' -f2- | medians)
f=$(grep '^fc-list' <<<"$lines" | cut -d' ' -f2- | medians)
read -r gw gc gm <<<"$g"
read -r fw fc fm <<<"$f"
echo "median of 20 calls: glyvant wall ${gw} ms, CPU ${gc} ms; fc-list wall ${fw} ms, CPU ${fc} ms"
echo "CPU glyvant / fc-list = $(ratio "$gc" "$fc")  (goal <= 3)"
fi

# 2. Loading a collection of the corpus until fontconfig lists it.
listed_under() {
  fc-list --format '%{file}\n' | grep -c "^$1/" || true
}

conf_d_route() {
  local scratch start end n
  scratch=$(fresh)
  (
    enter "$scratch"
    start=$(now)
    cat >"$XDG_CONFIG_HOME/fontconfig/conf.d/50-bench.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><dir>$scratch/corpus</dir></fontconfig>
EOF
    n=$(listed_under "$scratch/corpus")
    end=$(now)
    [ "$n" -eq "$files" ] || echo "conf.d route listed $n of $files files" >&2
    echo $(((end - start) / 1000000))
  )
  rm -rf "$scratch"
}

collection_route() {
  local scratch start end n
  scratch=$(fresh)
  (
    enter "$scratch"
    "$glyvant" collection create Bench >/dev/null
    "$glyvant" collection add Bench "$scratch/corpus" -r >/dev/null
    start=$(now)
    "$glyvant" collection load Bench >/dev/null
    n=$(listed_under "$XDG_RUNTIME_DIR/glyvant/fonts")
    end=$(now)
    [ "$n" -eq "$files" ] || echo "collection route listed $n of $files files" >&2
    echo $(((end - start) / 1000000))
  )
  rm -rf "$scratch"
}

if want 2; then
echo
echo "2. collection load until fc-list lists every font, against a conf.d <dir> snippet"
conf_times=()
load_times=()
for run in $(seq "$runs"); do
  c=$(conf_d_route)
  l=$(collection_route)
  conf_times+=("$c")
  load_times+=("$l")
  echo "run $run: conf.d ${c} ms, collection load ${l} ms"
done
c=$(printf '%s\n' "${conf_times[@]}" | medians)
l=$(printf '%s\n' "${load_times[@]}" | medians)
echo "median: conf.d ${c} ms, collection load ${l} ms; collection load / conf.d = $(ratio "$l" "$c")  (goal <= 1.5)"
fi

# 3. A text filter: every file read in full.
if want 3; then
echo
echo "3. scan --filter copyright=google (full reads), against otfinfo -i"
scratch=$(fresh)
(
  enter "$scratch"
  "$glyvant" scan "$corpus" -r >/dev/null 2>&1 # the cache as a user's would be
  for run in $(seq "$runs"); do
    echo "glyvant $(measure "$glyvant" scan "$corpus" -r --filter copyright=google)"
    echo "otfinfo $(measure sh -c "cd '$corpus' && find . -type f ! -name '.*' -print0 | xargs -0 otfinfo -i")"
  done
) >"$scratch/times"
g=$(grep '^glyvant' "$scratch/times" | cut -d' ' -f2- | medians)
o=$(grep '^otfinfo' "$scratch/times" | cut -d' ' -f2- | medians)
rm -rf "$scratch"
read -r gw gc gm <<<"$g"
read -r ow oc om <<<"$o"
echo "median: glyvant wall ${gw} ms, CPU ${gc} ms; otfinfo wall ${ow} ms, CPU ${oc} ms"
echo "otfinfo / glyvant wall = $(ratio "$ow" "$gw")  (goal >= 3)"
fi

# 4. A collection of 10,000 members (the corpus five times over, under
# five hard-linked copies) shown from a warm cache.
if want 4; then
echo
echo "4. collection show of 10,000 members from the cache"
scratch=$(fresh)
(
  enter "$scratch"
  for copy in 2 3 4 5; do cp -al "$scratch/corpus" "$scratch/corpus$copy"; done
  "$glyvant" collection create Big >/dev/null
  "$glyvant" collection add Big "$scratch"/corpus* -r >/dev/null
  echo "members: $("$glyvant" collection list | cut -f2)" >&2
  "$glyvant" collection show Big >/dev/null 2>&1 # fills the cache
  for run in $(seq "$runs"); do
    echo "show $(measure "$glyvant" collection show Big)"
  done
) >"$scratch/times"
s=$(cut -d' ' -f2- "$scratch/times" | medians)
rm -rf "$scratch"
read -r sw sc sm <<<"$s"
echo "median: wall ${sw} ms, CPU ${sc} ms (goal < 1000), peak memory $((sm / 1024)) MB (goal < 100)"
fi
