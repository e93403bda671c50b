#!/usr/bin/env bash
# Makes a release of the committed tree, on Debian 12:
#
#     scripts/release.sh      ->  dist/kelvarin-<v>.tar.gz               the source
#                                 dist/kelvarin_<v>_amd64.deb            for Debian 12
#                                 dist/kelvarin-<v>-linux-x86_64.tar.gz  for any desktop Linux
#                                 dist/kelvarin-<v>-win64.zip            for Windows
#                                 dist/kelvarin-<v>.buildinfo            every input, named
#                                 dist/SHA256SUMS
#     scripts/release.sh --verify DIR
#                               makes the release and compares it with a published one: DIR
#                               holds its SHA256SUMS and .buildinfo
#
# The source archive is made first, and everything else is built from it, unpacked, so the
# binaries come from exactly the published source. Two runs of the same commit write the same
# bytes, wherever the clone is, whenever it runs, whatever the user's umask, locale and time
# zone: times are the last commit's (SOURCE_DATE_EPOCH), archives list their entries in order
# with fixed owners, and the script sets its own umask, locale and time zone.
#
# The .buildinfo names every input that decides the bytes: the commit and its time, each Debian
# source package's version and files' sha256, OpenAL Soft's, the fonts' packages and sha256, the
# tools' Debian versions and the build host's Debian release. The same inputs give the same bytes;
# --verify says which input differs where the bytes do, and asks Debian for the recorded source
# versions while it still serves them.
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

# shellcheck source=scripts/lib/clean_env.sh
source "$root/scripts/lib/clean_env.sh"
clean_env_enter "$0" "$@"
# shellcheck source=scripts/lib/messages.sh
source "$root/scripts/lib/messages.sh"
# shellcheck source=scripts/lib/inputs.sh
source "$root/scripts/lib/inputs.sh"
# shellcheck source=scripts/lib/release_files.sh
source "$root/scripts/lib/release_files.sh"

published=""
case "${1:-}" in
"") ;;
--verify)
    [ -n "${2:-}" ] || fail "usage: release.sh [--verify DIR]"
    # The folder itself, links resolved: it is compared as a file system object below.
    published="$(cd "$2" 2>/dev/null && pwd -P)" || fail "no folder $2 to verify against"
    ;;
*) fail "usage: release.sh [--verify DIR]" ;;
esac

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

version="$("$root/scripts/version.sh" 2>/dev/null)" || fail "no project version in $root/CMakeLists.txt"
commit="$(git -C "$root" rev-parse HEAD)"
SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct)"
export SOURCE_DATE_EPOCH
name="kelvarin-$version"
buildinfo="$name.buildinfo"

# buildinfo_field <file> <field>: a field's value.
buildinfo_field() { sed -n "s/^$2: //p" "$1"; }
# buildinfo_inputs <file>: the input lines, the last field's.
buildinfo_inputs() { sed -n '/^Inputs:$/,$p' "$1" | sed '1d;s/^ //'; }

mapfile -t release_names < <(release_files "$version")

dist="${KELVARIN_RELEASE_DIR:-$root/dist}"
work="${KELVARIN_RELEASE_WORK:-$root/build-release}"
staging="$dist.partial"

# --- A published release, checked before anything is built ------------------------------------

# object_of <path>: the file system object a path names (device and inode), empty for none.
object_of() { stat -L -c '%d:%i' "$1" 2>/dev/null || true; }
# lies_in <folder> <other>: the folder is the other one or lies inside it, as objects: whatever
# links or spellings lead to either.
lies_in() {
    local here="$1" other
    other="$(object_of "$2")"
    [ -n "$other" ] || return 1
    while :; do
        [ "$(object_of "$here")" = "$other" ] && return 0
        [ "$here" != / ] || return 1
        here="$(dirname "$here")"
    done
}
# published_sum <name>: the sum SHA256SUMS records for the file.
published_sum() { awk -v n="$1" '$2 == n || $2 == "*" n {print $1}' "$published/SHA256SUMS"; }

# The folder lies apart from what the release writes and removes; its SHA256SUMS names exactly
# the files of a release of this version; every one of them present beside it has the bytes it
# names; the record is there, and is of this commit.
check_published() {
    local folder name listed missing extra changed=() actual
    for folder in "$dist" "$staging" "$work"; do
        ! lies_in "$published" "$folder" ||
            fail "$published is $folder or lies inside it, which the release writes anew: verify against a copy elsewhere"
    done
    [ -f "$published/SHA256SUMS" ] || fail "$published has no SHA256SUMS"
    grep -Evq '^[0-9a-f]{64} [ *][^ /]+$' "$published/SHA256SUMS" &&
        fail "$published/SHA256SUMS has lines that are not the checksum of a file beside it"
    listed="$(awk '{sub(/^\*/, "", $2); print $2}' "$published/SHA256SUMS" | LC_ALL=C sort)"
    [ -z "$(uniq -d <<<"$listed")" ] ||
        fail "$published/SHA256SUMS names a file twice: $(uniq -d <<<"$listed" | paste -sd ' ')"
    missing="$(LC_ALL=C comm -23 <(printf '%s\n' "${release_names[@]}" | LC_ALL=C sort) <(echo "$listed"))"
    extra="$(LC_ALL=C comm -13 <(printf '%s\n' "${release_names[@]}" | LC_ALL=C sort) <(echo "$listed"))"
    missing="${missing:+missing $(paste -sd ' ' <<<"$missing")}"
    extra="${extra:+extra $(paste -sd ' ' <<<"$extra")}"
    [ -z "$missing$extra" ] ||
        fail "$published/SHA256SUMS does not name the files of a release of version $version: $missing${missing:+${extra:+; }}$extra"
    for name in "${release_names[@]}"; do
        [ -e "$published/$name" ] || continue
        actual="$(sha256sum <"$published/$name")" || fail "could not read $published/$name"
        [ "${actual%% *}" = "$(published_sum "$name")" ] || changed+=("$name")
    done
    [ ${#changed[@]} -eq 0 ] ||
        fail "these files of $published are not the ones its SHA256SUMS names: ${changed[*]}"
    [ -f "$published/$buildinfo" ] || fail "$published has not the $buildinfo its SHA256SUMS names"
}

# --- The folders it writes anew ---------------------------------------------------------------

# Only what the release made is removed: a release folder (and its staging beside it) that holds
# nothing but a release's files, and a work folder that it marked as its own, or the default one
# inside the clone. Anything else named by KELVARIN_RELEASE_DIR or KELVARIN_RELEASE_WORK is
# refused, before anything is removed.
work_mark=".kelvarin-release-work"

# holds_only_a_release <folder>: absent, or a folder of nothing but files a release writes.
holds_only_a_release() {
    local entry
    [ -e "$1" ] || return 0
    [ -d "$1" ] && [ ! -L "$1" ] || return 1
    while IFS= read -r entry; do
        case "$entry" in
        SHA256SUMS | kelvarin-*.tar.gz | kelvarin_*_amd64.deb | kelvarin-*-win64.zip | kelvarin-*.buildinfo) ;;
        *) return 1 ;;
        esac
        [ -f "$1/$entry" ] && [ ! -L "$1/$entry" ] || return 1
    done < <(ls -A "$1")
}

# a_work_folder <folder>: absent, empty, marked as the release's, or the default one.
a_work_folder() {
    [ -e "$1" ] || return 0
    [ -d "$1" ] && [ ! -L "$1" ] || return 1
    [ -f "$1/$work_mark" ] || [ -z "$(ls -A "$1")" ] || [ "$1" = "$root/build-release" ]
}

check_folders() {
    local folder
    for folder in "$dist" "$staging"; do
        holds_only_a_release "$folder" ||
            fail "$folder holds what a release does not write, and the release writes it anew: name an empty folder or an earlier release's (KELVARIN_RELEASE_DIR)"
    done
    a_work_folder "$work" ||
        fail "$work holds what the release did not write, and the release makes it anew: name an empty folder or an earlier release's work folder (KELVARIN_RELEASE_WORK)"
}

# A published release is of this commit, and its record is the one its checksums name. The
# source versions it records are asked for again.
if [ -n "$published" ]; then
    check_published
    published_commit="$(buildinfo_field "$published/$buildinfo" Commit)"
    [ "$published_commit" = "$commit" ] ||
        fail "the release was made of commit $published_commit: check it out first (git checkout $published_commit)"
    KELVARIN_SOURCE_VERSIONS="$(buildinfo_inputs "$published/$buildinfo" |
        awk '$1 == "source" && $2 != "openal-soft" {printf "%s=%s ", $2, $3}')"
    export KELVARIN_SOURCE_VERSIONS
fi
check_folders

changes="$(git -C "$root" status --porcelain)"
if [ -n "$changes" ]; then
    fail "the tree has changes not committed (git status): commit or stash them first"
fi

export KELVARIN_WINDOWS_DEPS_DIR="${KELVARIN_WINDOWS_DEPS_DIR:-$root/build-windows}"
export KELVARIN_PORTABLE_DEPS_DIR="${KELVARIN_PORTABLE_DEPS_DIR:-$root/build-portable}"
mkdir -p "$(dirname "$dist")" "$KELVARIN_WINDOWS_DEPS_DIR" "$KELVARIN_PORTABLE_DEPS_DIR"
dist="$(cd "$(dirname "$dist")" && pwd)/$(basename "$dist")"
KELVARIN_WINDOWS_DEPS_DIR="$(cd "$KELVARIN_WINDOWS_DEPS_DIR" && pwd)"
KELVARIN_PORTABLE_DEPS_DIR="$(cd "$KELVARIN_PORTABLE_DEPS_DIR" && pwd)"
# Everything is written into a folder beside dist/ and moved into place only when all is done.
rm -rf "$work"
mkdir -p "$work/logs"
touch "$work/$work_mark"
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
    local what="$1" log="$2" started=$SECONDS status=0
    shift 2
    # In the background and waited for, so that set -e holds inside the step's functions: run
    # after if or ||, bash would let a failing command inside them pass, and a record line be
    # written with an empty hash.
    "$@" >"$log" 2>&1 &
    wait $! || status=$?
    if [ "$status" != 0 ]; then
        # The build scripts end with a line of their own naming the log of the part that failed.
        local cause
        cause="$(grep -E '^[a-z]+\.sh: ' "$log" | tail -n 1 || true)"
        fail "$what failed${cause:+ ($cause)}; see $log"
    fi
    say "$what in $((SECONDS - started)) s"
}

# --- The source -------------------------------------------------------------------------------

# git archive lists the commit's files in order, as root, with the commit's time; gzip -n leaves
# out the archive's own name and time. No user's or system's Git settings reach it (the
# environment above), and the two that change its bytes are set to Git's defaults, over the
# clone's own.
make_source() {
    git -C "$root" -c core.autocrlf=false -c core.eol=lf -c tar.umask=0002 \
        archive --format=tar --prefix="$name/" "$commit" | gzip -9n >"$staging/$name.tar.gz"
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

# --- The record of the inputs -----------------------------------------------------------------

# The game's own inputs beside the libraries' (each build script's INPUTS): the fonts it copies,
# the tools that build and pack it, the headers of the system SFML the Debian package links.
game_inputs() {
    local font
    for font in KELVARIN_FONT_MAIN KELVARIN_FONT_MONO; do
        inputs_of_file font "$(sed -n "s/^$font:FILEPATH=//p" "$deb_build/CMakeCache.txt")"
    done
    # Beside the compilers: ImageMagick draws the Windows icon, Python writes the pad table, and
    # CPack and dpkg-deb pack through libarchive, zlib and liblzma.
    inputs_of_programs gcc g++ ld strip cmake dpkg-deb git gzip tar convert python3
    inputs_of_packages libsfml-dev libopenal-dev libx11-dev libarchive13 zlib1g liblzma5
    echo "system debian $(cat /etc/debian_version)"
}
make_buildinfo() {
    {
        echo "Format: 1.0"
        echo "Source: kelvarin"
        echo "Version: $version"
        echo "Commit: $commit"
        echo "Source-Date-Epoch: $SOURCE_DATE_EPOCH"
        echo "Inputs:"
        { cat "$work/windows/INPUTS" "$work/portable/INPUTS" && game_inputs; } |
            LC_ALL=C sort -u | sed 's/^/ /'
    } >"$staging/$buildinfo"
}
step "recording the inputs" "$logs/buildinfo.log" make_buildinfo

# --- Checksums, and the release in place ------------------------------------------------------

(cd "$staging" && sha256sum "${release_names[@]}" >SHA256SUMS) || fail "could not sum the release's files"
rm -rf "$dist"
mv "$staging" "$dist"
trap - EXIT
say "wrote $dist:"
sed 's/^/  /' "$dist/SHA256SUMS"
[ -n "$published" ] || exit 0

# --- Verifying a published release -------------------------------------------------------------

# Name by name, every file of the release against its published sum; then the inputs that differ,
# or that none does. Both lists name exactly the release's files (checked above for the published
# one; made so here).
differing=""
absent=""
for file in "${release_names[@]}"; do
    here="$(awk -v n="$file" '$2 == n {print $1}' "$dist/SHA256SUMS")"
    [ -n "$here" ] || fail "$dist/SHA256SUMS does not name $file"
    [ "$here" = "$(published_sum "$file")" ] || differing+="$file"$'\n'
    [ -e "$published/$file" ] || absent+=" $file"
done
differing="${differing%$'\n'}"
if [ -z "$differing" ]; then
    say "verified: every file is the published one, byte for byte${absent:+ (not in $published, so compared with its published sum only:$absent)}"
    exit 0
fi
echo "$script_name: these files differ from the published ones: $(echo "$differing" | paste -sd ' ')" >&2
changed_inputs="$(inputs_compare <(buildinfo_inputs "$published/$buildinfo") <(buildinfo_inputs "$dist/$buildinfo"))"
if [ -n "$changed_inputs" ]; then
    echo "$script_name: the inputs differ:" >&2
    echo "$changed_inputs" | sed 's/^/  /' >&2
else
    echo "$script_name: the inputs are the same: the build is not reproducible" >&2
fi
exit 1
