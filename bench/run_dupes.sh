#!/usr/bin/env bash
# Usage: bench/run_dupes.sh [CORPUS_DIR=/tmp/glyvant-font-corpus] [N=2000] [TREE=/tmp/glyvant-dupes-tree]
# Checks `glyvant dupes` against jdupes and times it against jdupes and fdupes.
#
# The tree holds the .ttf files of the font corpus twice, in two folders,
# plus renamed copies and files of the same size with other bytes. The
# duplicate search only looks at *.ttf, so the tree holds nothing else.
#   1. every set glyvant finds (--contents -r) equals a set jdupes -r finds,
#      and the other way round (sets of sorted path groups);
#   2. with a warm page cache, one hyperfine run times all three and prints
#      jdupes / glyvant (goal >= 1) and fdupes / glyvant (goal > 1).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-dupes-release"
corpus=${1:-/tmp/glyvant-font-corpus}
count=${2:-2000}
tree=${3:-/tmp/glyvant-dupes-tree}
runs=${GLYVANT_BENCH_RUNS:-10}

for tool in jdupes fdupes hyperfine python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (bench/setup-bench.sh installs it)" >&2; exit 1; }
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
  -DGLYVANT_TESTS=OFF -DGLYVANT_BENCH=OFF -DGLYVANT_FUZZ=OFF -DGLYVANT_SANITIZE=OFF >/dev/null
cmake --build "$build" --target glyvant -j2
glyvant="$build/src/glyvant"

"$here/make_corpus.sh" "$corpus" "$count"

# --- the tree ---------------------------------------------------------------
rm -rf "$tree"
mkdir -p "$tree/first" "$tree/second" "$tree/renamed" "$tree/samesize"
mapfile -t fonts < <(cd "$corpus" && find . -type f -iname '*.ttf' ! -name '.*' -size +0 -print | LC_ALL=C sort)
for copy in first second; do
  (cd "$corpus" && cp --parents "${fonts[@]}" "$tree/$copy/")
done
# Every 97th font again under another name; every 89th with one byte changed
# in the middle (same size, other contents).
for ((i = 0; i < ${#fonts[@]}; i += 97)); do
  cp "$corpus/${fonts[i]}" "$tree/renamed/renamed-$i.ttf"
done
for ((i = 5; i < ${#fonts[@]}; i += 89)); do
  target="$tree/samesize/changed-$i.ttf"
  cp "$corpus/${fonts[i]}" "$target"
  size=$(stat -c %s "$target")
  python3 - "$target" $((size / 2)) <<'PY'
import sys
path, at = sys.argv[1], int(sys.argv[2])
with open(path, "r+b") as f:
    f.seek(at)
    byte = f.read(1)
    f.seek(at)
    f.write(bytes([byte[0] ^ 0xFF]))
PY
done
folders=("$tree/first" "$tree/second" "$tree/renamed" "$tree/samesize")
files=$(find "$tree" -type f | wc -l)
bytes=$(du -sb "$tree" | cut -f1)
echo "tree: $files .ttf files, $((bytes / 1048576)) MiB in $tree"

# Warm cache: every measurement reads from memory, none from the disk.
find "$tree" -type f -exec cat {} + >/dev/null

# --- 1. the same sets as jdupes --------------------------------------------
"$glyvant" dupes --contents -r --json "${folders[@]}" >"$build/dupes-glyvant.json"
jdupes -r -q "${folders[@]}" >"$build/dupes-jdupes.txt"
python3 - "$build/dupes-glyvant.json" "$build/dupes-jdupes.txt" <<'PY'
import json, sys
ours = {tuple(sorted(f.get("path", f.get("Path")) for f in s["files"])) for s in json.load(open(sys.argv[1]))["sets"]}
theirs, group = set(), []
for line in open(sys.argv[2], encoding="utf-8", errors="surrogateescape"):
    line = line.rstrip("\n")
    if line:
        group.append(line)
    elif group:
        theirs.add(tuple(sorted(group)))
        group = []
if group:
    theirs.add(tuple(sorted(group)))
theirs = {g for g in theirs if all(p.lower().endswith(".ttf") for p in g)}
print(f"sets: glyvant {len(ours)} ({sum(map(len, ours))} files), jdupes {len(theirs)} ({sum(map(len, theirs))} files)")
if ours != theirs:
    for g in sorted(ours - theirs)[:5]:
        print("  only glyvant:", g)
    for g in sorted(theirs - ours)[:5]:
        print("  only jdupes: ", g)
    sys.exit("the sets differ")
print("the sets are the same")
PY

# --- 2. timing ---------------------------------------------------------------
json="$build/dupes-timing.json"
hyperfine -N --warmup 2 --runs "$runs" --export-json "$json" \
  -n glyvant "$glyvant dupes --contents -r --json ${folders[*]}" \
  -n jdupes "jdupes -r -q ${folders[*]}" \
  -n fdupes "fdupes -r -q ${folders[*]}"

python3 - "$json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
median = {name: results[name]["median"] * 1000 for name in ("glyvant", "jdupes", "fdupes")}
print(f"\nmedian: glyvant {median['glyvant']:.1f} ms, jdupes {median['jdupes']:.1f} ms, fdupes {median['fdupes']:.1f} ms")
j = median["jdupes"] / median["glyvant"]
f = median["fdupes"] / median["glyvant"]
print(f"jdupes / glyvant = {j:.2f}  (goal >= 1: {'met' if j >= 1 else 'MISSED'})")
print(f"fdupes / glyvant = {f:.2f}  (goal > 1:  {'met' if f > 1 else 'MISSED'})")
PY
