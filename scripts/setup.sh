#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Stivora needs.
# Idempotent: when everything is already installed it prints nothing and exits 0.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev libicu-dev libqt6svg6 qt6-translations-l10n
  libgl-dev libxkbcommon-dev
  libzint-dev libsodium-dev
  libgtest-dev libgmock-dev
  fonts-dejavu-core fonts-liberation2
  poppler-utils zbar-tools dmtx-utils
  cups libcups2-dev qpdf
  xvfb x11-apps imagemagick
  clang clang-format libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=
[ "$(id -u)" -eq 0 ] || SUDO=sudo
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
