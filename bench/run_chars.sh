#!/usr/bin/env bash
# Usage: bench/run_chars.sh [CORPUS_DIR=/tmp/glyvant-font-corpus] [N=2000]
# Times the character search and the information report against peer tools,
# in one run with a warm page cache, medians of 5 runs with the tools
# interleaved, and prints the three ratios:
#   20 name searches, one `glyvant charsearch --name` run
#       vs `grep -P -i -c` once per text over UnicodeData.txt   (goal >= 2)
#   one name search vs Debian's python3 with unicodedata over U+0000..U+FFFD
#                                                               (goal >= 6)
#   `glyvant report` over the corpus vs `otfinfo -i` (goal >= 1) and
#       `fc-query` (goal >= 2), each one run over the same files
#   `glyvant chars --coverage` over the corpus vs
#       `fc-query --format '%{charset}\n'`, one run each (goal >= 5)
# and then, in Google Benchmark (bench_chars), the coverage of the corpus
# read by the cmap reader vs FreeType (FT_New_Face, FT_Get_First_Char and
# FT_Get_Next_Char up to U+FFFF), in one process each (goal >= 3).
# Builds glyvant and bench_chars (Release) in build-bench; installs otfinfo
# (lcdf-typetools) when it is missing.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-bench"
corpus=${1:-/tmp/glyvant-font-corpus}
count=${2:-2000}
repetitions=${GLYVANT_BENCH_REPETITIONS:-5}

. "$root/scripts/apt-install-missing.sh"
install_missing lcdf-typetools fontconfig unicode-data python3 grep

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
  -DGLYVANT_BENCH=ON -DGLYVANT_TESTS=OFF -DGLYVANT_FUZZ=OFF -DGLYVANT_SANITIZE=OFF >/dev/null
cmake --build "$build" --target glyvant bench_chars -j2

"$here/make_corpus.sh" "$corpus" "$count"

# The program reads no settings of the user's: its own folders for the run.
home=$(mktemp -d /tmp/glyvant-bench-chars.XXXXXX)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/data" "$home/config" "$home/cache" "$home/runtime"
chmod 700 "$home/runtime"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
  XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime"

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
/usr/bin/python3 - "$build/src/glyvant" "$corpus" "$repetitions" <<'PY'
import os, resource, statistics, subprocess, sys, time

glyvant, corpus, repetitions = sys.argv[1], sys.argv[2], int(sys.argv[3])
unicode_data = "/usr/share/unicode/UnicodeData.txt"
texts = ["euro", "latin.*acute", "arrow", "greek small", "box drawings", "digit", "hiragana", "cjk",
         "^latin capital letter [a-z]$", "sign$", "mark", "hangul", "arabic", "cyrillic", "braille",
         "fraction", "double", "circle", "dash", "quotation"]
one = "latin.*acute"
python_search = """
import re, sys, unicodedata
p = re.compile(sys.argv[1], re.I | re.S)
n = 0
for c in range(0xFFFE):
    name = unicodedata.name(chr(c), "")
    if name and p.search(name):
        n += 1
print(n, "Characters found")
"""
fonts = sorted(os.path.join(folder, name) for folder, _, names in os.walk(corpus) for name in names
               if name.lower().endswith((".ttf", ".otf")))

def grep_each():
    for text in texts:
        subprocess.run(["grep", "-P", "-i", "-c", text, unicode_data], stdout=subprocess.DEVNULL)

jobs = {
    "glyvant charsearch --name (20 texts)": lambda: subprocess.run([glyvant, "charsearch", "--name", *texts],
                                                                   stdout=subprocess.DEVNULL, check=True),
    "grep -P -i -c (20 runs)": grep_each,
    "glyvant charsearch --name (1 text)": lambda: subprocess.run([glyvant, "charsearch", "--name", one],
                                                                 stdout=subprocess.DEVNULL, check=True),
    "python3 unicodedata (1 text)": lambda: subprocess.run(["/usr/bin/python3", "-c", python_search, one],
                                                           stdout=subprocess.DEVNULL, check=True),
    "glyvant report": lambda: subprocess.run([glyvant, "report", *fonts], stdout=subprocess.DEVNULL,
                                             stderr=subprocess.DEVNULL),
    "otfinfo -i": lambda: subprocess.run(["otfinfo", "-i", *fonts], stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL),
    "fc-query": lambda: subprocess.run(["fc-query", *fonts], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL),
    "glyvant chars --coverage": lambda: subprocess.run([glyvant, "chars", "--coverage", *fonts],
                                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL),
    "fc-query --format %{charset}": lambda: subprocess.run(["fc-query", "--format", "%{charset}\n", *fonts],
                                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL),
}

# Warm cache: every file read once, every tool run once untimed.
for path in fonts + [unicode_data]:
    with open(path, "rb") as f:
        f.read()
for job in jobs.values():
    job()

def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime

wall = {name: [] for name in jobs}
cpu = {name: [] for name in jobs}
names = list(jobs)
for round_ in range(repetitions):
    # Interleaved, and in a turning order, so that a busy moment of the
    # shared machine falls on every tool alike.
    for name in names[round_ % len(names):] + names[:round_ % len(names)]:
        start, start_cpu = time.perf_counter(), children_cpu()
        jobs[name]()
        wall[name].append(time.perf_counter() - start)
        cpu[name].append(children_cpu() - start_cpu)

# Wall time is the figure. CPU time (user + system of the processes run) is
# shown too: it holds steadier when other work shares the machine, which
# delays short processes most.
for label, times in (("wall", wall), ("CPU", cpu)):
    median = {name: statistics.median(values) * 1000 for name, values in times.items()}
    print(f"\n{label} time, {len(fonts)} fonts in the corpus; medians of {repetitions} runs (ms):")
    for name in names:
        print(f"  {name:40s} {median[name]:9.1f}   runs: " + " ".join(f"{v * 1000:.1f}" for v in times[name]))

    def ratio(text, slower, faster, goal):
        value = median[slower] / median[faster]
        print(f"  {text:58s} = {value:5.2f}  (goal >= {goal}: {'met' if value >= goal else 'MISSED'})")

    ratio("grep x20 / glyvant charsearch (20 texts)", "grep -P -i -c (20 runs)",
          "glyvant charsearch --name (20 texts)", 2)
    ratio("python3 unicodedata / glyvant charsearch (1 text)", "python3 unicodedata (1 text)",
          "glyvant charsearch --name (1 text)", 6)
    ratio("otfinfo -i / glyvant report", "otfinfo -i", "glyvant report", 1)
    ratio("fc-query / glyvant report", "fc-query", "glyvant report", 2)
    ratio("fc-query --format %{charset} / glyvant chars --coverage", "fc-query --format %{charset}",
          "glyvant chars --coverage", 5)
PY

echo "load before Google Benchmark: $(cut -d' ' -f1-3 /proc/loadavg)"
# Interleaved repetitions, so that a busy moment falls on both alike.
GLYVANT_BENCH_CORPUS="$corpus" "$build/bench/bench_chars" --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true --benchmark_format=json --benchmark_out_format=json \
  --benchmark_out="$home/chars.json" >/dev/null
/usr/bin/python3 - "$home/chars.json" <<'PY'
import json, sys

runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {run["run_name"].split("/")[0]: run["real_time"] for run in runs if run.get("aggregate_name") == "median"}
for name, value in median.items():
    print(f"  {name:40s} {value:9.1f} ms (median)")
value = median["BM_FreeTypeCoverage"] / median["BM_CmapCoverage"]
text = "FreeType / cmap reader, coverage of the corpus"
print(f"  {text:58s} = {value:5.2f}  (goal >= 3: {'met' if value >= 3 else 'MISSED'})")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
