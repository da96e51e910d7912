#!/usr/bin/env bash
# Usage: make_corpus.sh OUTDIR [N=2000]
# Copies .ttf/.otf files from the system font folders into OUTDIR, in a fixed
# (byte-wise sorted) order, until N files exist. When the system has fewer
# than N files, the list is repeated into numbered sub-folders 001/, 002/ ...
# A corpus already made with the same N is kept as it is.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 OUTDIR [N=2000]" >&2
  exit 2
fi
outdir=$1
count=${2:-2000}
stamp="$outdir/.corpus-$count"

if [ -f "$stamp" ]; then
  echo "corpus of $count files already in $outdir"
  exit 0
fi

font_dirs=()
for d in /usr/share/fonts /usr/local/share/fonts /usr/share/texlive/texmf-dist/fonts/opentype \
         /usr/share/texlive/texmf-dist/fonts/truetype; do
  [ -d "$d" ] && font_dirs+=("$d")
done

# Regular files only: packages link the same font into several folders.
mapfile -t sources < <(find "${font_dirs[@]}" -type f \( -iname '*.ttf' -o -iname '*.otf' \) -print \
  | LC_ALL=C sort)
if [ ${#sources[@]} -eq 0 ]; then
  echo "no .ttf/.otf files found in ${font_dirs[*]}" >&2
  exit 1
fi

rm -rf "$outdir"
mkdir -p "$outdir"

made=0
round=0
while [ "$made" -lt "$count" ]; do
  if [ "$round" -eq 0 ]; then
    target=$outdir
  else
    target=$(printf '%s/%03d' "$outdir" "$round")
    mkdir -p "$target"
  fi
  index=0
  for src in "${sources[@]}"; do
    [ "$made" -ge "$count" ] && break
    # A running number keeps equal base names from different folders apart.
    cp "$src" "$(printf '%s/%05d-%s' "$target" "$index" "$(basename "$src")")"
    index=$((index + 1))
    made=$((made + 1))
  done
  round=$((round + 1))
done

touch "$stamp"
echo "corpus of $made files from ${#sources[@]} distinct files in $outdir"
