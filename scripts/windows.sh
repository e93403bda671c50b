#!/usr/bin/env bash
# Builds Kelvarin for 64-bit Windows on Debian 12 and packs what a player unzips and runs:
#
#     scripts/windows.sh      ->  build-windows/package/kelvarin-<version>-win64.zip
#
# The MinGW-w64 cross compiler, Wine (for the tests) and the source packages of the libraries
# the game links (FreeType, ogg, vorbis, FLAC, SFML) come from Debian 12's archive; OpenAL Soft's
# release is kept in third_party/openal-soft. They are built here for Windows (the fetching and
# building is scripts/lib/third_party.sh's, shared with scripts/portable.sh) into
# build-windows/deps-<key>/. The key is made from their versions, so a second run reuses them
# and a new version builds anew.
# The sound generator and the icon drawer run on this machine (build-windows/host/), so the
# sounds are the very bytes of the Linux build's.
#
# Options (environment): KELVARIN_WINDOWS_DIR (default build-windows), KELVARIN_WINDOWS_DEPS_DIR
# (default: the same; where the libraries are built and kept, so that another build folder, as
# scripts/release.sh's, reuses them), KELVARIN_JOBS (nproc),
# KELVARIN_WINDOWS_TESTS=ON also builds the unit test programs for Windows, KELVARIN_WERROR=ON
# fails the game's build on any compiler warning (the test command's setting).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/lib/folders.sh
source "$root/scripts/lib/folders.sh"
build_folders "${KELVARIN_WINDOWS_DIR:-$root/build-windows}" "${KELVARIN_WINDOWS_DEPS_DIR:-}"
jobs="${KELVARIN_JOBS:-$(nproc)}"
with_tests="${KELVARIN_WINDOWS_TESTS:-OFF}"
werror="${KELVARIN_WERROR:-OFF}"
toolchain="$root/cmake/windows/mingw-w64.cmake"

# Bump when the way a dependency is configured changes: its builds are then not reused.
recipe=1

say() { echo "windows.sh: $*"; }
fail() {
    echo "windows.sh: $*" >&2
    exit 1
}

# --- Debian packages ----------------------------------------------------------------------

# Beside the native build's packages (compiler, SFML, fonts, X tools), which serve the tools
# that run here.
packages=(
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev wine wine64 dpkg-dev ninja-build zip unzip imagemagick googletest
    ca-certificates xz-utils
)
"$root/scripts/deps.sh" "${packages[@]}"

# --- Sources -------------------------------------------------------------------------------

# shellcheck source=scripts/lib/third_party.sh
source "$root/scripts/lib/third_party.sh"
tp_check_openal
tp_apt_setup
tp_read_versions
version[googletest]="$(dpkg-query -W -f='${Version}' googletest)"

compiler="$(x86_64-w64-mingw32-g++-posix -dumpfullversion)"
key_text="recipe=$recipe compiler=$compiler"
for pkg in freetype libogg libvorbis flac openal-soft libsfml googletest; do
    key_text+=" $pkg=${version[$pkg]}"
done
tp_prefix "$key_text"

TP_CMAKE_ARGS=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DKELVARIN_WINDOWS_PREFIX="$prefix")
TP_FOR="for Windows"

deps_started=$SECONDS
tp_build_package libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
tp_build_package libvorbis
tp_build_package flac -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=OFF \
    -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF
# SFML needs the FreeType library alone.
tp_build_package freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# A DLL, as its licence (LGPL) lets a player replace it, with the C and C++ runtimes and
# winpthread inside so it needs nothing beside it.
tp_build_package openal-soft -DLIBTYPE=SHARED -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF \
    -DALSOFT_TESTS=OFF -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF \
    -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF -DALSOFT_INSTALL_EXAMPLES=OFF \
    -DALSOFT_INSTALL_UTILS=OFF -DALSOFT_NO_CONFIG_UTIL=ON \
    -DALSOFT_STATIC_LIBGCC=ON -DALSOFT_STATIC_STDCXX=ON -DALSOFT_STATIC_WINPTHREAD=ON
# Debian's SFML source comes without SFML's bundled Windows libraries: it uses those built above.
tp_build_package libsfml -DSFML_USE_SYSTEM_DEPS=ON -DSFML_USE_STATIC_STD_LIBS=ON -DSFML_BUILD_NETWORK=OFF \
    -DSFML_BUILD_EXAMPLES=OFF -DSFML_BUILD_DOCS=OFF -DSFML_INSTALL_PKGCONFIG_FILES=OFF
tp_build_package googletest -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
say "dependencies ready in $prefix ($((SECONDS - deps_started)) s)"

# SFML's package file asks for "OpenGL32" (MinGW's file is libopengl32.a) and looks for OpenAL
# under names that miss "libOpenAL32.dll.a": on a case-sensitive file system a static consumer
# finds neither. Mend the installed copy (idempotent).
sfml_deps="$prefix/lib/cmake/SFML/SFMLConfigDependencies.cmake"
[ -f "$sfml_deps" ] || fail "SFML's package file is missing from $prefix"
sed -i -e 's/"OpenGL32"/"opengl32"/' \
    -e 's/SEARCH_NAMES "OpenAL" "openal" "openal32")/SEARCH_NAMES "OpenAL" "openal" "openal32" "OpenAL32")/' \
    "$sfml_deps"

# --- Tools that run during the build, built for this machine -------------------------------

host="$out/host"
if ! {
    cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARIN_TESTS=OFF &&
        cmake --build "$host" -j"$jobs" --target kelvarin_sfxgen kelvarin_icongen
} >"$out/logs/host-tools.log" 2>&1; then
    fail "building the sound generator and the icon drawer for this machine failed; see $out/logs/host-tools.log"
fi

# --- Licence texts of everything the zip ships --------------------------------------------

licenses="$out/licenses"
tp_licenses "$licenses"
# The MinGW-w64 runtime (CRT, winpthreads) and GCC's runtime libraries (libgcc, libstdc++, under
# the GCC Runtime Library Exception) are linked into the programs.
mkdir -p "$licenses/MinGW-w64-runtime" "$licenses/GCC-runtime"
cp /usr/share/doc/mingw-w64-common/copyright "$licenses/MinGW-w64-runtime/copyright"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$licenses/GCC-runtime/copyright"

# --- The game -----------------------------------------------------------------------------

game="$out/game"
say "building Kelvarin for Windows in $game"
if ! {
    cmake -S "$root" -B "$game" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DKELVARIN_WINDOWS_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release \
        -DKELVARIN_HOST_TOOLS_DIR="$host" \
        -DKELVARIN_THIRD_PARTY_LICENSES="$licenses" \
        -DKELVARIN_PACKAGE_DIR="$out/package" \
        -DKELVARIN_TESTS="$with_tests" \
        -DKELVARIN_WERROR="$werror" &&
        cmake --build "$game" -j"$jobs"
} >"$out/logs/game.log" 2>&1; then
    grep -E "error|Error" "$out/logs/game.log" | head -n 20 >&2 || true
    fail "building Kelvarin for Windows failed; see $out/logs/game.log"
fi

rm -f "$out/package/"kelvarin-*-win64.zip
(cd "$game" && cpack -G ZIP) >"$out/logs/package.log" 2>&1 ||
    fail "packing the zip failed; see $out/logs/package.log"
zip_file="$(ls "$out/package/"kelvarin-*-win64.zip)"
say "wrote $zip_file"
