#!/usr/bin/env bash
# Prints the game's version, the one CMakeLists.txt's project() sets: the release's files, the
# Windows program's details and the package all carry it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
version="$(sed -n 's/^project(Kelvarin VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
if [ -z "$version" ]; then
    echo "version.sh: no project version in $root/CMakeLists.txt" >&2
    exit 1
fi
echo "$version"
