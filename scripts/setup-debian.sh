#!/usr/bin/env bash
# Installs everything Glyvant needs to build, test and benchmark on Debian 12.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  # libraries
  qt6-base-dev qt6-base-dev-tools libgl-dev libqt6svg6
  libfontconfig-dev libfreetype-dev libsqlite3-dev libpcre2-dev libzip-dev
  libgif-dev libjpeg-dev zlib1g-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-fonttools fontconfig unicode-data xvfb xauth
  zip unzip jdupes fdupes
  # real fonts for tests: TrueType/OpenType, Type 1 with metrics, raster
  fonts-dejavu-core fonts-liberation2 fonts-urw-base35
  texlive-fonts-recommended fonts-wine
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
