#!/usr/bin/env bash
# Installs every Debian package Corvale needs to build, run and test.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
PKGS=(
  build-essential cmake ninja-build pkg-config ccache clang-format
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev
  qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite
  libgl-dev
  libsdl2-dev libsdl2-mixer-dev fluidsynth timgm6mb-soundfont
  libcurl4-openssl-dev libminiupnpc-dev
  nlohmann-json3-dev
  espeak-ng sox
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  python3 python3-aiosmtpd openssl
  lintian appstream desktop-file-utils
  xvfb xauth xdotool x11-utils imagemagick openbox
  dbus dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  fonts-dejavu-core
  # the hand review's desktop test deals a known hand: the program's clock
  # (its shuffle seed) stands still at a chosen time of day
  faketime
  # the router test: a real UPnP gateway (miniupnpd) in network namespaces
  miniupnpd-nftables miniupnpc nftables iproute2
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
