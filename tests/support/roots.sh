# shellcheck shell=bash
# The throwaway Debian roots of the test command's stages (tests/debian13, tests/portable), made
# with mmdebstrap, with the host's /proc, /dev and /sys mounted inside while they run. Removing
# one that still holds a mount takes the host's /dev with it, so their teardown is written once,
# here.

# release_roots <folder>: ends every process whose root is the folder or lies under it (a test's
# X server or a game after a time-out), by its id, and unmounts everything under the folder,
# innermost first. The folder is its real path, as /proc shows the roots of processes.
release_roots() {
    local dir="$1" proc mount
    for proc in /proc/[0-9]*; do
        case "$(readlink "$proc/root" 2>/dev/null)" in
        "$dir" | "$dir"/*) kill -9 "${proc#/proc/}" 2>/dev/null || true ;;
        esac
    done
    while IFS= read -r mount; do
        umount "$mount" 2>/dev/null || umount -l "$mount" || true
    done < <(mounts_under "$dir")
}

# mounts_under <folder>: the mount points under the folder, innermost first, one a line.
# findmnt's raw output writes a space in a path as \x20 (any byte it would not print, as \xHH):
# printf's %b turns them back.
mounts_under() {
    findmnt -rn -o TARGET | while IFS= read -r target; do printf '%b\n' "$target"; done |
        awk -v dir="$1/" 'index($0, dir) == 1' | sort -r
}

# clear_roots <folder>: releases the folder as above and removes it. A folder that still holds a
# mount is never removed: it fails then, and the caller says so.
clear_roots() {
    release_roots "$1"
    [ -z "$(mounts_under "$1")" ] || return 1
    rm -rf --one-file-system "$1"
}
