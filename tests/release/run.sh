#!/usr/bin/env bash
# The release stage of the test command, after scripts/release.sh has written dist/: checks the
# release's five files, makes the release again from a second clone in another folder (a path
# with a space), later, with another umask, locale and time zone, and compares every file byte
# for byte, with diffoscope's account of any difference. The third-party libraries built for the
# Windows and portable builds are reused; the game and its packages are built anew. Also checks
# that the script refuses a tree with changes, a machine without a tool it needs and a dependency
# that fails, each in one line and leaving nothing in its output folder, and that the comparison
# catches a planted timestamp.
# Usage: tests/release/run.sh (KELVARIN_WINDOWS_DEPS_DIR and KELVARIN_PORTABLE_DEPS_DIR as for
# scripts/release.sh)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dist="$root/dist"
scratch="$root/build-release-test"

fail() {
    echo "FAIL: release: $*"
    exit 1
}
pass() { echo "PASS: release: $*"; }

"$root/scripts/deps.sh" diffoscope-minimal

version="$("$root/scripts/version.sh")"
files=("kelvarin-$version.tar.gz" "kelvarin_${version}_amd64.deb"
    "kelvarin-$version-linux-x86_64.tar.gz" "kelvarin-$version-win64.zip" SHA256SUMS)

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
pass "dist/ holds the five files of version $version, their checksums and the commit's source"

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

# A machine without cpack: every other program of this one.
bin="$scratch/bin-without-cpack"
mkdir -p "$bin"
for program in /usr/local/bin/* /usr/bin/* /bin/*; do
    [ "$(basename "$program")" = cpack ] || ln -sf "$program" "$bin/"
done
expect_refusal missing-tool "cpack is missing" "$clone" PATH="$bin"

# A dependency that does not build: OpenAL Soft's source is not the one its hash names.
echo "not OpenAL Soft" >"$clone/third_party/openal-soft/openal-soft_1.24.2.orig.tar.gz"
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
started=$SECONDS
# Another user's settings: only the release script's own may matter.
(umask 077 && env LC_ALL=C LANG=C TZ=Pacific/Kiritimati \
    KELVARIN_RELEASE_DIR="$scratch/dist-again" KELVARIN_RELEASE_WORK="$scratch/work-again" \
    KELVARIN_WINDOWS_DEPS_DIR="${KELVARIN_WINDOWS_DEPS_DIR:-$root/build-windows}" \
    KELVARIN_PORTABLE_DEPS_DIR="${KELVARIN_PORTABLE_DEPS_DIR:-$root/build-portable}" \
    "$again/scripts/release.sh") || fail "the second release failed"
echo "release: made again in $((SECONDS - started)) s"
compare "$dist" "$scratch/dist-again" || fail "the two releases differ"
pass "a second release from $again is byte for byte the first: ${files[*]}"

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
