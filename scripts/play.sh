#!/usr/bin/env bash
# Installs what is missing, builds Kelvarin into build/ and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target kelvarin -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Kelvarin needs a graphical display, and none is set (DISPLAY is empty). Run it from a desktop session, or headless with: cd build && xvfb-run -a -s '-screen 0 1920x1080x24' ./kelvarin" >&2
    exit 1
fi
cd "$root/build"
exec ./kelvarin
