#!/usr/bin/env bash
# Installs everything Glyvant needs to build, test and benchmark on Debian 12.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail
. "$(dirname "$0")/apt-install-missing.sh"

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
  # checks of the printed pages and the font book
  poppler-utils tidy python3-html5lib
  # real fonts for tests: TrueType/OpenType, Type 1 with metrics, raster
  fonts-dejavu-core fonts-liberation2 fonts-urw-base35
  texlive-fonts-recommended fonts-wine
)

install_missing "${packages[@]}"
