#!/usr/bin/env bash
# Usage: bench/run_output.sh [CORPUS_DIR=/tmp/glyvant-font-corpus]
# Times the printed font listing and the HTML font book against the peers
# a user would script instead, with a warm page cache (one run of hyperfine
# each, medians):
#   1. PDF listing of 200 fonts: `glyvant print` against `hb-view` per font
#      (name, file and the three sample lines, one PDF each) + `pdfunite`.
#      Goal: glyvant at least 2x faster.
#   2. Font book of 500 fonts: `glyvant fontbook` against a script that runs
#      ImageMagick's `convert … label:` per font and writes one page.
#      Goal: glyvant at least 20x faster.
# Checks first that the listing embeds every sample font (pdffonts) and that
# the book's pictures are GIF89a.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build-output-release"
corpus=${1:-/tmp/glyvant-font-corpus}
runs=${GLYVANT_BENCH_RUNS:-5}
work=$(mktemp -d /tmp/glyvant-output-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

for tool in hyperfine hb-view pdfunite pdffonts pdfinfo convert python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (bench/setup-bench.sh installs it)" >&2; exit 1; }
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DGLYVANT_TESTS=OFF -DGLYVANT_BENCH=OFF -DGLYVANT_FUZZ=OFF -DGLYVANT_SANITIZE=OFF >/dev/null
cmake --build "$build" --target glyvant glyvant_gui -j2 >/dev/null
glyvant="$build/src/glyvant"
"$here/make_corpus.sh" "$corpus" 2000 >/dev/null

# Our own HOME and XDG folders: nothing of the user's is read or written.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
  XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/home/runtime"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# The first files of the corpus, each as a symbolic link in a folder of its
# own, so that both sides get the same fonts in the same order.
pick() {
  local count=$1 folder=$2 i=0
  mkdir -p "$folder"
  while IFS= read -r file; do
    ln -s "$file" "$folder/$(printf '%05d' "$i")-$(basename "$file")"
    i=$((i + 1))
  done < <(find "$corpus" -type f \( -iname '*.ttf' -o -iname '*.otf' \) | LC_ALL=C sort | head -n "$count")
}
pick 200 "$work/list"
pick 500 "$work/book"

# --- the peers ----------------------------------------------------------------
cat > "$work/hb-listing.sh" <<'PEER'
#!/usr/bin/env bash
# One PDF per font with hb-view (the name and file in a fallback font, the
# three sample lines in the font), then pdfunite.
set -eu
folder=$1 out=$2 tmp=$(mktemp -d)
i=0
for font in "$folder"/*; do
  printf '%s\n%s\n' "$(basename "$font")" "$font" > "$tmp/head.txt"
  printf 'abcdefghijklmnopqrstuvwxyz\nABCDEFGHIJKLMNOPQRSTUVWXYZ\n1234567890!@#$%%^&*()\n' > "$tmp/lines.txt"
  hb-view -O pdf --font-size=12 -o "$tmp/$i-a.pdf" --text-file="$tmp/head.txt" /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  hb-view -O pdf --font-size=12 -o "$tmp/$i-b.pdf" --text-file="$tmp/lines.txt" "$font"
  i=$((i + 1))
done
pdfunite $(ls "$tmp"/*.pdf | sort -V) "$out"
rm -rf "$tmp"
PEER
cat > "$work/convert-book.sh" <<'PEER'
#!/usr/bin/env bash
# A picture per font with ImageMagick's label:, and one page naming them.
set -eu
folder=$1 out=$2
rm -rf "$out"; mkdir -p "$out/Images"
n=1
{
  echo '<!DOCTYPE html><html><head><meta charset="utf-8"><title>Font Book</title></head><body><table>'
  for font in "$folder"/*; do
    name=$(basename "$font")
    convert -background '#D6D6D6' -fill black -font "$font" -pointsize 30 label:"$name" \
      -transparent '#D6D6D6' "$out/Images/fontbook$n.gif"
    echo "<tr><td>$name<br><img alt=\"$name\" src=\"Images/fontbook$n.gif\"></td></tr>"
    n=$((n + 1))
  done
  echo '</table></body></html>'
} > "$out/index.html"
PEER
chmod +x "$work/hb-listing.sh" "$work/convert-book.sh"

# --- checks -------------------------------------------------------------------
"$glyvant" print "$work/list" --pdf "$work/check.pdf" --overwrite >/dev/null
pages=$(pdfinfo "$work/check.pdf" | awk '/^Pages:/ {print $2}')
embedded=$(pdffonts "$work/check.pdf" | awk 'NR > 2 && $(NF-4) == "yes"' | wc -l)
missing=$(pdffonts "$work/check.pdf" | awk 'NR > 2 && $(NF-4) != "yes"' | wc -l)
echo "listing of 200 fonts: $pages pages, $embedded fonts embedded, $missing not embedded"
"$glyvant" fontbook "$work/book" -o "$work/check-book" --name B.html >/dev/null
pictures=$(find "$work/check-book/Images" -name '*.gif' | wc -l)
gif89=$(for f in "$work/check-book/Images"/*.gif; do head -c 6 "$f"; echo; done | grep -c '^GIF89a$')
echo "book of 500 fonts: $pictures pictures, $gif89 of them GIF89a"

# --- timing -------------------------------------------------------------------
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
hyperfine --warmup 1 --runs "$runs" --export-json "$work/listing.json" \
  -n glyvant "$glyvant print $work/list --pdf $work/list.pdf --overwrite" \
  -n hb-view+pdfunite "$work/hb-listing.sh $work/list $work/peer.pdf" >/dev/null
hyperfine --warmup 1 --runs "$runs" --export-json "$work/book.json" \
  -n glyvant "$glyvant fontbook $work/book -o $work/out-book --name B.html --overwrite" \
  -n convert "$work/convert-book.sh $work/book $work/peer-book" >/dev/null

python3 - "$work/listing.json" "$work/book.json" <<'PY'
import json, sys
for path, label, goal in ((sys.argv[1], "PDF listing of 200 fonts", 2), (sys.argv[2], "font book of 500 fonts", 20)):
    results = json.load(open(path))["results"]
    ours, peer = results[0], results[1]
    ratio = peer["median"] / ours["median"]
    print(f"{label}: glyvant {ours['median']:.3f} s, {peer['command'].split()[0].split('/')[-1]} "
          f"{peer['median']:.3f} s (medians): {ratio:.1f}x faster (goal {goal}x) {'OK' if ratio >= goal else 'MISSED'}")
PY
