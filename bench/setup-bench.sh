#!/usr/bin/env bash
# Installs what the benchmarks need on top of scripts/setup-debian.sh: FreeType
# for the peer measurement and enough system fonts for a corpus of about 2,000
# files. Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi

packages=(
  libfreetype-dev libbenchmark-dev pkg-config
  fonts-noto-core fonts-noto-extra fonts-noto-ui-core fonts-noto-ui-extra
  fonts-texgyre fonts-crosextra-carlito fonts-crosextra-caladea fonts-cantarell
  fonts-freefont-ttf fonts-open-sans fonts-roboto-unhinted fonts-lato
  fonts-linuxlibertine fonts-sil-gentiumplus fonts-firacode fonts-hack fonts-inter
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
