#!/usr/bin/env bash
# Builds the Debian package and checks what it holds and what it depends on.
# Usage: package_test.sh <build dir>
set -u
build="$1"
cd "$build" || exit 1
rm -rf package
cpack -G DEB >/dev/null || { echo "FAIL: cpack"; exit 1; }
deb="$(ls package/kelvarin_*.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || { echo "FAIL: no package was written"; exit 1; }

contents="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/kelvarin ./usr/libexec/kelvarin/kelvarin \
         ./usr/share/kelvarin/Resources/Fonts/Reactor-Sans.ttf \
         ./usr/share/kelvarin/Resources/Fonts/VCR_OSD_MONO.ttf \
         ./usr/share/kelvarin/Resources/Sounds/boom.wav \
         ./usr/share/applications/kelvarin.desktop \
         ./usr/share/icons/hicolor/256x256/apps/kelvarin.png; do
    grep -q " $f\$" <<<"$contents" || { echo "FAIL: $f is not in the package"; exit 1; }
done

depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libsfml-graphics2.5 libsfml-window2.5 libsfml-audio2.5 libsfml-system2.5; do
    grep -q "$lib" <<<"$depends" || { echo "FAIL: Depends lacks $lib: $depends"; exit 1; }
done
echo "PASS: $deb holds the game and depends on: $depends"
