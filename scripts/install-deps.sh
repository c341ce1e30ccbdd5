#!/usr/bin/env bash
# Installs, with apt-get, the Debian 12 packages that building and testing
# Kestrane needs and that are not installed yet. Safe to run any number of times.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config python3
  qt6-base-dev libgl-dev
  libsqlite3-dev libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2
  clang-format clang-tidy clang libclang-rt-14-dev mold
  xvfb xauth x11-apps x11-utils xdotool qt6-qpa-plugins sqlite3
  dpkg-dev desktop-file-utils appstream
  openbox
  qt6-svg-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  librsvg2-bin poppler-utils ffmpeg
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
