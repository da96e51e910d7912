#!/usr/bin/env bash
# Installs what the benchmarks need on top of scripts/setup-debian.sh: FreeType
# for the peer measurement and enough system fonts for a corpus of about 2,000
# files. Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail
. "$(dirname "$0")/../scripts/apt-install-missing.sh"

packages=(
  libfreetype-dev libbenchmark-dev pkg-config libharfbuzz-bin poppler-utils imagemagick hyperfine
  fonts-noto-core fonts-noto-extra fonts-noto-ui-core fonts-noto-ui-extra
  fonts-texgyre fonts-crosextra-carlito fonts-crosextra-caladea fonts-cantarell
  fonts-freefont-ttf fonts-open-sans fonts-roboto-unhinted fonts-lato
  fonts-linuxlibertine fonts-sil-gentiumplus fonts-firacode fonts-hack fonts-inter
)

install_missing "${packages[@]}"
