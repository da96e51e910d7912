#!/usr/bin/env bash
# Usage: bench/run_catalogue.sh [CORPUS_DIR=/tmp/glyvant-font-corpus] [N=2000]
#
# Times the catalogue against fontconfig's own tools, in one run, on one
# corpus of N font files with a warm page cache:
#   1. `glyvant scan DIR -r` with an empty font cache   vs `fc-scan DIR`  (goal: >= 5x faster)
#   2. the same scan answered from the cache             vs `fc-scan DIR`  (goal: >= 15x faster)
#   3. `glyvant list` (the installed list)               vs `fc-list`      (ratio; goal: under 1 s)
#   4. peak memory of a scan of 5 x N files               (goal: < 100 MB)
# Each time is the best of several runs (hyperfine when installed, else a
# plain loop taking the best of 3). Glyvant runs with HOME and the XDG folders
# pointed at a scratch folder, so neither the user's cache nor settings are
# touched; fontconfig still sees the system's fonts.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-engine-release"
corpus=${1:-/tmp/glyvant-font-corpus}
count=${2:-2000}
copies=5

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLYVANT_TESTS=OFF -DGLYVANT_BENCH=OFF \
  -DGLYVANT_FUZZ=OFF -DGLYVANT_SANITIZE=OFF >/dev/null
cmake --build "$build" --target glyvant -j2 >/dev/null
glyvant="$build/src/glyvant"

"$here/make_corpus.sh" "$corpus" "$count"

scratch=$(mktemp -d /tmp/glyvant-catalogue-bench-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
  XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cache_file="$XDG_DATA_HOME/Glyvant/Glyvant.ABS"
empty_cache="rm -f '$cache_file' '$cache_file-wal' '$cache_file-shm'"

# The big corpus: numbered folders of hard links (a copy where links fail).
big="$scratch/big"
for i in $(seq 1 "$copies"); do
  mkdir -p "$big/$i"
  cp -al "$corpus/." "$big/$i/" 2>/dev/null || cp -a "$corpus/." "$big/$i/"
done

# Warm cache: every measurement reads from memory, none from the disk.
find "$corpus" -type f -exec cat {} + >/dev/null
fc-list >/dev/null
"$glyvant" list >/dev/null

files=$(find "$corpus" -type f \( -iname '*.ttf' -o -iname '*.otf' -o -iname '*.ttc' -o -iname '*.otc' \) | wc -l)
echo "corpus: $files font files in $corpus; $((files * copies)) in $big"

# measure NAME RUNS PREPARE COMMAND prints "best-wall-seconds mean-cpu-seconds"
# (the CPU time, user + system, only with hyperfine; else "nan"). The CPU time
# is the steadier figure on a busy machine. Commands run without a shell and
# with their output discarded, so that neither a shell's start nor the
# terminal is counted for either tool.
results="$scratch/results"
mkdir -p "$results"
measure() {
  local name=$1 runs=$2 prepare=$3 command=$4
  if command -v hyperfine >/dev/null; then
    hyperfine --style none -N --output=null --warmup 1 --runs "$runs" --prepare "$prepare" \
      --export-json "$results/$name.json" "$command" >/dev/null 2>&1
    python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"][0]; print("%.4f %.4f" % (r["min"], r["user"] + r["system"]))' \
      "$results/$name.json"
  else
    local best="" start end elapsed
    for _ in 1 2 3; do
      bash -c "$prepare"
      start=$(date +%s%N)
      bash -c "$command" >/dev/null 2>&1 </dev/null
      end=$(date +%s%N)
      elapsed=$(( end - start ))
      if [ -z "$best" ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
    done
    python3 -c 'import sys; print("%.4f nan" % (int(sys.argv[1]) / 1e9))' "$best"
  fi
}

q=$(printf '%q' "$corpus")
fc_scan=$(measure fc-scan 10 true "fc-scan $q")
scan_empty=$(measure scan-empty 20 "$empty_cache" "'$glyvant' scan $q -r")
bash -c "$empty_cache"
"$glyvant" scan "$corpus" -r >/dev/null
scan_cached=$(measure scan-cached 50 true "'$glyvant' scan $q -r")
list=$(measure list 20 true "'$glyvant' list")
fc_list=$(measure fc-list 20 true "fc-list")
installed=$("$glyvant" list | tail -n 1)

# Peak memory of the big scan, with an empty cache and then from the cache.
rss() {
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'
}
bash -c "$empty_cache"
rss_empty=$(rss "$glyvant" scan "$big" -r)
rss_cached=$(rss "$glyvant" scan "$big" -r)
big_count=$("$glyvant" scan "$big" -r | tail -n 1)

uptime_text=$(uptime)
python3 - "$fc_scan" "$scan_empty" "$scan_cached" "$list" "$fc_list" "$rss_empty" "$rss_cached" \
  "$installed" "$big_count" "$uptime_text" <<'PY'
import math, sys
pair = lambda text: tuple(float(x) for x in text.split())
fc_scan, empty, cached, glist, fc_list = (pair(a) for a in sys.argv[1:6])
rss_empty, rss_cached = int(sys.argv[6]) / 1024, int(sys.argv[7]) / 1024
installed, big, load = sys.argv[8], sys.argv[9], sys.argv[10].split("load average:")[-1].strip()
verdict = lambda ok: "met" if ok else "MISSED"
cpu = lambda a, b: "n/a" if math.isnan(a[1]) else f"{a[1] / b[1]:.1f}x"
print(f"\nload average while measuring: {load}")
print(f"{'':38}{'best wall':>11}{'mean CPU':>11}   ratio (wall; CPU)")
row = lambda label, t: f"  {label:36}{t[0] * 1000:8.1f} ms{t[1] * 1000:8.1f} ms"
print(row("fc-scan DIR", fc_scan))
print(row("glyvant scan DIR -r, empty cache", empty),
      f"  {fc_scan[0] / empty[0]:.1f}x faster; {cpu(fc_scan, empty)}  (goal >= 5x: {verdict(fc_scan[0] / empty[0] >= 5)})")
print(row("glyvant scan DIR -r, from the cache", cached),
      f"  {fc_scan[0] / cached[0]:.1f}x faster; {cpu(fc_scan, cached)}  (goal >= 15x: {verdict(fc_scan[0] / cached[0] >= 15)})")
print(row("fc-list", fc_list))
print(row(f"glyvant list ({installed})", glist),
      f"  {glist[0] / fc_list[0]:.1f}x fc-list's time  (goal under 1 s: {verdict(glist[0] < 1)})")
print(f"peak memory of a scan of {big}:")
print(f"  empty cache {rss_empty:.1f} MB, from the cache {rss_cached:.1f} MB  (goal < 100 MB: {verdict(max(rss_empty, rss_cached) < 100)})")
PY
