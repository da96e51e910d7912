#!/usr/bin/env bash
# Usage: bench/run_studio.sh [ROUNDS=3] [WORK=/tmp/glyvant-studio-bench]
# Times the studio's picture work on one 1920 x 1080 RGB picture against its
# peers, the tools interleaved round by round, and prints the median of the
# rounds with each goal:
#   blur (radius = sigma 3, 10, 40): bench_studio's GBlur against OpenCV's
#     8-bit GaussianBlur (sigma, replicated edges, 2 threads, timed inside
#     Python) and `convert IN.mpc -blur 0xR null:` (the whole command).
#     Goals at 10: convert / glyvant >= 12, glyvant / OpenCV <= 1.5;
#   a render with every effect on (radius 10) on the picture: < 250 ms;
#     `glyvant render` from the PNG background to JPEG: < 0.6 s;
#   JPEG quality 90: glyvant's writer / `cjpeg -quality 90 IN.ppm` <= 1.2;
#   GIF of 256 colours: `convert -dither FloydSteinberg -colors 256` /
#     glyvant's writer >= 3.
# glyvant's blur and writers are timed inside bench_studio; the peers that
# are commands are timed whole by hyperfine (their start and reading of the
# picture included, a few milliseconds).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-bench"
rounds=${1:-3}
work=${2:-/tmp/glyvant-studio-bench}
cv_python=${GLYVANT_OPENCV_PYTHON:-/usr/bin/python3}
font=${GLYVANT_BENCH_FONT:-/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf}

for tool in convert cjpeg djpeg hyperfine "$cv_python"; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
"$cv_python" -c 'import cv2' 2>/dev/null || { echo "$cv_python has no cv2 (python3-opencv)" >&2; exit 1; }
[ -f "$font" ] || { echo "no font file $font (GLYVANT_BENCH_FONT)" >&2; exit 1; }

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
  -DGLYVANT_BENCH=ON -DGLYVANT_TESTS=OFF -DGLYVANT_FUZZ=OFF -DGLYVANT_SANITIZE=OFF >/dev/null
cmake --build "$build" --target bench_studio glyvant -j2 >/dev/null
glyvant="$build/src/glyvant"
bench="$build/bench/bench_studio"

# --- the picture and the look ----------------------------------------------
mkdir -p "$work"
picture="$work/picture.png"
if [ ! -f "$picture" ]; then
  # A photograph-like picture: smooth areas and fine detail, many colours.
  convert -size 1920x1080 -seed 7 plasma:fractal -blur 0x1 -type TrueColor "PNG24:$picture"
fi
convert "$picture" "$work/picture.mpc"
convert "$picture" "$work/picture.ppm"
# Every effect on, blur radius 10, shadows at (7, -3), 72 points.
printf '%s\r\n' 000000 FFFFFF C0C0C0 808080 FF0000 FFFF00 7 -3 111111110111110000 3 10 75 2 72 2 \
  >"$work/every.gcf"

export GLYVANT_BENCH_PICTURE="$picture" GLYVANT_BENCH_FONT="$font" QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# The written files decode: the JPEG with djpeg, the GIF read back.
"$glyvant" render --font "$font" --setup "$work/every.gcf" --background "$picture" -o "$work/render.jpg" >/dev/null
djpeg -outfile /dev/null "$work/render.jpg"
"$glyvant" blur "$picture" "$work/blurred.gif" --radius 3 >/dev/null
identify "$work/blurred.gif" >/dev/null

results="$work/results.txt"
: >"$results"
hyper() { # name, command: the mean of a few runs, in ms
  hyperfine -N --warmup 1 --runs 5 --export-json "$work/hyper.json" "$2" >/dev/null 2>&1
  "$cv_python" -c 'import json,sys; print(sys.argv[1], json.load(open(sys.argv[2]))["results"][0]["median"] * 1000)' \
    "$1" "$work/hyper.json" >>"$results"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((round = 1; round <= rounds; round++)); do
  "$bench" --benchmark_format=csv --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk -F, '$1 ~ /_median"?$/ { gsub(/"/, "", $1); sub(/_median$/, "", $1); print "glyvant:" $1, $3 }' >>"$results"
  "$cv_python" - "$picture" >>"$results" <<'PY'
import statistics, sys, time
import cv2
cv2.setNumThreads(2)
image = cv2.imread(sys.argv[1], cv2.IMREAD_COLOR)
for sigma in (3, 10, 40):
    times = []
    for _ in range(5):
        start = time.perf_counter()
        cv2.GaussianBlur(image, (0, 0), sigmaX=sigma, sigmaY=sigma, borderType=cv2.BORDER_REPLICATE)
        times.append((time.perf_counter() - start) * 1000)
    print(f"opencv:blur/{sigma}", statistics.median(times))
PY
  for sigma in 3 10 40; do
    hyper "convert:blur/$sigma" "convert $work/picture.mpc -blur 0x$sigma null:"
  done
  hyper "cjpeg" "cjpeg -quality 90 -outfile /dev/null $work/picture.ppm"
  hyper "convert:gif" "convert $work/picture.mpc -dither FloydSteinberg -colors 256 $work/convert.gif"
  hyper "glyvant:render-command" \
    "$glyvant render --font $font --setup $work/every.gcf --background $picture -o $work/render.jpg"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

"$cv_python" - "$results" <<'PY'
import collections, statistics, sys
times = collections.defaultdict(list)
for line in open(sys.argv[1]):
    name, value = line.split()
    times[name].append(float(value))
m = {name: statistics.median(values) for name, values in times.items()}
def show(label, value, goal=""):
    print(f"{label:<58} {value:9.1f} {goal}")
for r in (3, 10, 40):
    ours = m[f"glyvant:BM_GBlur/{r}/real_time"]
    show(f"GBlur radius {r} (ms)", ours)
    show(f"  OpenCV GaussianBlur sigma {r}, 2 threads (ms)", m[f"opencv:blur/{r}"])
    show(f"  convert -blur 0x{r} (ms)", m[f"convert:blur/{r}"])
    show(f"  convert / GBlur (x)", m[f"convert:blur/{r}"] / ours, "goal >= 12 at radius 10" if r == 10 else "")
    show(f"  GBlur / OpenCV (x)", ours / m[f"opencv:blur/{r}"], "goal <= 1.5 at radius 10" if r == 10 else "")
show("render, every effect on, radius 10 (ms)", m["glyvant:BM_RenderEveryEffect/real_time"], "goal < 250")
show("glyvant render PNG background to JPEG, whole command (ms)", m["glyvant:render-command"], "goal < 600")
show("JPEG writer (ms)", m["glyvant:BM_Jpeg/real_time"])
show("  cjpeg -quality 90, whole command (ms)", m["cjpeg"])
show("  glyvant / cjpeg (x)", m["glyvant:BM_Jpeg/real_time"] / m["cjpeg"], "goal <= 1.2")
show("GIF writer (ms)", m["glyvant:BM_Gif/real_time"])
show("  convert -dither FloydSteinberg -colors 256 (ms)", m["convert:gif"])
show("  convert / glyvant (x)", m["convert:gif"] / m["glyvant:BM_Gif/real_time"], "goal >= 3")
PY
