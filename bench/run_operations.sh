#!/usr/bin/env bash
# Usage: bench/run_operations.sh [CORPUS_DIR=/tmp/glyvant-font-corpus] [N=2000] [OUT=/tmp/glyvant-ops-bench]
# Times "Copy Fonts" and "Archive Fonts" (the status run the status window
# uses, through bench_operations) against cp -r and zip -9 -r on the same
# files, page cache warm, and prints throughput and ratios.
#   copy:    cp time / glyvant time      goal >= 1
#   archive: glyvant time / zip time     goal <= 1.2
# A new copy is written to an unnamed file that takes its name only when
# whole, and is not synced (the source stays, as with cp); only files that
# replace others are synced. "cp -r + sync" and, where eatmydata is
# installed, "glyvant without fsync" are shown for comparison. The copy uses
# as many cores as the machine has (up to four); cp uses one.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-ops-release"
corpus=${1:-/tmp/glyvant-font-corpus}
count=${2:-2000}
out=${3:-/tmp/glyvant-ops-bench}
runs=${GLYVANT_BENCH_RUNS:-5}

for tool in hyperfine zip python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (bench/setup-bench.sh installs it)" >&2; exit 1; }
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
  -DGLYVANT_TESTS=OFF -DGLYVANT_BENCH=ON -DGLYVANT_FUZZ=OFF -DGLYVANT_SANITIZE=OFF >/dev/null
cmake --build "$build" --target bench_operations -j2
ops="$build/bench/bench_operations"

"$here/make_corpus.sh" "$corpus" "$count"
corpus=$(cd "$corpus" && pwd)
mkdir -p "$out"
list="$out/files.txt"
find "$corpus" -type f ! -name '.*' -print | LC_ALL=C sort >"$list"
files=$(wc -l <"$list")
bytes=$(xargs -d '\n' stat -c %s <"$list" | awk '{s += $1} END {print s}')
echo "corpus: $files files, $((bytes / 1048576)) MiB in $corpus"

# Warm cache: every measurement reads from memory.
xargs -d '\n' cat <"$list" >/dev/null

# Both tools must produce the same files before they are timed.
rm -rf "$out/check-cp" "$out/check-glyvant" "$out/check.zip"
cp -r "$corpus" "$out/check-cp"
"$ops" copy "$corpus" "$out/check-glyvant"
diff -r -q -x '.corpus-*' "$out/check-cp" "$out/check-glyvant"
"$ops" archive "$out/check.zip" "$list"
unzip -tqq "$out/check.zip"
rm -rf "$out/check-cp" "$out/check-glyvant" "$out/check.zip"

eat=()
if command -v eatmydata >/dev/null; then
  eat=(-n "glyvant without fsync" --prepare "rm -rf $out/copy" "eatmydata $ops copy $corpus $out/copy")
fi

json="$out/copy.json"
hyperfine --warmup 1 --runs "$runs" --export-json "$json" \
  -n "cp -r" --prepare "rm -rf $out/copy; sync" "cp -r $corpus $out/copy" \
  -n "cp -r + sync" --prepare "rm -rf $out/copy; sync" "cp -r $corpus $out/copy && sync" \
  -n "glyvant" --prepare "rm -rf $out/copy; sync" "$ops copy $corpus $out/copy" \
  "${eat[@]}"
rm -rf "$out/copy"

zjson="$out/zip.json"
hyperfine --warmup 0 --runs "$runs" --export-json "$zjson" \
  -n "zip -9 -r" --prepare "rm -f $out/out.zip" "zip -9 -r -q $out/out.zip $corpus" \
  -n "glyvant" --prepare "rm -f $out/out.zip" "$ops archive $out/out.zip $list"
rm -f "$out/out.zip"

python3 - "$json" "$zjson" "$bytes" <<'PY'
import json, sys
def medians(path):
    return {r["command"]: r["median"] for r in json.load(open(path))["results"]}
copy, archive, size = medians(sys.argv[1]), medians(sys.argv[2]), int(sys.argv[3])
mib = size / 1048576
print()
for name, seconds in list(copy.items()) + [("zip: " + k, v) for k, v in archive.items()]:
    print(f"{name:28s} {seconds * 1000:9.0f} ms  {mib / seconds:8.1f} MiB/s")
c = copy["cp -r"] / copy["glyvant"]
print(f"\ncopy:    cp / glyvant          = {c:.2f}  (goal >= 1: {'met' if c >= 1 else 'MISSED'})")
print(f"         cp + sync / glyvant   = {copy['cp -r + sync'] / copy['glyvant']:.2f}")
if "glyvant without fsync" in copy:
    print(f"         cp / glyvant (no fsync) = {copy['cp -r'] / copy['glyvant without fsync']:.2f}")
z = archive["glyvant"] / archive["zip -9 -r"]
print(f"archive: glyvant / zip -9      = {z:.2f}  (goal <= 1.2: {'met' if z <= 1.2 else 'MISSED'})")
PY
