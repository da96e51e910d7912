#!/usr/bin/env bash
# Usage: bench/run_scan_json.sh [CORPUS_DIR=/tmp/glyvant-font-corpus] [N=2000]
#
# What `--json` costs a scan: `glyvant scan DIR -r` against
# `glyvant scan DIR -r --json` of the same corpus in one hyperfine run, first
# answered from the font cache (goal: --json at most 1.3x the plain scan),
# then with an empty cache each time. Prints both times and their ratio.
# Glyvant runs with HOME and the XDG folders pointed at a scratch folder.
# GLYVANT_BIN=path uses that binary instead of building a Release one.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
corpus=${1:-/tmp/glyvant-font-corpus}
count=${2:-2000}

command -v hyperfine >/dev/null || { echo "hyperfine is needed (apt-get install -y hyperfine)" >&2; exit 1; }

if [ -n "${GLYVANT_BIN:-}" ]; then
  glyvant=$GLYVANT_BIN
else
  build="$root/build-engine-release"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLYVANT_TESTS=OFF -DGLYVANT_BENCH=OFF \
    -DGLYVANT_FUZZ=OFF -DGLYVANT_SANITIZE=OFF >/dev/null
  cmake --build "$build" --target glyvant -j2 >/dev/null
  glyvant="$build/src/glyvant"
fi

"$here/make_corpus.sh" "$corpus" "$count"

scratch=$(mktemp -d /tmp/glyvant-scan-json-bench-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
  XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cache_file="$XDG_DATA_HOME/Glyvant/Glyvant.ABS"
empty_cache="rm -f '$cache_file' '$cache_file-wal' '$cache_file-shm'"

# Warm page cache and a filled font cache.
find "$corpus" -type f -exec cat {} + >/dev/null
"$glyvant" scan "$corpus" -r >/dev/null
fonts=$("$glyvant" scan "$corpus" -r | tail -n 1)
json_bytes=$("$glyvant" scan "$corpus" -r --json | wc -c)
plain_bytes=$("$glyvant" scan "$corpus" -r | wc -c)

q=$(printf '%q' "$corpus")
# Both commands of a pair run in one hyperfine call, alternating with the
# machine's load; output goes to /dev/null, so no terminal is timed.
hyperfine --style none -N --output=null --warmup 3 --runs 40 \
  --export-json "$scratch/cached.json" "'$glyvant' scan $q -r" "'$glyvant' scan $q -r --json" >/dev/null 2>&1
hyperfine --style none -N --output=null --warmup 1 --runs 15 --prepare "$empty_cache" \
  --export-json "$scratch/empty.json" "'$glyvant' scan $q -r" "'$glyvant' scan $q -r --json" >/dev/null 2>&1

python3 - "$scratch/cached.json" "$scratch/empty.json" "$fonts" "$plain_bytes" "$json_bytes" "$(uptime)" <<'PY'
import json, sys
def pair(name):
    plain, js = json.load(open(name))["results"]
    return plain, js
fonts, plain_bytes, json_bytes, load = sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), sys.argv[6]
print(f"corpus: {fonts}; output {plain_bytes / 1024:.0f} KiB plain, {json_bytes / 1024:.0f} KiB --json")
print(f"load average while measuring: {load.split('load average:')[-1].strip()}")
print(f"{'':28}{'plain':>18}{'--json':>18}   ratio (mean; min; CPU)")
for label, name, goal in (("from the cache", sys.argv[1], 1.3), ("empty cache", sys.argv[2], None)):
    plain, js = pair(name)
    cpu = lambda r: r["user"] + r["system"]
    cell = lambda r: f"{r['mean'] * 1000:7.1f} ± {r['stddev'] * 1000:4.1f} ms"
    ratio = js["mean"] / plain["mean"]
    verdict = "" if goal is None else f"  (goal <= {goal}x: {'met' if ratio <= goal else 'MISSED'})"
    print(f"  {label:26}{cell(plain):>18}{cell(js):>18}   {ratio:.2f}x; {js['min'] / plain['min']:.2f}x; "
          f"{cpu(js) / cpu(plain):.2f}x{verdict}")
PY
