#!/usr/bin/env bash
# Usage: bench/run_fontinfo.sh [CORPUS_DIR=/tmp/glyvant-font-corpus] [N=2000]
# Builds bench_fontinfo (Release) in build-bench, makes the font corpus, warms
# the page cache, runs the three readers in one run and prints the two ratios:
#   quick read / floor parser   (goal <= 1.5)
#   FreeType / quick read       (goal >= 3)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-bench"
corpus=${1:-/tmp/glyvant-font-corpus}
count=${2:-2000}
repetitions=${GLYVANT_BENCH_REPETITIONS:-7}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
  -DGLYVANT_BENCH=ON -DGLYVANT_TESTS=OFF -DGLYVANT_FUZZ=OFF -DGLYVANT_SANITIZE=OFF >/dev/null
cmake --build "$build" --target bench_fontinfo -j2

"$here/make_corpus.sh" "$corpus" "$count"

# Warm cache: every measurement reads from memory, none from the disk.
find "$corpus" -type f \( -iname '*.ttf' -o -iname '*.otf' \) -exec cat {} + >/dev/null

json="$build/bench_fontinfo.json"
GLYVANT_BENCH_CORPUS="$corpus" "$build/bench/bench_fontinfo" \
  --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true \
  --benchmark_out="$json" --benchmark_out_format=json

python3 - "$json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
name = lambda r: r["run_name"].split("/")[0]
def median(field):
    return {name(r): r[field] for r in runs
            if r.get("run_type") == "aggregate" and r.get("aggregate_name") == "median"}
files = int(next(r["files"] for r in runs if name(r) == "BM_QuickRead"))
# Wall time is the figure; CPU time (user + system of the reading thread) is
# shown too because it holds steady when other work shares the machine.
for field, label in (("real_time", "wall"), ("cpu_time", "CPU")):
    m = median(field)
    quick, floor, freetype = m["BM_QuickRead"], m["BM_FloorParser"], m["BM_FreeTypeNames"]
    q, f = quick / floor, freetype / quick
    print(f"\n{label} time, median per pass over {files} files: quick read {quick:.2f} ms, "
          f"floor {floor:.2f} ms, FreeType {freetype:.2f} ms")
    print(f"  quick / floor    = {q:.2f}  (goal <= 1.5: {'met' if q <= 1.5 else 'MISSED'})")
    print(f"  FreeType / quick = {f:.2f}  (goal >= 3:   {'met' if f >= 3 else 'MISSED'})")
PY
