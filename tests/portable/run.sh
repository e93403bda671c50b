#!/usr/bin/env bash
# The portable build's test: unpacks the tarball, checks what is in it and the program's ELF
# rules (check_elf.sh, with its planted self-test), then makes two minimal roots with
# mmdebstrap, Debian 12 and Debian 13, holding only the X, GL and udev libraries a desktop has and
# Mesa (no SFML, no compiler), and plays the game in each (play.sh). The roots and the logs of
# every step are in build-portable/roots/, made anew on each run.
# Usage: run.sh <kelvarin-<version>-linux-x86_64.tar.gz>
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
here="$root/tests/portable"
out="${KELVARIN_PORTABLE_DIR:-$root/build-portable}"
tarball="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
name="$(basename "$tarball" .tar.gz)"
# The unpacked folder's place inside each root: a path with a space, away from the link.
folder_in_root="/opt/Kelvarin Game/$name"
# What a root holds beyond minbase: libGL through GLVND with Mesa's GLX and its software
# renderer, the X libraries of the allow-list and libudev.
root_packages=libgl1,libglx-mesa0,libgl1-mesa-dri,libx11-6,libxrandr2,libxcursor1,libudev1
suites=(bookworm trixie)

fail() {
    echo "FAIL: portable: $1${2:+ (log: $2)}"
    exit 1
}

"$root/scripts/deps.sh" mmdebstrap patchelf

mkdir -p "$out/roots"
# The real path, as /proc shows the root of the processes inside a root.
roots="$(cd "$out/roots" && pwd -P)"
logs="$roots/logs"

# shellcheck source=tests/support/roots.sh
source "$root/tests/support/roots.sh"
clear_roots "$roots" || fail "$roots still has mounts; unmount them first"
mkdir -p "$logs"
trap 'release_roots "$roots"' EXIT
trap 'exit 1' INT TERM

# --- The tarball, as a player gets it -----------------------------------------------------------

started=$SECONDS
unpacked="$roots/unpacked"
mkdir -p "$unpacked"
tar -xzf "$tarball" -C "$unpacked"
[ "$(tar -tzf "$tarball" | cut -d/ -f1 | sort -u)" = "$name" ] ||
    fail "the tarball does not unpack into one folder named like itself"
release="$unpacked/$name"
for f in kelvarin libopenal.so.1 LICENSE README.txt \
    Resources/Fonts/Reactor-Sans.ttf Resources/Fonts/Reactor-Sans.LICENSE.txt \
    Resources/Fonts/VCR_OSD_MONO.ttf Resources/Fonts/VCR_OSD_MONO.LICENSE.txt \
    licenses/SFML/license.md licenses/OpenAL-Soft/COPYING licenses/OpenAL-Soft/fmt-LICENSE \
    licenses/OpenAL-Soft/LICENSE-pffft licenses/FreeType/FTL.TXT licenses/libogg/COPYING \
    licenses/libvorbis/COPYING licenses/FLAC/COPYING.Xiph licenses/GCC-runtime/copyright \
    licenses/SDL_GameControllerDB/LICENSE; do
    [ -s "$release/$f" ] || fail "the tarball has no $f"
done
[ -x "$release/kelvarin" ] || fail "kelvarin in the tarball is not executable"
[ "$(find "$release/Resources/Sounds" -name '*.wav' | wc -l)" = 13 ] ||
    fail "the tarball has not the thirteen sounds: $(ls "$release/Resources/Sounds")"
# The sounds are those of the Linux build, when there is one.
if [ -d "$root/build/Resources/Sounds" ]; then
    diff -r "$root/build/Resources/Sounds" "$release/Resources/Sounds" >/dev/null ||
        fail "the tarball's sounds differ from those in $root/build/Resources/Sounds"
    echo "PASS: the tarball's sounds are byte for byte those of $root/build"
fi
echo "PASS: the tarball unpacks into $name with the program, libopenal.so.1, Resources and the licences"

"$here/check_elf_test.sh" "$release/kelvarin" "$release/libopenal.so.1" "$roots/planted"
echo "portable: tarball and ELF checks in $((SECONDS - started)) s"

# --- The minimal roots ----------------------------------------------------------------------------

# The same mirrors as this machine's apt.
source "$root/tests/support/debian_mirrors.sh"
debian_mirrors
[ -n "$archive" ] || fail "no Debian archive in this machine's apt sources" /etc/apt/sources.list.d

# make_root <suite>: minbase and the root's packages. The roots are thrown away after the run:
# dpkg need not sync every file it unpacks, nor unpack manuals and translations. The packages
# downloaded are kept in build-portable/apt-cache/<suite> for the next run.
make_root() {
    local suite="$1" sources=("deb $archive $1 main" "deb $archive $1-updates main")
    local cache="$out/apt-cache/$1"
    [ -n "$security" ] && sources+=("deb $security $1-security main")
    mkdir -p "$cache"
    mmdebstrap --variant=minbase --include="$root_packages" --dpkgopt=force-unsafe-io \
        --dpkgopt='path-exclude=/usr/share/doc/*' --dpkgopt='path-exclude=/usr/share/man/*' \
        --dpkgopt='path-exclude=/usr/share/locale/*' --aptopt='Acquire::Languages "none"' \
        --skip=essential/unlink --setup-hook='mkdir -p "$1"/var/cache/apt/archives/' \
        --setup-hook="sync-in '$cache' /var/cache/apt/archives/" \
        --customize-hook="sync-out /var/cache/apt/archives '$cache'" \
        "$suite" "$roots/$suite/root" "${sources[@]}" >"$logs/mmdebstrap-$suite.log" 2>&1
}

started=$SECONDS
declare -A maker
for suite in "${suites[@]}"; do
    mkdir -p "$roots/$suite"
    make_root "$suite" &
    maker[$suite]=$!
done
for suite in "${suites[@]}"; do
    wait "${maker[$suite]}" || fail "making the $suite root with mmdebstrap" "$logs/mmdebstrap-$suite.log"
done
echo "portable: roots ${suites[*]} made in $((SECONDS - started)) s"

# --- The plays --------------------------------------------------------------------------------------

# The display's sockets appear in /tmp/.X11-unix once the virtual server runs.
mkdir -p /tmp/.X11-unix
for suite in "${suites[@]}"; do
    started=$SECONDS
    sysroot="$roots/$suite/root"
    # Nothing in the root but its own packages: no SFML, no OpenAL, no compiler.
    if chroot "$sysroot" dpkg-query -W -f='${Package}\n' | grep -E '^(libsfml.*|libopenal.*|gcc|gcc-[0-9]+|g\+\+.*|cpp.*|libstdc\+\+-[0-9]+-dev)$' \
        >"$logs/unwanted-$suite.log"; then
        fail "the $suite root holds packages it should not" "$logs/unwanted-$suite.log"
    fi
    mkdir -p "$sysroot$folder_in_root"
    tar -xzf "$tarball" -C "$(dirname "$sysroot$folder_in_root")"
    ln -s "$folder_in_root/kelvarin" "$sysroot/usr/local/bin/kelvarin"
    # The rig's scratch folders (with_display.sh makes them under test-tmp) at the same path.
    scratch="$roots/$suite/test-tmp"
    mkdir -p "$scratch" "$sysroot$scratch" "$sysroot/tmp/.X11-unix"
    mount -t proc proc "$sysroot/proc"
    mount --bind /dev "$sysroot/dev"
    mount --bind /tmp/.X11-unix "$sysroot/tmp/.X11-unix"
    mount --bind "$scratch" "$sysroot$scratch"
    if ! "$root/tests/support/with_display.sh" "$roots/$suite" "$here/play.sh" "$sysroot" \
        "$folder_in_root" "$roots/$suite/stage" >"$logs/play-$suite.log" 2>&1; then
        tail -n 40 "$logs/play-$suite.log"
        fail "playing in the $suite root" "$logs/play-$suite.log"
    fi
    grep "^PASS" "$logs/play-$suite.log"
    echo "portable: played in the $suite root in $((SECONDS - started)) s"
done
echo "PASS: portable: $name plays in minimal Debian 12 and Debian 13 roots"
