#!/usr/bin/env bash
# release.sh refuses, before it builds or removes anything, what it cannot vouch for, each with the
# line that says why. With --verify, a published folder that is not a release: sums that leave a
# file out, name one too many or name a file whose bytes beside them are other; a record its sums
# name that is not there; the folder the release is written to, reached through a link; a folder
# inside the release's work folder. A folder that passes those checks goes on to the next one,
# the commit its record names. And a release or work folder that holds anything it did not
# write, which would be removed.
# Usage: refusals_test.sh
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=scripts/lib/release_files.sh
source "$root/scripts/lib/release_files.sh"

# A release is made of a commit: a tree unpacked from an archive (the Debian 13 stage's) has none.
if ! git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    echo "SKIP: $root is not a Git clone"
    exit 77
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: refusals: $*"
    failures=$((failures + 1))
}

version="$("$root/scripts/version.sh")"
mapfile -t names < <(release_files "$version")
buildinfo="$(release_record "$version")"

# published <folder>: a release-shaped folder, its files' bytes made up, its sums honest, its
# record naming a commit that is not this one.
published() {
    mkdir -p "$1"
    local name
    for name in "${names[@]}"; do
        echo "the bytes of $name" >"$1/$name"
    done
    printf 'Format: 1.0\nCommit: %s\nInputs:\n' "0000000000000000000000000000000000000000" \
        >"$1/$buildinfo"
    (cd "$1" && sha256sum "${names[@]}" >SHA256SUMS)
}

# refused <what> <expected words> <folder or ""> [env...]: release.sh (with --verify against the
# folder, where one is named) fails with the words, and builds nothing.
refused() {
    local what="$1" words="$2" folder="$3" output status=0
    shift 3
    output="$(env KELVARIN_RELEASE_DIR="$scratch/dist" KELVARIN_RELEASE_WORK="$scratch/work" \
        KELVARIN_WINDOWS_DEPS_DIR="$scratch/windows" KELVARIN_PORTABLE_DEPS_DIR="$scratch/portable" \
        "$@" "$root/scripts/release.sh" ${folder:+--verify "$folder"} 2>&1)" || status=$?
    if [ "$status" = 0 ]; then
        fail "$what: verified"
    elif ! grep -qF -- "$words" <<<"$output"; then
        fail "$what: refused without saying \"$words\": $output"
    elif [ -e "$scratch/work/logs" ] || [ -e "$scratch/dist.partial" ]; then
        fail "$what: a build started before the refusal"
    else
        echo "ok: $what: $(tail -n 1 <<<"$output")"
    fi
}

published "$scratch/honest"
refused "an honest folder of another commit" "the release was made of commit 0000000" \
    "$scratch/honest"

published "$scratch/missing"
(cd "$scratch/missing" && sha256sum "$buildinfo" >SHA256SUMS)
refused "sums of the record alone" \
    "missing kelvarin-$version-linux-x86_64.tar.gz kelvarin-$version-win64.zip kelvarin-$version.tar.gz kelvarin_${version}_amd64.deb" \
    "$scratch/missing"

published "$scratch/extra"
echo "more" >"$scratch/extra/notes.txt"
(cd "$scratch/extra" && sha256sum "${names[@]}" notes.txt >SHA256SUMS)
refused "sums naming one file more" "extra notes.txt" "$scratch/extra"

published "$scratch/changed"
echo "other bytes" >"$scratch/changed/kelvarin-$version-win64.zip"
refused "a changed zip beside honest sums" \
    "are not the ones its SHA256SUMS names: kelvarin-$version-win64.zip" "$scratch/changed"

published "$scratch/dist"
ln -s "$scratch/dist" "$scratch/link to dist"
refused "the release's own folder through a link" "which the release writes anew" \
    "$scratch/link to dist"
rm -rf "$scratch/dist"

published "$scratch/work/published"
refused "a folder inside the work folder" "which the release writes anew" "$scratch/work/published"
rm -rf "$scratch/work"

published "$scratch/no-record"
rm "$scratch/no-record/$buildinfo"
refused "a folder without the record its sums name" "has not the $buildinfo its SHA256SUMS names" \
    "$scratch/no-record"

published "$scratch/absent"
rm "$scratch/absent/kelvarin-$version-win64.zip"
refused "a folder without the zip, the rest honest" "the release was made of commit 0000000" \
    "$scratch/absent"

# Folders the release would remove, holding what it did not write: they are refused and kept.
mkdir -p "$scratch/home"
echo "a letter" >"$scratch/home/letter.txt"
refused "a release folder holding a letter" "holds what a release does not write" "" \
    KELVARIN_RELEASE_DIR="$scratch/home"
refused "a work folder holding a letter" "holds what the release did not write" "" \
    KELVARIN_RELEASE_WORK="$scratch/home"
[ -f "$scratch/home/letter.txt" ] || fail "the letter was removed"

if [ "$failures" -gt 0 ]; then
    echo "refusals: 0 passed, $failures failed"
    exit 1
fi
echo "PASS: refusals: every folder it cannot vouch for is refused before a build, and kept"
