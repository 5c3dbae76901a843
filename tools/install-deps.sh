#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Clickmonger need,
# only those that are missing. Runs apt-get as root, or through sudo otherwise.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libmpg123-dev libpulse-dev
  fonts-liberation2
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb openbox xdotool x11-utils imagemagick sox
  pulseaudio pulseaudio-utils
  clang libclang-rt-14-dev
  appstream desktop-file-utils
  qt6-base-private-dev dbus at-spi2-core python3-pyatspi # accessibility: events in tests, the AT-SPI bus
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
