#!/usr/bin/env bash
# Makes a release of the committed tree, on Debian 12:
#
#     scripts/release.sh      ->  dist/kelvarin-<v>.tar.gz               the source
#                                 dist/kelvarin_<v>_amd64.deb            for Debian 12
#                                 dist/kelvarin-<v>-linux-x86_64.tar.gz  for any desktop Linux
#                                 dist/kelvarin-<v>-win64.zip            for Windows
#                                 dist/SHA256SUMS
#
# The source archive is made first, and everything else is built from it, unpacked, so the
# binaries come from exactly the published source. Two runs of the same commit write the same
# bytes, wherever the clone is, whenever it runs, whatever the user's umask, locale and time
# zone: times are the last commit's (SOURCE_DATE_EPOCH), archives list their entries in order
# with fixed owners, and the script sets its own umask, locale and time zone.
#
# A tree with changes not committed is refused. A failing step says so in one line naming its
# log and leaves dist/ as it was.
#
# Options (environment): KELVARIN_RELEASE_DIR (default dist), KELVARIN_RELEASE_WORK (default
# build-release: the build folders, made anew every run), KELVARIN_WINDOWS_DEPS_DIR (default
# build-windows) and KELVARIN_PORTABLE_DEPS_DIR (default build-portable): where the third-party
# libraries built for the Windows and the portable builds are kept and reused from, KELVARIN_JOBS.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

say() { echo "release.sh: $*"; }
fail() {
    echo "release.sh: $*" >&2
    exit 1
}

# The same bytes whoever runs it: files readable by all, messages and sorting of the C locale,
# times in UTC (a zip stores local times).
umask 022
export LC_ALL=C.UTF-8 TZ=UTC
unset LANGUAGE

# --- What it needs ----------------------------------------------------------------------------

for tool in git tar gzip sha256sum cmake cpack dpkg-deb; do
    command -v "$tool" >/dev/null 2>&1 ||
        fail "$tool is missing (scripts/deps.sh installs it)"
done
git -C "$root" rev-parse --git-dir >/dev/null 2>&1 ||
    fail "$root is not a Git clone: a release is made of a commit"
changes="$(git -C "$root" status --porcelain)"
if [ -n "$changes" ]; then
    fail "the tree has changes not committed (git status): commit or stash them first"
fi

version="$("$root/scripts/version.sh" 2>/dev/null)" || fail "no project version in $root/CMakeLists.txt"
commit="$(git -C "$root" rev-parse HEAD)"
SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct)"
export SOURCE_DATE_EPOCH

dist="${KELVARIN_RELEASE_DIR:-$root/dist}"
work="${KELVARIN_RELEASE_WORK:-$root/build-release}"
export KELVARIN_WINDOWS_DEPS_DIR="${KELVARIN_WINDOWS_DEPS_DIR:-$root/build-windows}"
export KELVARIN_PORTABLE_DEPS_DIR="${KELVARIN_PORTABLE_DEPS_DIR:-$root/build-portable}"
mkdir -p "$(dirname "$dist")" "$KELVARIN_WINDOWS_DEPS_DIR" "$KELVARIN_PORTABLE_DEPS_DIR"
dist="$(cd "$(dirname "$dist")" && pwd)/$(basename "$dist")"
KELVARIN_WINDOWS_DEPS_DIR="$(cd "$KELVARIN_WINDOWS_DEPS_DIR" && pwd)"
KELVARIN_PORTABLE_DEPS_DIR="$(cd "$KELVARIN_PORTABLE_DEPS_DIR" && pwd)"

# Everything is written into a folder beside dist/ and moved into place only when all is done.
rm -rf "$work"
mkdir -p "$work/logs"
work="$(cd "$work" && pwd)"
logs="$work/logs"
staging="$dist.partial"
rm -rf "$staging"
mkdir -p "$staging"
trap 'rm -rf "$staging"' EXIT

say "Kelvarin $version from commit $commit (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"

# step <what> <log> <command...>: runs a step with its output in its log; a failure ends the
# release with one line naming the log.
step() {
    local what="$1" log="$2" started=$SECONDS
    shift 2
    if ! "$@" >"$log" 2>&1; then
        # The build scripts end with a line of their own naming the log of the part that failed.
        local cause
        cause="$(grep -E '^[a-z]+\.sh: ' "$log" | tail -n 1 || true)"
        fail "$what failed${cause:+ ($cause)}; see $log"
    fi
    say "$what in $((SECONDS - started)) s"
}

# --- The source -------------------------------------------------------------------------------

# git archive lists the commit's files in order, as root, with the commit's time; gzip -n leaves
# out the archive's own name and time.
name="kelvarin-$version"
make_source() {
    git -C "$root" archive --format=tar --prefix="$name/" "$commit" | gzip -9n >"$staging/$name.tar.gz"
}
step "packing the source" "$logs/source.log" make_source

# Every build starts from the source archive, unpacked.
source_tree="$work/src/$name"
mkdir -p "$work/src"
tar -xzf "$staging/$name.tar.gz" -C "$work/src"

# --- The portable Linux build -----------------------------------------------------------------

make_portable() {
    KELVARIN_PORTABLE_DIR="$work/portable" "$source_tree/scripts/portable.sh" &&
        cp "$work/portable/package/$name-linux-x86_64.tar.gz" "$staging/"
}
step "building the portable Linux release" "$logs/portable.log" make_portable

# --- Windows ----------------------------------------------------------------------------------

make_windows() {
    KELVARIN_WINDOWS_DIR="$work/windows" "$source_tree/scripts/windows.sh" &&
        cp "$work/windows/package/$name-win64.zip" "$staging/"
}
step "building the Windows release" "$logs/windows.log" make_windows

# --- Debian 12's package ----------------------------------------------------------------------

deb_build="$work/deb"
make_deb() {
    cmake -S "$source_tree" -B "$deb_build" -DCMAKE_BUILD_TYPE=Release -DKELVARIN_TESTS=OFF &&
        cmake --build "$deb_build" -j"${KELVARIN_JOBS:-$(nproc)}" &&
        (cd "$deb_build" && cpack -G DEB) &&
        cp "$deb_build/package/kelvarin_${version}_amd64.deb" "$staging/"
}
step "building the Debian package" "$logs/deb.log" make_deb

# --- Checksums, and the release in place ------------------------------------------------------

(cd "$staging" && sha256sum "$name.tar.gz" "kelvarin_${version}_amd64.deb" \
    "$name-linux-x86_64.tar.gz" "$name-win64.zip" >SHA256SUMS)
rm -rf "$dist"
mv "$staging" "$dist"
trap - EXIT
say "wrote $dist:"
sed 's/^/  /' "$dist/SHA256SUMS"
