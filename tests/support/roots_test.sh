#!/usr/bin/env bash
# The roots' teardown under a folder whose path holds a space: the mount inside is found,
# unmounted and the folder removed; nothing stays mounted. Needs root, as the stages that make
# roots do.
set -uo pipefail
# shellcheck source=tests/support/roots.sh
source "$(dirname "${BASH_SOURCE[0]}")/roots.sh"
if [ "$(id -u)" != 0 ]; then
    echo "SKIP: mounting needs root"
    exit 77
fi
# Inside a root of a test stage (the Debian 13 suite's) the host's mount table is not this
# root's to change; the host's own suite runs the test.
if ischroot 2>/dev/null; then
    echo "SKIP: running inside another system's root"
    exit 77
fi
scratch="$(mktemp -d "${TMPDIR:-/tmp}/kelvarin roots.XXXXXX")"
# However the test ends, nothing of it stays mounted, and its folder goes.
remove_scratch() {
    local m
    while IFS= read -r m; do
        [ -n "$m" ] && umount -l "$(printf '%b' "$m")"
    done < <(findmnt -rn -o TARGET | grep -F 'kelvarin\x20roots' || true)
    rm -rf --one-file-system "$scratch"
}
trap remove_scratch EXIT
root="$scratch/a root"
mkdir -p "$root/proc like" "$root/tmp"
mount -t tmpfs tmpfs "$root/proc like" || { echo "FAIL: roots: could not mount a tmpfs"; exit 1; }
mount -t tmpfs tmpfs "$root/tmp"
mounted="$(mounts_under "$root")"
cleared=0
clear_roots "$root" || cleared=$?
left="$(findmnt -rn -o TARGET | grep -F 'kelvarin\x20roots' || true)"
if [ "$(printf '%s\n' "$mounted" | wc -l)" != 2 ]; then
    echo "FAIL: roots: the two mounts under \"$root\" were not found: $mounted"
    exit 1
fi
if [ "$cleared" != 0 ] || [ -n "$left" ] || [ -e "$root" ]; then
    echo "FAIL: roots: the teardown of \"$root\" left it (status $cleared, mounts: $left)"
    exit 1
fi
echo "PASS: roots: both mounts under a path with a space found, unmounted and the folder removed"
