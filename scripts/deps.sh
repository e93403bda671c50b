#!/usr/bin/env bash
# Installs the Debian packages Kelvarin needs to build, run and test, if any are missing, and
# those named as arguments (a test stage's own tools).
# Usage: deps.sh [package...]
set -euo pipefail

packages=(
    build-essential cmake pkg-config git
    libsfml-dev libopenal-dev libx11-dev libxrandr-dev libxtst-dev libgtest-dev googletest
    fonts-quicksand fonts-3270
    xvfb xauth x11-utils xdotool openbox wmctrl imagemagick sox python3
    desktop-file-utils dpkg-dev file
    lintian appstream man-db groff-base
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
# Other builds on a shared machine may hold dpkg's lock for a while: wait for it.
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q \
    --no-install-recommends "${missing[@]}"
