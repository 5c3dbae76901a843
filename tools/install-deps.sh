#!/usr/bin/env bash
# Installs the Debian packages Clickmonger needs, only those that are missing. Without
# arguments: what building and playing need. With --test: also what the tests, the fuzzer,
# the benchmarks and the end-to-end runs need. Runs apt-get as root, or through sudo otherwise.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libxcb1-dev libmpg123-dev libpulse-dev
  fonts-liberation2
  qt6-wayland # a native window on a Wayland desktop, which the game prefers to XWayland
)
if [ "${1:-}" = "--test" ]; then
  packages+=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb openbox xdotool x11-utils scrot imagemagick sox
    libxdamage1 # bench/startup.sh: when a program's first picture reaches the X screen
    pulseaudio pulseaudio-utils
    pipewire pipewire-pulse wireplumber # the long sound play runs through PipeWire too
    clang libclang-rt-14-dev clang-format
    appstream desktop-file-utils
    qt6-base-private-dev dbus at-spi2-core python3-pyatspi # accessibility: events in tests, the AT-SPI bus
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng # the screen reader play
    weston xwayland # a headless Wayland compositor for the window suites and a play-through
    gnome-shell kwin-wayland kwin-style-breeze # the plays on GNOME's and Plasma's compositors
  )
elif [ $# -gt 0 ]; then
  echo "usage: $0 [--test]" >&2
  exit 2
fi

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
