#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and only
# those that are missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev          # Qt 6 Widgets, Gui, Test
  libgtest-dev googletest         # GoogleTest
  libbenchmark-dev                # Google Benchmark
  fonts-liberation fonts-dejavu-core fontconfig  # the program's font and its fallback
  poppler-utils                   # pdftotext and pdftoppm for the worksheet tests
)
if [ "${1:-}" = "--desktop-tools" ]; then
  # Screenshots and the start-up benchmark under a virtual display.
  packages+=(xvfb xauth xdotool imagemagick x11-utils time openbox)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
