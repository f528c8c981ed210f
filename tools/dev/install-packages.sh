#!/bin/sh
# Installs the Debian packages the game needs to build and run; with
# --tests also those of the test suite and the benchmarks.
set -e
packages="g++ cmake pkg-config make liballegro5-dev liballegro-image5-dev liballegro-ttf5-dev
  liballegro-audio5-dev liballegro-acodec5-dev liballegro-dialog5-dev libjpeg-dev libx11-dev libvips-dev"
if [ "${1:-}" = "--tests" ]; then
    packages="$packages libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils x11-xkb-utils python3-fonttools
      imagemagick wmctrl openbox fonts-liberation2 python3 python3-pil python3-numpy python3-cairosvg
      sox libsox-fmt-all vorbis-tools clang libclang-rt-14-dev
      dpkg-dev file lintian appstream desktop-file-utils man-db"
fi
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $packages
