#!/usr/bin/env bash
# Usage: bench/run_archive.sh [CORPUS_DIR=/tmp/glyvant-font-corpus] [N=2000] [OUT=/tmp/glyvant-archive-bench]
# Times `glyvant archive` against `zip -9` on the same input in one run, for
# two inputs: the N-font corpus (make_corpus.sh) and one 256 MiB file made of
# the system's font files laid end to end. The tools take turns (page cache
# warm); each input is run GLYVANT_BENCH_RUNS times (default 3) per tool.
# Prints the median wall time of each tool, the ratio glyvant / zip (goal
# <= 1.2) and the peak resident memory of each (goal for glyvant: < 64 MB),
# as /usr/bin/time measures them, and checks glyvant's archive with unzip -t
# and zipinfo (every entry deflated at level 9, "maximum").
# GLYVANT_BIG_MIB changes the size of the big file; GLYVANT=path times that
# binary instead of a fresh release build.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-ops-release"
corpus=${1:-/tmp/glyvant-font-corpus}
count=${2:-2000}
out=${3:-/tmp/glyvant-archive-bench}
runs=${GLYVANT_BENCH_RUNS:-3}
big_mib=${GLYVANT_BIG_MIB:-256}

for tool in zip unzip zipinfo python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (bench/setup-bench.sh installs it)" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (apt-get install time)" >&2; exit 1; }

mkdir -p "$out"
out=$(cd "$out" && pwd)

# GLYVANT=path times a glyvant already built (the compression itself is
# zlib's, so the build type matters little); else a release build is made.
glyvant=${GLYVANT:-}
if [ -z "$glyvant" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
    -DGLYVANT_TESTS=OFF -DGLYVANT_BENCH=ON -DGLYVANT_FUZZ=OFF -DGLYVANT_SANITIZE=OFF >/dev/null
  cmake --build "$build" --target glyvant -j2 >/dev/null
  glyvant="$build/src/glyvant"
fi

# glyvant reads and writes nothing of the user's here, but keeps to a
# folder of its own all the same.
export HOME="$out/home" XDG_DATA_HOME="$out/home/data" XDG_CONFIG_HOME="$out/home/config" \
  XDG_CACHE_HOME="$out/home/cache" XDG_RUNTIME_DIR="$out/home/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

"$here/make_corpus.sh" "$corpus" "$count" >/dev/null
corpus=$(cd "$corpus" && pwd)
corpus_list="$out/corpus.txt"
find "$corpus" -type f ! -name '.*' -print | LC_ALL=C sort >"$corpus_list"

# The big file: real font data, so that it deflates as fonts do.
big="$out/big-$big_mib.ttf"
if [ ! -f "$big" ] || [ "$(stat -c %s "$big")" -ne $((big_mib * 1048576)) ]; then
  : >"$big"
  while [ "$(stat -c %s "$big")" -lt $((big_mib * 1048576)) ]; do
    xargs -d '\n' cat <"$corpus_list" >>"$big"
  done
  truncate -s $((big_mib * 1048576)) "$big"
fi
big_list="$out/big.txt"
echo "$big" >"$big_list"

# One timed run: wall seconds and peak resident KiB, appended to results.
measure() { # name workload command...
  local name=$1 workload=$2
  shift 2
  rm -f "$out/archive.zip"
  /usr/bin/time -f "%e %M" -o "$out/time.txt" "$@" >/dev/null
  echo "$workload $name $(cat "$out/time.txt")" >>"$out/results.txt"
}

: >"$out/results.txt"
for workload in corpus big; do
  list="$out/$workload.txt"
  mapfile -t files <"$list"
  bytes=$(xargs -d '\n' stat -c %s <"$list" | awk '{s += $1} END {print s}')
  echo "$workload: ${#files[@]} files, $((bytes / 1048576)) MiB"
  xargs -d '\n' cat <"$list" >/dev/null # warm cache

  # The archive must be right before it is timed.
  rm -f "$out/archive.zip"
  "$glyvant" archive "$out/archive.zip" "${files[@]}" >/dev/null
  unzip -tqq "$out/archive.zip"
  entries=$(zipinfo -1 "$out/archive.zip" | wc -l)
  maximum=$(zipinfo -v "$out/archive.zip" | grep -c 'sub-type (deflation).*maximum' || true)
  echo "  glyvant archive: unzip -t passes, $maximum of $entries entries deflated at maximum"

  for ((run = 1; run <= runs; run++)); do
    if ((run % 2)); then
      measure "zip" "$workload" zip -9 -q "$out/archive.zip" "${files[@]}"
      measure "glyvant" "$workload" "$glyvant" archive "$out/archive.zip" "${files[@]}"
    else
      measure "glyvant" "$workload" "$glyvant" archive "$out/archive.zip" "${files[@]}"
      measure "zip" "$workload" zip -9 -q "$out/archive.zip" "${files[@]}"
    fi
  done
done
rm -f "$out/archive.zip"

python3 - "$out/results.txt" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
print()
ok = True
for workload in ("corpus", "big"):
    times = {}
    memory = {}
    for w, name, seconds, kib in rows:
        if w == workload:
            times.setdefault(name, []).append(float(seconds))
            memory[name] = max(memory.get(name, 0), int(kib))
    zip_s, ours = statistics.median(times["zip"]), statistics.median(times["glyvant"])
    ratio = ours / zip_s
    mb = memory["glyvant"] / 1000
    ok = ok and ratio <= 1.2 and mb < 64
    print(f"{workload:7s} zip -9 {zip_s:7.2f} s {memory['zip'] / 1000:6.1f} MB peak   "
          f"glyvant {ours:7.2f} s {mb:6.1f} MB peak   "
          f"ratio {ratio:.2f} (goal <= 1.2: {'met' if ratio <= 1.2 else 'MISSED'}), "
          f"memory goal < 64 MB: {'met' if mb < 64 else 'MISSED'}")
sys.exit(0 if ok else 1)
PY
