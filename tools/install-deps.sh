#!/usr/bin/env bash
# Installs what Drommel needs on Debian 12, if it is missing:
#   install-deps.sh play     building and playing: compiler, CMake, Ninja, Qt 6, SDL2, ENet, fonts
#   install-deps.sh package  and the Debian packaging tools
#   install-deps.sh test     and the test toolchain (GoogleTest, Xvfb, xdotool, ImageMagick,
#                            the desktop-file and metainfo validators, lintian, ffmpeg's loudness meter,
#                            a window manager for the whole-screen tests (openbox),
#                            ss and python3 for the ways out of a network game,
#                            a headless Wayland desktop: sway, grim, Qt's Wayland plugin and
#                            what the virtual keyboard and mouse tool is built from)
# Nothing is installed when nothing is missing. Off Debian it names what is needed and leaves
# the installing to you.
set -euo pipefail
PLAY=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-l10n-tools libgl-dev libsdl2-dev libpng-dev libenet-dev
  fonts-dejavu-core fonts-liberation2 fonts-comic-neue
)
PACKAGE=(dpkg-dev file)
TEST=(
  libgtest-dev libx11-dev libxtst-dev xvfb xauth xdotool x11-utils imagemagick util-linux
  desktop-file-utils appstream groff-base ffmpeg lintian
  sway grim qt6-wayland libwayland-dev libxkbcommon-dev openbox wmctrl iproute2 python3
)
case "${1:-}" in
  play) wanted=("${PLAY[@]}") ;;
  package) wanted=("${PLAY[@]}" "${PACKAGE[@]}") ;;
  test) wanted=("${PLAY[@]}" "${PACKAGE[@]}" "${TEST[@]}") ;;
  *)
    echo "usage: $0 play|package|test" >&2
    exit 2
    ;;
esac

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  echo "Not a Debian system: make sure the equivalents of these are installed: ${wanted[*]}" >&2
  exit 0
fi
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" = 0 ] || SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
