#!/usr/bin/env bash
# Builds Kelvarin for any desktop Linux on x86-64 and packs the folder a player unpacks and runs:
#
#     scripts/portable.sh     ->  build-portable/package/kelvarin-<version>-linux-x86_64.tar.gz
#
# SFML and the libraries it reads fonts and sounds with (FreeType, ogg, vorbis, FLAC) are built
# from Debian 12's source packages and linked into the program, as are libstdc++ and libgcc; so
# the program needs only what every desktop has (glibc, libGL, libX11, libXrandr, libudev).
# OpenAL Soft (third_party/openal-soft) is built as a shared library that ships beside the
# program and is found there through the program's RUNPATH $ORIGIN: its licence (LGPL) lets a
# player replace it. It reaches ALSA, PulseAudio or PipeWire by loading them at run time.
# The libraries are built into build-portable/deps-<key>/; the key is made from their versions,
# so a second run reuses them. The tarball is the same byte for byte from any checkout folder:
# its times are SOURCE_DATE_EPOCH's (the last commit's by default), its owners and modes fixed.
#
# Options (environment): KELVARIN_PORTABLE_DIR (default build-portable), KELVARIN_PORTABLE_DEPS_DIR
# (default: the same; where the libraries are built and kept, so that another build folder, as
# scripts/release.sh's, reuses them), KELVARIN_JOBS (nproc),
# KELVARIN_WERROR=ON fails the game's build on any compiler warning (the test command's setting),
# SOURCE_DATE_EPOCH.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/lib/folders.sh
source "$root/scripts/lib/folders.sh"
build_folders "${KELVARIN_PORTABLE_DIR:-$root/build-portable}" "${KELVARIN_PORTABLE_DEPS_DIR:-}"
jobs="${KELVARIN_JOBS:-$(nproc)}"
werror="${KELVARIN_WERROR:-OFF}"

# Bump when the way a dependency is configured changes: its builds are then not reused.
recipe=1

say() { echo "portable.sh: $*"; }
fail() {
    echo "portable.sh: $*" >&2
    exit 1
}

# The tarball's one time: the last commit's unless set.
epoch="${SOURCE_DATE_EPOCH:-}"
if [ -z "$epoch" ]; then
    epoch="$(git -C "$root" log -1 --format=%ct 2>/dev/null)" ||
        fail "no SOURCE_DATE_EPOCH set and no Git history in $root to take the time from"
fi

# --- Debian packages ----------------------------------------------------------------------

# Beside the native build's packages (compiler, CMake, fonts): headers of what SFML and OpenAL
# Soft talk to. OpenAL Soft only compiles its ALSA, PulseAudio and PipeWire outputs against
# them: it loads the libraries themselves at run time if present.
packages=(
    ninja-build dpkg-dev ca-certificates xz-utils
    libx11-dev libxrandr-dev libudev-dev libgl-dev
    libasound2-dev libpulse-dev libpipewire-0.3-dev
)
"$root/scripts/deps.sh" "${packages[@]}"

# --- The libraries ---------------------------------------------------------------------------

# shellcheck source=scripts/lib/third_party.sh
source "$root/scripts/lib/third_party.sh"
# shellcheck source=scripts/lib/archive.sh
source "$root/scripts/lib/archive.sh"
tp_check_openal
tp_apt_setup
tp_read_versions

compiler="$(g++ -dumpfullversion)"
key_text="recipe=$recipe compiler=$compiler"
for pkg in freetype libogg libvorbis flac openal-soft libsfml; do
    key_text+=" $pkg=${version[$pkg]}"
done
tp_prefix "$key_text"

# The libraries are found in the prefix before the system's. Their build folders' paths are
# mapped away so that where the checkout lies leaves no trace in libopenal.so.1.
TP_CMAKE_ARGS=(-DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_FLAGS="-ffile-prefix-map=$tp_dir=."
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$tp_dir=.")
TP_FOR="for the portable build"

deps_started=$SECONDS
tp_build_package libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
tp_build_package libvorbis
tp_build_package flac -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=OFF
# SFML needs the FreeType library alone.
tp_build_package freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# Shared, with the C++ runtime inside so that it needs nothing but glibc. The sound servers'
# libraries are loaded when there (dlopen); a machine without any still plays through OSS or
# stays silent.
tp_build_package openal-soft -DLIBTYPE=SHARED -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF \
    -DALSOFT_TESTS=OFF -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF \
    -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF -DALSOFT_INSTALL_EXAMPLES=OFF \
    -DALSOFT_INSTALL_UTILS=OFF -DALSOFT_NO_CONFIG_UTIL=ON \
    -DALSOFT_STATIC_LIBGCC=ON -DALSOFT_STATIC_STDCXX=ON -DALSOFT_DLOPEN=ON \
    -DALSOFT_REQUIRE_ALSA=ON -DALSOFT_REQUIRE_PULSEAUDIO=ON -DALSOFT_REQUIRE_PIPEWIRE=ON \
    -DALSOFT_BACKEND_JACK=OFF -DALSOFT_BACKEND_SNDIO=OFF -DALSOFT_BACKEND_PORTAUDIO=OFF \
    -DALSOFT_BACKEND_SDL2=OFF -DALSOFT_BACKEND_SDL3=OFF
tp_build_package libsfml -DSFML_BUILD_NETWORK=OFF -DSFML_BUILD_EXAMPLES=OFF \
    -DSFML_BUILD_DOCS=OFF -DSFML_INSTALL_PKGCONFIG_FILES=OFF
say "dependencies ready in $prefix ($((SECONDS - deps_started)) s)"

# --- The game -----------------------------------------------------------------------------

# SFML's package file looks for the library "OpenGL" before "GL": GLVND's libOpenGL has no GLX,
# which SFML's windows use. libGL is named for it.
libgl="$(g++ -print-file-name=libGL.so)"
[ -f "$libgl" ] || fail "libGL.so is missing (libgl-dev)"

game="$out/game"
say "building Kelvarin in $game"
started=$SECONDS
# Every program of the build gets RUNPATH $ORIGIN: only kelvarin leaves it, with libopenal.so.1
# beside it. --as-needed keeps a library the program does not call out of its NEEDED entries.
if ! {
    cmake -S "$root" -B "$game" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release \
        -DKELVARIN_TESTS=OFF \
        -DKELVARIN_WERROR="$werror" \
        -DKELVARIN_RESOURCES_BESIDE_PROGRAM=ON \
        -DCMAKE_PREFIX_PATH="$prefix" \
        -DSFML_DIR="$prefix/lib/cmake/SFML" \
        -DSFML_STATIC_LIBRARIES=TRUE \
        -DOpenGL_LIB="$libgl" \
        -DCMAKE_EXE_LINKER_FLAGS="-static-libstdc++ -static-libgcc -Wl,--as-needed" \
        -DCMAKE_BUILD_WITH_INSTALL_RPATH=ON \
        -DCMAKE_INSTALL_RPATH="\$ORIGIN" &&
        cmake --build "$game" -j"$jobs" --target kelvarin
} >"$out/logs/game.log" 2>&1; then
    grep -E "error|Error" "$out/logs/game.log" | head -n 20 >&2 || true
    fail "building Kelvarin failed; see $out/logs/game.log"
fi
say "built Kelvarin in $((SECONDS - started)) s"

# --- The folder and the tarball -------------------------------------------------------------

project_version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$game/CMakeCache.txt")"
[ -n "$project_version" ] || fail "no project version in $game/CMakeCache.txt"
name="kelvarin-$project_version-linux-x86_64"
stage="$out/stage"
folder="$stage/$name"
rm -rf "$stage"
mkdir -p "$folder"
if ! {
    cp "$game/kelvarin" "$folder/kelvarin" &&
        strip "$folder/kelvarin" &&
        # The real file under its soname: the name the program asks for.
        cp -L "$prefix/lib/libopenal.so.1" "$folder/libopenal.so.1" &&
        strip --strip-unneeded "$folder/libopenal.so.1" &&
        cp -r "$game/Resources" "$folder/Resources" &&
        cp "$root/LICENSE" "$folder/LICENSE" &&
        sed "s/@PROJECT_VERSION@/$project_version/" "$root/packaging/portable/README.txt.in" \
            >"$folder/README.txt" &&
        tp_licenses "$folder/licenses" &&
        # libstdc++ and libgcc are linked in, under the GCC Runtime Library Exception.
        mkdir -p "$folder/licenses/GCC-runtime" &&
        cp /usr/share/doc/libgcc-s1/copyright "$folder/licenses/GCC-runtime/copyright"
} >"$out/logs/folder.log" 2>&1; then
    fail "building the folder $folder failed; see $out/logs/folder.log"
fi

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
