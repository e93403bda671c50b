#!/usr/bin/env bash
# The release stage of the test command, after scripts/release.sh has written dist/: checks the
# release's files, makes the release again from a second clone in another folder (a path
# with a space), with the kept libraries copied to a folder on the other side of /usr, later,
# with another umask, locale and time zone, verifying it against the first
# with `release.sh --verify`, and compares every file byte for byte, with diffoscope's account of
# any difference. The third-party libraries are reused there; the game and its packages are
# built anew. Whether a kept library is the one a cold build makes is checked on the libraries
# each build ships as a file of its own, OpenAL Soft's (OpenAL32.dll, libopenal.so.1): built
# again from nothing for each toolchain, elsewhere and under another user's settings, they must
# land under the same key and be the same bytes. Also checks that the key follows the recipe;
# that --verify says `verified` of the same files against a record made with another dpkg,
# naming that tool, stops before it builds against a record of another FreeType, and refuses
# another zip, naming it and the inputs that differ; that the script refuses a tree with
# changes, a machine without a tool it needs and a dependency that fails, each in one line and
# leaving nothing in its output folder; and that the comparison catches a planted timestamp.
# Usage: tests/release/run.sh (KELVARIN_WINDOWS_DEPS_DIR and KELVARIN_PORTABLE_DEPS_DIR as for
# scripts/release.sh)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dist="$root/dist"
scratch="$root/build-release-test"
# shellcheck source=scripts/lib/release_files.sh
source "$root/scripts/lib/release_files.sh"

fail() {
    echo "FAIL: release: $*"
    exit 1
}
pass() { echo "PASS: release: $*"; }

"$root/scripts/deps.sh" diffoscope-minimal

version="$("$root/scripts/version.sh")"
buildinfo="$(release_record "$version")"
mapfile -t release_names < <(release_files "$version")
files=("${release_names[@]}" SHA256SUMS)
# The libraries the builds carry, by their source names.
mapfile -t libraries < <(awk '!/^#/ && NF {print $1}' "$root/third_party/libraries.txt")
windows_deps="${KELVARIN_WINDOWS_DEPS_DIR:-$root/build-windows}"
# shellcheck disable=SC2034 # read through ${!deps} below
portable_deps="${KELVARIN_PORTABLE_DEPS_DIR:-$root/build-portable}"

rm -rf "$scratch"
mkdir -p "$scratch"

# --- The release ------------------------------------------------------------------------------

[ -d "$dist" ] || fail "no $dist: run scripts/release.sh first"
[ "$(ls "$dist" | sort)" = "$(printf '%s\n' "${files[@]}" | sort)" ] ||
    fail "dist/ holds $(ls "$dist" | tr '\n' ' '), expected ${files[*]}"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
# The version reaches every file: in its name, and inside.
[ "$(dpkg-deb -f "$dist/kelvarin_${version}_amd64.deb" Version)" = "$version" ] ||
    fail "the package's version is not $version"
for archive in "kelvarin-$version.tar.gz" "kelvarin-$version-linux-x86_64.tar.gz"; do
    top="$(tar -tzf "$dist/$archive" | cut -d/ -f1 | sort -u)"
    [ "$top" = "${archive%.tar.gz}" ] || fail "$archive does not unpack into one folder named like itself ($top)"
done
top="$(unzip -Z1 "$dist/kelvarin-$version-win64.zip" | cut -d/ -f1 | sort -u)"
[ "$top" = "kelvarin-$version-win64" ] || fail "the zip does not unpack into kelvarin-$version-win64 ($top)"
# The source is the commit's, whole.
mkdir -p "$scratch/source"
tar -xzf "$dist/kelvarin-$version.tar.gz" -C "$scratch/source"
[ "$(git -C "$root" ls-files | sort)" = "$(cd "$scratch/source/kelvarin-$version" && find . -type f -o -type l | sed 's|^\./||' | sort)" ] ||
    fail "the source archive does not hold exactly the commit's files"
# The record names the commit and every kind of input.
[ "$(sed -n 's/^Commit: //p' "$dist/$buildinfo")" = "$(git -C "$root" rev-parse HEAD)" ] ||
    fail "$buildinfo does not name the commit"
for input in "${libraries[@]/#/source }" "font Quicksand-Bold.ttf" "font 3270-Regular.ttf" "tool cmake" \
    "tool dpkg" "tool binutils-mingw-w64-x86-64" "tool g++-mingw-w64-x86-64-posix" "system debian"; do
    grep -q "^ $input " "$dist/$buildinfo" || fail "$buildinfo does not name the input $input"
done
pass "dist/ holds the ${#files[@]} files of version $version, their checksums, the commit's source and the record of its inputs"

# --- Refusals ---------------------------------------------------------------------------------

# expect_refusal <what> <expected words> <clone> [env...]: release.sh fails with one line on its
# error output holding the words, and leaves no output folder behind.
expect_refusal() {
    local what="$1" words="$2" clone="$3" status=0
    shift 3
    env "$@" KELVARIN_RELEASE_DIR="$scratch/$what/dist" KELVARIN_RELEASE_WORK="$scratch/$what/work" \
        "$clone/scripts/release.sh" >"$scratch/$what.out" 2>"$scratch/$what.err" || status=$?
    [ "$status" != 0 ] || fail "$what: release.sh succeeded"
    [ "$(wc -l <"$scratch/$what.err")" = 1 ] ||
        fail "$what: release.sh wrote not one line but: $(cat "$scratch/$what.err")"
    grep -q "$words" "$scratch/$what.err" || fail "$what: release.sh said: $(cat "$scratch/$what.err")"
    [ ! -e "$scratch/$what/dist" ] && [ ! -e "$scratch/$what/dist.partial" ] ||
        fail "$what: release.sh left files in its output folder"
    pass "$what: $(cat "$scratch/$what.err")"
}

clone="$scratch/refusals/kelvarin"
git clone -q "$root" "$clone"
echo "# a change" >>"$clone/README.md"
expect_refusal dirty-tree "changes not committed" "$clone"
git -C "$clone" checkout -q README.md

# A machine without cpack: every other program of this one. The release runs under the system's
# own PATH, where cpack is; this one is played by starting it as if already under its
# environment, with a PATH that lacks it.
bin="$scratch/bin-without-cpack"
mkdir -p "$bin"
for program in /usr/local/bin/* /usr/bin/* /bin/*; do
    [ "$(basename "$program")" = cpack ] || ln -sf "$program" "$bin/"
done
expect_refusal missing-tool "cpack is missing" "$clone" _KELVARIN_CLEAN_ENV=1 PATH="$bin"

# A dependency that does not build: OpenAL Soft's source is not the one its hash names.
for tarball in "$clone"/third_party/openal-soft/openal-soft_*.orig.tar.gz; do
    echo "not OpenAL Soft" >"$tarball"
done
git -C "$clone" -c user.name=test -c user.email=test@kelvarin.invalid commit -q -am "A broken dependency"
expect_refusal failing-dependency "openal-soft.*see .*log" "$clone" \
    KELVARIN_WINDOWS_DEPS_DIR="$scratch/deps-windows" KELVARIN_PORTABLE_DEPS_DIR="$scratch/deps-portable"
rm -rf "$scratch/refusals" "$bin"

# --- The same release, made again elsewhere ---------------------------------------------------

# compare <first dist> <second dist>: every file the same bytes; diffoscope tells what differs.
compare() {
    local a="$1" b="$2" f same=1
    for f in "${files[@]}"; do
        if ! cmp -s "$a/$f" "$b/$f"; then
            same=0
            echo "$f differs between $a and $b; diffoscope says:"
            timeout 600 diffoscope --text - "$a/$f" "$b/$f" | head -n 120 || true
        fi
    done
    [ "$same" = 1 ]
}

again="$scratch/another place/kelvarin"
git clone -q "$root" "$again"
# The second release takes copies of the kept libraries from a folder that sorts on the other
# side of /usr from the first's: MinGW's linker orders the import table by the import libraries'
# paths, against Windows's own under /usr. The key does not depend on the folder, so the copies
# are reused as they are.
if [ "$(printf '%s\n' "$windows_deps" /usr | LC_ALL=C sort | head -n1)" = /usr ]; then
    elsewhere="$(mktemp -d "/tmp/kelvarin libraries.XXXXXX")"
else
    elsewhere="$(mktemp -d "/var/tmp/kelvarin libraries.XXXXXX")"
fi
trap 'rm -rf "$elsewhere"' EXIT
for toolchain in windows portable; do
    deps="${toolchain}_deps"
    mkdir -p "$elsewhere/$toolchain"
    cp -a "${!deps}"/deps-* "${!deps}/apt" "$elsewhere/$toolchain/"
done
# Another user's settings and a hostile environment: other compilers and flags, CMake's search
# path and toolchain file, a ccache-like wrapper first in PATH that compiles everything at -O0,
# and Git settings that change the source archive's line ends and modes. Only the release
# script's own may matter.
hostile="$scratch/hostile"
mkdir -p "$hostile/bin" "$hostile/home"
for compiler in cc c++ gcc g++ x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-g++-posix; do
    real="$(command -v "$compiler")" || continue
    printf '#!/bin/sh\nexec %s -O0 "$@"\n' "$real" >"$hostile/bin/$compiler"
    chmod +x "$hostile/bin/$compiler"
done
printf '[core]\n\tautocrlf = true\n[tar]\n\tumask = 0077\n' >"$hostile/home/.gitconfig"
# published_as <folder> <sed expression> [<file>]: the first release as published by a machine
# whose record differs as the expression makes it, and with other bytes in the file named, their
# sums in SHA256SUMS made to match.
published_as() {
    mkdir -p "$1"
    cp "$dist"/* "$1/"
    sed -i "$2" "$1/$buildinfo"
    ! cmp -s "$dist/$buildinfo" "$1/$buildinfo" || fail "$2 did not change the record"
    [ -z "${3:-}" ] || echo "other bytes" >>"$1/$3"
    (cd "$1" && sha256sum "${release_names[@]}" >SHA256SUMS)
}
dpkg_elsewhere='s/^\( tool dpkg \)[^ ]*/\11.21.0+elsewhere/'
# The first release as its publisher's machine would have recorded it with another dpkg: the
# files are the same, and --verify must say so and name the tool.
published_as "$scratch/published other dpkg" "$dpkg_elsewhere"
dpkg_here="$(sed -n 's/^ tool dpkg //p' "$dist/$buildinfo")"
started=$SECONDS
# It verifies itself against the first release; the comparison below says what differs, if
# anything does.
verified=0
(umask 077 && env LC_ALL=C LANG=C TZ=Pacific/Kiritimati HOME="$hostile/home" \
    PATH="$hostile/bin:$PATH" CC=clang CXX=clang++ CFLAGS=-O0 CXXFLAGS=-O0 LDFLAGS=-s \
    CMAKE_PREFIX_PATH=/nonexistent CMAKE_TOOLCHAIN_FILE=/nonexistent/toolchain.cmake \
    KELVARIN_RELEASE_DIR="$scratch/dist-again" KELVARIN_RELEASE_WORK="$scratch/work-again" \
    KELVARIN_WINDOWS_DEPS_DIR="$elsewhere/windows" KELVARIN_PORTABLE_DEPS_DIR="$elsewhere/portable" \
    "$again/scripts/release.sh" --verify "$scratch/published other dpkg") >"$scratch/again.log" 2>&1 ||
    verified=$?
echo "release: made again in $((SECONDS - started)) s"
[ -d "$scratch/dist-again" ] || fail "the second release failed: $(tail -n 5 "$scratch/again.log")"
compare "$dist" "$scratch/dist-again" || fail "the two releases differ"
[ "$verified" = 0 ] && grep -q "verified: every file is the published one" "$scratch/again.log" ||
    fail "release.sh --verify did not verify a release of the same bytes: $(tail -n 5 "$scratch/again.log")"
tool_line="built here with dpkg $dpkg_here; the release was built with 1.21.0+elsewhere"
[ "$(grep -c '^release.sh: built here ' "$scratch/again.log")" = 1 ] &&
    grep -qxF "release.sh: $tool_line" "$scratch/again.log" ||
    fail "release.sh --verify did not name dpkg alone as the tool that moved: $(tail -n 5 "$scratch/again.log")"
# What the second release's game linked: the libraries its build tree's deps/ leads to, which
# must be the copies, reused as they were rather than built again.
linked="$(readlink "$scratch/work-again/windows/game/deps")" ||
    fail "the second release's Windows build has no deps/ link to name what it linked"
case "$linked" in
"$elsewhere/windows/deps-"*) ;;
*) fail "the second release linked the libraries in $linked, not the copies in $elsewhere" ;;
esac
built_again="$scratch/work-again/logs"
if grep -E ": building ($(IFS='|' && echo "${libraries[*]}")|googletest) " \
    "$built_again/windows.log" "$built_again/portable.log"; then
    fail "the second release built libraries again instead of reusing the copies in $elsewhere"
fi
pass "a second release from $again, with the libraries in $elsewhere, under hostile compilers, flags, wrappers and Git settings, is byte for byte the first, and --verify says so: ${files[*]}"
echo "release: --verify against a record of another dpkg said:"
grep -A3 '^release.sh: verified' "$scratch/again.log" | sed 's/^/  /'

# verify_elsewhere <name> <published folder>: the second clone's --verify of that published
# release, with the kept libraries, into dist-<name> and work-<name>, its output in <name>.log;
# its exit status in refused.
verify_elsewhere() {
    refused=0
    env KELVARIN_RELEASE_DIR="$scratch/dist-$1" KELVARIN_RELEASE_WORK="$scratch/work-$1" \
        KELVARIN_WINDOWS_DEPS_DIR="$elsewhere/windows" KELVARIN_PORTABLE_DEPS_DIR="$elsewhere/portable" \
        "$again/scripts/release.sh" --verify "$2" >"$scratch/$1.log" 2>&1 || refused=$?
}

# A record of another FreeType than Debian serves: --verify asks Debian for it, is not given it,
# and stops before it builds anything, naming the package.
published_as "$scratch/published other freetype" 's/^\( source freetype \)[^ ]*/\12.0.0+planted-1/'
verify_elsewhere freetype "$scratch/published other freetype"
[ "$refused" != 0 ] || fail "release.sh --verify went on with a record of another FreeType"
grep -q "^release.sh: .*freetype: published 2.0.0+planted-1, here " "$scratch/freetype.log" ||
    fail "release.sh --verify did not name FreeType: $(tail -n 3 "$scratch/freetype.log")"
[ ! -e "$scratch/dist-freetype" ] && [ ! -e "$scratch/work-freetype/logs/portable.log" ] ||
    fail "release.sh --verify built with a record of another FreeType before refusing it"
pass "a record of another FreeType stops --verify before it builds: $(tail -n 1 "$scratch/freetype.log")"

# A zip other than this source builds, published with honest sums by a machine with another dpkg:
# refused, naming the zip and then dpkg.
zip="kelvarin-$version-win64.zip"
published_as "$scratch/published other zip" "$dpkg_elsewhere" "$zip"
verify_elsewhere zip "$scratch/published other zip"
[ "$refused" != 0 ] || fail "release.sh --verify verified another zip"
sed -n '/^release.sh: these files differ/,$p' "$scratch/zip.log" >"$scratch/zip-verdict.txt"
printf '%s\n' "release.sh: these files differ from the published ones: $zip" \
    "release.sh: the inputs differ:" "  dpkg: published 1.21.0+elsewhere, here $dpkg_here" |
    cmp -s - "$scratch/zip-verdict.txt" ||
    fail "release.sh --verify did not name the zip and dpkg alone: $(tail -n 4 "$scratch/zip.log")"
pass "another zip is refused by --verify, naming it and the inputs that differ:"
sed 's/^/  /' "$scratch/zip-verdict.txt"

# --- Kept libraries are cold ones -------------------------------------------------------------

# The key is every input: another with a flag of the recipe changed (that it is the same in another
# folder, the cold builds below show).
key_folder="$("$root/tests/release/libraries.sh" portable "$scratch/key/a")" ||
    fail "naming the portable libraries' key failed"
key="$(basename "$key_folder")"
cp -r "$again" "$scratch/recipe changed"
sed -i 's/-DFT_DISABLE_BROTLI=ON/-DFT_DISABLE_BROTLI=OFF/' "$scratch/recipe changed/scripts/lib/third_party.sh"
changed_folder="$("$scratch/recipe changed/tests/release/libraries.sh" portable "$scratch/key/b")" ||
    fail "naming the portable libraries' key with the recipe changed failed"
changed_key="$(basename "$changed_folder")"
[ "$key" != "$changed_key" ] || fail "the libraries' key $key did not change with a flag of the recipe"
pass "the libraries' key follows the recipe: $key, $changed_key with one flag changed"

# OpenAL Soft built from nothing, elsewhere, later, under another user's settings, for each
# toolchain, is the kept one.
for toolchain in windows portable; do
    deps="${toolchain}_deps"
    "$again/tests/release/cold_check.sh" "$toolchain" "${!deps}" "$scratch/another place/cold $toolchain" ||
        fail "OpenAL Soft built cold for $toolchain is not the kept one"
done

# The comparison catches a timestamp that leaks: the portable tarball packed again the release's
# way, but keeping the files' own times, after one of them was touched now.
source "$root/scripts/lib/archive.sh"
planted="$scratch/dist-planted"
cp -r "$scratch/dist-again" "$planted"
portable="kelvarin-$version-linux-x86_64"
mkdir -p "$scratch/planted"
tar -xzf "$planted/$portable.tar.gz" -C "$scratch/planted"
pack_tree "$scratch/planted" "$portable" "$scratch/repacked.tar.gz"
cmp -s "$scratch/repacked.tar.gz" "$planted/$portable.tar.gz" ||
    fail "the portable tarball packed again from its own files is not the same bytes"
touch "$scratch/planted/$portable/README.txt"
pack_tree "$scratch/planted" "$portable" "$planted/$portable.tar.gz"
if compare "$dist" "$planted" >"$scratch/planted.txt"; then
    fail "the comparison did not see a planted timestamp"
fi
grep -q "README.txt" "$scratch/planted.txt" ||
    fail "diffoscope did not name the planted file: $(head -n 30 "$scratch/planted.txt")"
pass "the comparison catches a planted timestamp; diffoscope: $(grep -m1 'README.txt' "$scratch/planted.txt" | sed 's/^[ │├─]*//')"

rm -rf "$scratch"
