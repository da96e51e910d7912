#!/usr/bin/env bash
# Usage: bench/check_rename_roundtrip.sh [GLYVANT_BINARY=build/src/glyvant] [FILES=2000]
#
# Renames FILES font files with `glyvant rename`, puts them back with
# `glyvant rename --undo JOURNAL`, and checks that every name and every byte
# came back: the tree is hashed file by file before and after. The files are
# copies of the test fixtures (each with a few distinct bytes appended, so
# that no two files are alike) spread over four folders, plus Type 1 pairs
# with their metrics beside them. Copies of one fixture share a font name,
# so most files get numbered names ("Name(17).ttf"), the slow path of the
# renamer. Exits non-zero on any difference. The fixtures are taken from the
# build folder of the binary (run its tests or `cmake --build` first).
#
# Runs with HOME and the XDG folders in a scratch folder, so the user's
# fonts, settings and journals are never touched.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
glyvant=$(realpath "${1:-$root/build/src/glyvant}")
count=${2:-2000}
fixtures="$(dirname "$(dirname "$glyvant")")/fixtures"
[ -x "$glyvant" ] || { echo "no glyvant binary at $glyvant" >&2; exit 2; }
[ -f "$fixtures/GlyvantTestSans-Regular.ttf" ] || { echo "no fixtures in $fixtures" >&2; exit 2; }

scratch=$(mktemp -d /tmp/glyvant-rename-check-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
  XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
tree="$scratch/tree"

python3 - "$fixtures" "$tree" "$count" <<'EOF'
import os, struct, sys
fixtures, tree, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
names = ["GlyvantTestSans-Regular.ttf", "GlyvantTestSans-Bold.ttf", "GlyvantTestSerif-Italic.otf",
         "GlyvantTestSigned.ttf", "GlyvantTestPair.ttc"]
data = [open(os.path.join(fixtures, n), "rb").read() for n in names]
folders = [os.path.join(tree, f) for f in ("a", "b", "c d", "e")]
for folder in folders:
    os.makedirs(folder)

def metrics(name):
    # Just enough of a .pfm for the reader: face name and PostScript name.
    pfm = bytearray(200)
    pfm[105] = 150
    struct.pack_into("<H", pfm, 139, 170)
    pfm[150:150 + 8] = b"TypeOne\0"
    pfm[170:170 + len(name) + 1] = name.encode() + b"\0"
    return bytes(pfm)

for i in range(count):
    folder = folders[i % len(folders)]
    if i % 50 == 7:
        open(os.path.join(folder, "t1-%05d.pfb" % i), "wb").write(b"outline %d" % i)
        open(os.path.join(folder, "t1-%05d.pfm" % i), "wb").write(metrics("TypeOne-%d" % i))
        continue
    k = i % len(names)
    open(os.path.join(folder, "font-%05d%s" % (i, os.path.splitext(names[k])[1])), "wb").write(
        data[k] + b"#%d" % i)
EOF

snapshot() { (cd "$tree" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
hashes() { cut -d' ' -f1 | sort; }
now() { date +%s.%N; }

snapshot >"$scratch/before"
files=$(wc -l <"$scratch/before")

start=$(now)
"$glyvant" rename --underscore "$tree"/* >"$scratch/renamed" || { echo "rename reported failures" >&2; tail "$scratch/renamed" >&2; exit 1; }
renamed_at=$(now)
journal=$(sed -n 's/^Undo journal: //p' "$scratch/renamed")
[ -f "$journal" ] || { echo "no journal written" >&2; exit 1; }

snapshot >"$scratch/after"
if ! cmp -s <(hashes <"$scratch/before") <(hashes <"$scratch/after"); then
  echo "FAIL: the renamed tree lost or changed file contents" >&2
  exit 1
fi
if cmp -s "$scratch/before" "$scratch/after"; then
  echo "FAIL: nothing was renamed" >&2
  exit 1
fi
numbered=$(grep -c "ok(dup)" "$scratch/renamed" || true)

"$glyvant" rename --undo "$journal" >"$scratch/undone" || { echo "undo reported failures" >&2; tail "$scratch/undone" >&2; exit 1; }
undone_at=$(now)

snapshot >"$scratch/restored"
if ! diff -u "$scratch/before" "$scratch/restored" >"$scratch/diff"; then
  echo "FAIL: the tree differs after the undo:" >&2
  head -40 "$scratch/diff" >&2
  exit 1
fi
[ ! -e "$journal" ] || { echo "FAIL: the journal is still there after a full undo" >&2; exit 1; }

printf 'OK: %d files (%d with numbered names) renamed in %.2f s and put back in %.2f s; every name and byte as before\n' \
  "$files" "$numbered" "$(echo "$renamed_at - $start" | bc)" "$(echo "$undone_at - $renamed_at" | bc)"
