#!/usr/bin/env bash
# Usage: bench/check_archive_zip64.sh [GLYVANT=build/src/glyvant] [OUT=/tmp/glyvant-zip64-check]
# Archives a file past 4 GiB (sparse: it takes no disk space) together with a
# small one, then checks the archive with unzip -t and that the big entry is
# a zip64 entry of the right size. Slow (about a minute), so it is not part of
# the test suite.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
glyvant=${1:-$root/build/src/glyvant}
out=${2:-/tmp/glyvant-zip64-check}
size=$((4 * 1024 * 1024 * 1024 + 300 * 1024 * 1024 + 12345)) # 4.3 GiB and an odd tail

rm -rf "$out"
mkdir -p "$out"
truncate -s "$size" "$out/huge.ttf"
printf 'a small file after the big one\n' >"$out/small.ttf"

export HOME="$out/home" XDG_DATA_HOME="$out/home/data" XDG_CONFIG_HOME="$out/home/config" \
  XDG_CACHE_HOME="$out/home/cache" XDG_RUNTIME_DIR="$out/home/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

/usr/bin/time -f "archive: %e s, %M KB peak" "$glyvant" archive "$out/huge.zip" "$out/huge.ttf" "$out/small.ttf"
unzip -tqq "$out/huge.zip"
listed=$(unzip -Zl "$out/huge.zip" | awk '/huge.ttf$/ {print $4}')
version=$(zipinfo -v "$out/huge.zip" | awk '/huge.ttf/ {found = 1} found && /minimum software version required to extract/ {print $NF; exit}')
echo "huge.ttf: $listed bytes listed (expected $size), version needed to extract $version (zip64: 4.5)"
[ "$listed" = "$size" ] && [ "$version" = "4.5" ]
echo "zip64 check passed"
rm -rf "$out"
