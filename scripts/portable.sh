#!/usr/bin/env bash
# Builds Kelvarin for any desktop Linux on x86-64 and packs the folder a player unpacks and runs:
#
#     scripts/portable.sh     ->  build-portable/package/kelvarin-<version>-linux-x86_64.tar.gz
#
# SFML and the libraries it reads fonts and sounds with (third_party/libraries.txt) are built
# from Debian 12's source packages and linked into the program, as are libstdc++ and libgcc; so
# the program needs only what every desktop has (glibc, libGL, libX11, libXrandr, libudev).
# OpenAL Soft (third_party/openal-soft) is built as a shared library that ships beside the
# program and is found there through the program's RUNPATH $ORIGIN: its licence (LGPL) lets a
# player replace it. It reaches ALSA, PulseAudio or PipeWire by loading them at run time.
# The libraries are built by the recipe in scripts/lib/third_party.sh, shared with
# scripts/windows.sh, into build-portable/deps-<key>/; the key is a hash of every input, so a
# second run reuses them and any change builds anew. build-portable/INPUTS lists those inputs.
# The game is built with the "portable" preset and installed into the folder the tarball packs
# (cmake/Portable.cmake lays it out, cmake/Licenses.cmake gathers the licences, as for the Debian
# package and the Windows zip). The tarball is the same byte for byte from any checkout folder:
# its times are SOURCE_DATE_EPOCH's (the last commit's by default), its owners and modes fixed.
#
# Options (environment): KELVARIN_PORTABLE_DIR (default build-portable), KELVARIN_PORTABLE_DEPS_DIR
# (default: the same; where the libraries are built and kept, so that another build folder, as
# scripts/release.sh's, reuses them), KELVARIN_JOBS (nproc),
# KELVARIN_WERROR=ON fails the game's build on any compiler warning (the test command's setting),
# SOURCE_DATE_EPOCH, KELVARIN_SOURCE_VERSIONS (scripts/lib/third_party.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${KELVARIN_JOBS:-$(nproc)}"
werror="${KELVARIN_WERROR:-OFF}"

# shellcheck source=scripts/lib/clean_env.sh
source "$root/scripts/lib/clean_env.sh"
clean_env_enter "$0" "$@"
# shellcheck source=scripts/lib/messages.sh
source "$root/scripts/lib/messages.sh"

# shellcheck source=scripts/lib/third_party.sh
source "$root/scripts/lib/third_party.sh"
# shellcheck source=scripts/lib/archive.sh
source "$root/scripts/lib/archive.sh"
tp_folders "${KELVARIN_PORTABLE_DIR:-$root/build-portable}" "${KELVARIN_PORTABLE_DEPS_DIR:-}"

# The tarball's one time: the last commit's unless set.
epoch="${SOURCE_DATE_EPOCH:-}"
if [ -z "$epoch" ]; then
    epoch="$(git -C "$root" log -1 --format=%ct 2>/dev/null)" ||
        fail "no SOURCE_DATE_EPOCH set and no Git history in $root to take the time from"
fi

# --- Debian packages ----------------------------------------------------------------------

# Beside the native build's packages (compiler, CMake, fonts): the headers of what SFML and
# OpenAL Soft talk to (scripts/lib/third_party.sh names them).
packages=(ninja-build dpkg-dev ca-certificates xz-utils "${tp_portable_headers[@]}")
"$root/scripts/deps.sh" "${packages[@]}"

# --- The libraries ---------------------------------------------------------------------------

tp_check_openal
tp_apt_setup
tp_read_versions
tp_build_libraries portable
cp "$prefix/INPUTS" "$out/INPUTS"

# --- The game -----------------------------------------------------------------------------

# SFML's package file looks for the library "OpenGL" before "GL": GLVND's libOpenGL has no GLX,
# which SFML's windows use. libGL is named for it.
libgl="$(g++ -print-file-name=libGL.so)"
[ -f "$libgl" ] || fail "libGL.so is missing (libgl-dev)"

game="$out/game"
say "building Kelvarin in $game"
started=$SECONDS
# The "portable" preset (CMakePresets.json) holds the build's settings; here only where the
# libraries and libGL are. Every program of the build gets RUNPATH $ORIGIN: only kelvarin leaves
# it, with libopenal.so.1 beside it. --as-needed keeps a library the program does not call out of
# its NEEDED entries.
if ! {
    cmake -S "$root" -B "$game" --preset portable \
        -DKELVARIN_LIBRARIES_PREFIX="$prefix" \
        -DOpenGL_LIB="$libgl" \
        -DKELVARIN_WERROR="$werror" &&
        cmake --build "$game" -j"$jobs" --target kelvarin
} >"$out/logs/game.log" 2>&1; then
    grep -E "error|Error" "$out/logs/game.log" | head -n 20 >&2 || true
    fail "building Kelvarin failed; see $out/logs/game.log"
fi
say "built Kelvarin in $((SECONDS - started)) s"

# --- The folder and the tarball -------------------------------------------------------------

# The folder is the build's install (cmake/Portable.cmake lays it out), the program stripped.
project_version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$game/CMakeCache.txt")"
[ -n "$project_version" ] || fail "no project version in $game/CMakeCache.txt"
name="kelvarin-$project_version-linux-x86_64"
stage="$out/stage"
rm -rf "$stage"
cmake --install "$game" --strip --prefix "$stage/$name" >"$out/logs/folder.log" 2>&1 ||
    fail "installing the folder $stage/$name failed; see $out/logs/folder.log"

mkdir -p "$out/package"
tarball="$out/package/$name.tar.gz"
rm -f "$tarball"
# One time for every file: two builds of the same commit give the same bytes.
if ! {
    pack_tree "$stage" "$name" "$tarball.part" --mtime="@$epoch" &&
        mv "$tarball.part" "$tarball"
} 2>"$out/logs/tarball.log"; then
    fail "building the tarball failed; see $out/logs/tarball.log"
fi
echo "$tarball"
