#!/usr/bin/env bash
# Whether kept third-party libraries are the ones a cold build makes: builds OpenAL Soft (the
# library each build ships as a file of its own) from nothing by the release's recipe in a
# folder of its own, later, under another user's umask, locale and time zone, and requires it
# to land under the kept build's key with the same bytes (the package and CMake files, which
# name the folder they lie in, aside). A file that differs is named, with diffoscope's account.
# Usage: cold_check.sh <windows|portable> <kept libraries' folder> <scratch folder>
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
toolchain="$1"
kept_dir="$2"
scratch="$3"

started=$SECONDS
mkdir -p "$scratch"
prefix="$(cd "$scratch" && umask 077 && env LC_ALL=C LANG=C TZ=Pacific/Kiritimati \
    "$here/libraries.sh" "$toolchain" "$scratch" openal-soft 2>"$scratch/build.log")" || {
    echo "FAIL: building OpenAL Soft cold for $toolchain failed: $(tail -n 3 "$scratch/build.log")"
    exit 1
}
kept="$kept_dir/$(basename "$prefix")"
if [ ! -d "$kept" ]; then
    echo "FAIL: the kept $toolchain libraries are not under the cold build's key $(basename "$prefix")"
    exit 1
fi
differ=0
compared=0
while IFS= read -r file; do
    compared=$((compared + 1))
    if ! cmp -s "$prefix/$file" "$kept/$file"; then
        differ=1
        echo "FAIL: $file differs between the kept $toolchain libraries and a cold build; diffoscope says:"
        timeout 600 diffoscope --text - "$kept/$file" "$prefix/$file" | head -n 60 || true
    fi
done < <(cd "$prefix" && find . -type f ! -name '*.pc' ! -name '*.cmake' ! -name INPUTS \
    ! -name '.built-*' | sed 's|^\./||' | sort)
[ "$differ" = 0 ] || exit 1
# A cold build that installed nothing would otherwise match the kept one trivially.
if [ "$compared" = 0 ]; then
    echo "FAIL: the cold build of OpenAL Soft for $toolchain installed no file to compare"
    exit 1
fi
echo "PASS: release: OpenAL Soft built cold for $toolchain in $((SECONDS - started)) s is the kept one, byte for byte ($compared files)"
