#!/usr/bin/env bash
# Builds the Debian package and checks it as a distribution's packager would: what it holds and
# what it depends on, lintian, the manual page, the software-centre metadata and the menu entry.
# Usage: package_test.sh <build dir>
set -u
build="$1"
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$build" || exit 1
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# What the tools write for themselves goes there too: lintian leaves the cache of the ELF files it
# read in the temporary folder.
export TMPDIR="$scratch"
# The package and CPack's staging written into the test's own folder, not the build's.
cpack -G DEB -B "$scratch/package" >/dev/null || { echo "FAIL: cpack"; exit 1; }
deb="$(ls "$scratch"/package/kelvarin_*.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || { echo "FAIL: no package was written"; exit 1; }
id=io.github.kelvarin.Kelvarin

contents="$(dpkg-deb -c "$deb")"
for f in ./usr/games/kelvarin ./usr/libexec/kelvarin/kelvarin \
         ./usr/share/kelvarin/Resources/Fonts/Reactor-Sans.ttf \
         ./usr/share/kelvarin/Resources/Fonts/VCR_OSD_MONO.ttf \
         ./usr/share/kelvarin/Resources/Sounds/boom.wav \
         ./usr/share/applications/$id.desktop \
         ./usr/share/icons/hicolor/256x256/apps/$id.png \
         ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/man/man6/kelvarin.6.gz \
         ./usr/share/doc/kelvarin/copyright ./usr/share/doc/kelvarin/changelog.gz; do
    grep -q " $f\$" <<<"$contents" || { echo "FAIL: $f is not in the package"; exit 1; }
done
# The launcher of prefix installs must not come along: Debian wants games in /usr/games only.
if grep -q " ./usr/bin/" <<<"$contents"; then
    echo "FAIL: the package installs into /usr/bin:"
    grep " ./usr/bin/" <<<"$contents"
    exit 1
fi
# A clean lintian report must come from the package itself, not from silenced tags.
if grep -q "/lintian/overrides/" <<<"$contents"; then
    echo "FAIL: the package carries lintian overrides"
    exit 1
fi

# Lintian as Debian runs it: errors and warnings fail, information tags are only shown. Its
# exit status counts too, or lintian failing to run at all would pass as a clean report.
lintian_out="$(lintian --display-info "$deb" 2>&1)"
lintian_status=$?
lintian_out="$(grep -v "^running with root privileges" <<<"$lintian_out")"
if [ "$lintian_status" -ne 0 ] || grep -q "^[EW]: " <<<"$lintian_out"; then
    echo "FAIL: lintian exited $lintian_status, with errors or warnings:"
    echo "$lintian_out"
    exit 1
fi

root="$scratch/root"
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }

# The package depends on exactly the SFML runtime packages whose libraries the packaged program
# links, whichever SFML version this system has (2.5 on Debian 12, 2.6 on Debian 13).
depends="$(dpkg-deb -f "$deb" Depends)"
program="$root/usr/libexec/kelvarin/kelvarin"
linked=""
for soname in $(objdump -p "$program" | awk '$1 == "NEEDED" && $2 ~ /^libsfml-/ { print $2 }'); do
    owner="$(dpkg-query -S "*/$soname" 2>/dev/null | head -n 1 | cut -d: -f1)"
    [ -n "$owner" ] || { echo "FAIL: no installed package holds $soname"; exit 1; }
    linked="$linked $owner"
done
for part in graphics window audio system; do
    grep -q "libsfml-$part" <<<"$linked" || {
        echo "FAIL: the program does not link SFML's $part library:$linked"; exit 1; }
done
linked="$(tr ' ' '\n' <<<"$linked" | sed '/^$/d' | sort -u)"
named="$(tr ',' '\n' <<<"$depends" | sed -n 's/^ *\(libsfml-[^ ]*\).*/\1/p' | sort -u)"
[ "$linked" = "$named" ] || {
    echo "FAIL: the program links SFML from $(echo $linked) but Depends names $(echo $named):" \
        "$depends"
    exit 1; }

# The manual page as man shows it, with every formatter warning; an 80-column terminal, as
# lintian uses, so a table too wide for it counts.
man_err="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l \
    "$root/usr/share/man/man6/kelvarin.6.gz" 2>&1 >"$scratch/man.txt")"
[ -z "$man_err" ] || {
    echo "FAIL: the manual page renders with warnings:"; echo "$man_err"; exit 1; }
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS CONTROLS FILES "EXIT STATUS"; do
    grep -q "^$heading\$" "$scratch/man.txt" || {
        echo "FAIL: the manual page has no $heading section"; cat "$scratch/man.txt"; exit 1; }
done

# The metadata, and the desktop entry it launches, as a software centre reads them from /usr.
appstreamcli validate-tree --no-net "$root" || { echo "FAIL: appstreamcli validate-tree"; exit 1; }
desktop-file-validate "$root/usr/share/applications/$id.desktop" || exit 1
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
# The menu entry and the metadata must show the same icon, and that icon must be installed.
icon="$(sed -n 's/^Icon=//p' "$root/usr/share/applications/$id.desktop")"
stock="$(sed -n 's:.*<icon type="stock">\(.*\)</icon>.*:\1:p' "$metainfo")"
[ "$icon" = "$stock" ] || { echo "FAIL: desktop icon '$icon', metadata icon '$stock'"; exit 1; }
[ -f "$root/usr/share/icons/hicolor/256x256/apps/$icon.png" ] || {
    echo "FAIL: icon $icon is not installed"; exit 1; }
# Software centres link the game's home page.
grep -q '<url type="homepage">https\?://[^<]' "$metainfo" || {
    echo "FAIL: the metadata names no home page"; exit 1; }
# Software centres fetch the screenshots from the repository: each one the metadata names must
# be there, under docs/screenshots.
shots="$(sed -n 's:.*<image>.*/\(docs/screenshots/[^<]*\)</image>.*:\1:p' "$metainfo")"
[ -n "$shots" ] || { echo "FAIL: the metadata names no screenshot of docs/screenshots"; exit 1; }
for shot in $shots; do
    [ -f "$source_dir/$shot" ] || {
        echo "FAIL: the metadata shows $shot, not in the repository"; exit 1; }
done

# A new version must come with its changelog entry and its release in the metadata.
version="$(dpkg-deb -f "$deb" Version)"
zcat "$root/usr/share/doc/kelvarin/changelog.gz" >"$scratch/changelog"
logged="$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)"
[ "$logged" = "$version" ] || {
    echo "FAIL: the package is $version, the changelog's latest entry $logged"; exit 1; }
grep -q "<release version=\"$version\"" "$metainfo" || {
    echo "FAIL: the metadata has no release $version"; exit 1; }

echo "$lintian_out"
echo "PASS: $deb is lintian-clean, holds the game, its manual page and metadata," \
    "and depends on: $depends"
