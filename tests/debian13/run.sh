#!/usr/bin/env bash
# The Debian 13 stage of the test command: makes a minimal Debian 13 (trixie) root with
# mmdebstrap from the mirror this machine's apt uses, copies the committed tree into it, and
# there installs what the game needs with scripts/deps.sh, runs the plain build and its whole
# suite with scripts/suite.sh (the package test, with Debian 13's lintian, among them), builds
# the Debian package and installs it with apt-get, and starts the installed game. The root and
# the logs of every step stay in build-debian13/; a new run makes the root anew.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${KELVARIN_DEBIAN13_DIR:-$root/build-debian13}"
sysroot="$out/root"
logs="$out/logs"
# The checkout's place inside the root.
checkout=/kelvarin

fail() {
    echo "FAIL: Debian 13 stage: $1 (log: $2)"
    exit 1
}

"$root/scripts/deps.sh" mmdebstrap

# shellcheck source=tests/support/roots.sh
source "$root/tests/support/roots.sh"
mkdir -p "$out"
# The root's real path, as /proc shows the root of the processes inside it.
sysroot="$(cd "$out" && pwd -P)/root"
clear_roots "$sysroot" ||
    { echo "FAIL: Debian 13 stage: $sysroot still has mounts; unmount them first" && exit 1; }
rm -rf "$logs"
mkdir -p "$logs"
trap 'release_roots "$sysroot"' EXIT
trap 'exit 1' INT TERM

# The same mirrors as this machine's apt, for Debian 13 with its updates and security fixes.
source "$root/tests/support/debian_mirrors.sh"
debian_mirrors
[ -n "$archive" ] || fail "no Debian archive in this machine's apt sources" /etc/apt/sources.list.d
sources=("deb $archive trixie main" "deb $archive trixie-updates main")
[ -n "$security" ] && sources+=("deb $security trixie-security main")

started=$SECONDS
mmdebstrap --variant=minbase trixie "$sysroot" "${sources[@]}" >"$logs/mmdebstrap.log" 2>&1 ||
    fail "making the Debian 13 root with mmdebstrap" "$logs/mmdebstrap.log"
echo "debian13: root made in $((SECONDS - started)) s"

# What a build and a virtual X server need; services that packages would start stay down.
cp /etc/resolv.conf "$sysroot/etc/resolv.conf"
printf '#!/bin/sh\nexit 101\n' >"$sysroot/usr/sbin/policy-rc.d"
chmod +x "$sysroot/usr/sbin/policy-rc.d"
# The root is thrown away after the run: dpkg need not sync every file it unpacks, which makes
# installing the dependencies slow on a busy disk.
echo force-unsafe-io >"$sysroot/etc/dpkg/dpkg.cfg.d/unsafe-io"
mount -t proc proc "$sysroot/proc"
mount --bind /dev "$sysroot/dev"
mount --bind /dev/pts "$sysroot/dev/pts"
mount --bind /sys "$sysroot/sys"
mount -t tmpfs tmpfs "$sysroot/tmp"

# The committed tree and the tracked files' changes not yet committed; no build folders.
mkdir "$sysroot$checkout"
tree="$(git -C "$root" stash create)"
git -C "$root" archive "${tree:-HEAD}" | tar -x -C "$sysroot$checkout"

# in_root <step> <log> <command>: runs a shell command in the checkout inside the root, with a
# clean environment; a failure shows the log's end and names the step and the log.
in_root() {
    local step="$1" log="$2" command="$3" started=$SECONDS
    if ! chroot "$sysroot" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c "cd $checkout && $command" >"$log" 2>&1; then
        tail -n 40 "$log"
        fail "$step" "$log"
    fi
    echo "debian13: $step in $((SECONDS - started)) s"
}

in_root "installing the dependencies" "$logs/deps.log" "scripts/deps.sh"
in_root "the plain build and its suite" "$logs/suite.log" "KELVARIN_WERROR=OFF scripts/suite.sh plain"
grep -E "tests passed|^suite plain:" "$logs/suite.log"
in_root "building the package" "$logs/package.log" \
    "cd build && rm -rf package && cpack -G DEB"
in_root "installing the package" "$logs/install.log" \
    "DEBIAN_FRONTEND=noninteractive apt-get install -y -q ./build/package/kelvarin_*.deb"
# Installed, it starts: with its libraries found, where no display can be opened it says so and
# exits with status 1.
in_root "starting the installed game" "$logs/start.log" \
    'status=0; /usr/games/kelvarin >/tmp/start.txt 2>&1 || status=$?; cat /tmp/start.txt
     [ "$status" = 1 ] && grep -q "display" /tmp/start.txt'
echo "PASS: Debian 13: the plain suite passes and $(cd "$sysroot$checkout/build/package" &&
    ls kelvarin_*.deb) installs and starts"
