#!/usr/bin/env bash
# Builds Kelvarin for 64-bit Windows on Debian 12 and packs what a player unzips and runs:
#
#     scripts/windows.sh      ->  build-windows/package/kelvarin-<version>-win64.zip
#
# The MinGW-w64 cross compiler, Wine (for the tests) and the source packages of the libraries
# the game links (FreeType, ogg, vorbis, FLAC, SFML) come from Debian 12's archive; OpenAL Soft's
# release is kept in third_party/openal-soft. They are built here for Windows into
# build-windows/deps-<key>/. The key is made from their versions, so a second run reuses them
# and a new version builds anew.
# The sound generator and the icon drawer run on this machine (build-windows/host/), so the
# sounds are the very bytes of the Linux build's.
#
# Options (environment): KELVARIN_WINDOWS_DIR (default build-windows), KELVARIN_JOBS (nproc),
# KELVARIN_WINDOWS_TESTS=ON also builds the unit test programs for Windows, KELVARIN_WERROR=ON
# fails the game's build on any compiler warning (the test command's setting).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${KELVARIN_WINDOWS_DIR:-$root/build-windows}"
jobs="${KELVARIN_JOBS:-$(nproc)}"
with_tests="${KELVARIN_WINDOWS_TESTS:-OFF}"
werror="${KELVARIN_WERROR:-OFF}"
toolchain="$root/cmake/windows/mingw-w64.cmake"

# Bump when the way a dependency is configured changes: its builds are then not reused.
recipe=1

# OpenAL Soft's upstream release, kept in the repository (third_party/openal-soft/README.md says
# why) and built as it is, checked against this.
openal_version=1.24.2
openal_sha256=7efd383d70508587fbc146e4c508771a2235a5fc8ae05bf6fe721c20a348bd7c
openal_tarball="$root/third_party/openal-soft/openal-soft_${openal_version}.orig.tar.gz"

say() { echo "windows.sh: $*"; }
fail() {
    echo "windows.sh: $*" >&2
    exit 1
}

# --- Debian packages ----------------------------------------------------------------------

# The native build's packages (compiler, SFML, fonts, X tools) serve the tools that run here.
"$root/scripts/deps.sh"

packages=(
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev wine wine64 dpkg-dev ninja-build zip unzip imagemagick googletest
    ca-certificates xz-utils
)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    say "installing ${missing[*]}"
    $sudo apt-get update -q
    # Other builds on a shared machine may hold dpkg's lock for a while: wait for it.
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q \
        --no-install-recommends "${missing[@]}"
fi

# --- Sources -------------------------------------------------------------------------------

[ -f "$openal_tarball" ] || fail "openal-soft: $openal_tarball is missing"
echo "$openal_sha256  $openal_tarball" | sha256sum -c --quiet - >/dev/null 2>&1 ||
    fail "openal-soft: $openal_tarball has not the sha256 $openal_sha256"

# The other sources are Debian packages of this machine's release, fetched through an apt
# configuration of their own: its own sources list (deb-src lines only) and its own state and
# cache folders, so nothing under /etc changes. The indexes are verified against the archive's
# signed Release files. A stable release changes only in point and security updates; the
# versions are read from its indexes, so such a change builds anew instead of failing.
suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
apt_dir="$out/apt"
mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" \
    "$apt_dir/preferences.d"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$apt_dir/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian $suite main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $suite-security main
EOF
cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/parts";
Dir::Etc::PreferencesParts "$apt_dir/preferences.d";
Dir::State "$apt_dir/state";
Dir::Cache "$apt_dir/cache";
APT::Sandbox::User "root";
EOF
export APT_CONFIG="$apt_dir/apt.conf"
if ! apt-get update -qq >"$apt_dir/update.log" 2>&1; then
    fail "reading Debian's source indexes failed (log: $apt_dir/update.log)"
fi

# The line of a source package's file in "apt-get source --print-uris":
#   'URI' name size SHA256:hash
source_uris() {
    apt-get source -qq --print-uris "$1" 2>/dev/null | grep "^'" || true
}

# Version of a source package in the suite, read off its .dsc file name.
declare -A version
for pkg in libsfml freetype libogg libvorbis flac; do
    dsc="$(source_uris "$pkg/$suite" | awk '{print $2}' | grep '\.dsc$' | tail -n1)"
    [ -n "$dsc" ] || fail "no source package $pkg in Debian $suite"
    v="${dsc#"${pkg}"_}"
    version[$pkg]="${v%.dsc}"
done
version[openal-soft]="$openal_version"
version[googletest]="$(dpkg-query -W -f='${Version}' googletest)"

compiler="$(x86_64-w64-mingw32-g++-posix -dumpfullversion)"
key_text="recipe=$recipe compiler=$compiler"
for pkg in freetype libogg libvorbis flac openal-soft libsfml googletest; do
    key_text+=" $pkg=${version[$pkg]}"
done
key="$(echo "$key_text" | sha256sum | cut -c1-12)"
prefix="$out/deps-$key"
mkdir -p "$prefix" "$out/sources" "$out/logs"
echo "$key_text" | tr ' ' '\n' >"$prefix/VERSIONS"

# Fetches and unpacks a source package (Debian's patches applied); prints its folder.
fetch_source() {
    local pkg="$1" ver="${version[$1]}"
    local dir="$out/sources/${pkg}_$ver"
    if [ ! -f "$dir/.unpacked" ]; then
        rm -rf "$dir" && mkdir -p "$dir"
        if [ "$pkg" = openal-soft ]; then
            tar -xzf "$openal_tarball" -C "$dir"
            mv "$dir/openal-soft-$openal_version" "$dir/src"
        elif [ "$pkg" = googletest ]; then
            cp -a /usr/src/googletest "$dir/src"
        else
            (cd "$dir" && apt-get source -qq "$pkg/$suite" >"$out/logs/fetch-$pkg.log" 2>&1) ||
                fail "fetching the source of $pkg ${version[$pkg]} failed (log: $out/logs/fetch-$pkg.log)"
            local unpacked
            unpacked="$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1)"
            mv "$unpacked" "$dir/src"
        fi
        touch "$dir/.unpacked"
    fi
    echo "$dir/src"
}

# Configures, builds and installs one CMake project into the prefix, once per key. A failure
# ends the script with one line naming the package; the whole output is kept in a log file.
build_package() {
    local pkg="$1"
    shift
    local stamp="$prefix/.built-$pkg"
    [ -f "$stamp" ] && return 0
    local src work="$out/work/$pkg" log="$out/logs/$pkg.log" started=$SECONDS
    src="$(fetch_source "$pkg")"
    say "building $pkg ${version[$pkg]} for Windows (log: $log)"
    rm -rf "$work"
    if ! {
        cmake -S "$src" -B "$work" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DKELVARIN_WINDOWS_PREFIX="$prefix" \
            -DCMAKE_INSTALL_PREFIX="$prefix" \
            -DCMAKE_BUILD_TYPE=Release \
            -DBUILD_SHARED_LIBS=OFF \
            "$@" &&
            cmake --build "$work" -j"$jobs" &&
            cmake --install "$work" --strip
    } >"$log" 2>&1; then
        fail "building $pkg ${version[$pkg]} for Windows failed; see $log"
    fi
    # The licence texts travel with the game.
    mkdir -p "$prefix/licenses/$pkg"
    local f
    for f in COPYING COPYING.Xiph LICENSE LICENSE.TXT license.md BSD-3Clause LICENSE-pffft \
        docs/FTL.TXT docs/GPLv2.TXT debian/copyright; do
        if [ -f "$src/$f" ]; then
            cp "$src/$f" "$prefix/licenses/$pkg/$(basename "$f")"
        fi
    done
    # OpenAL Soft has the fmt library inside.
    for f in "$src"/fmt-*/LICENSE; do
        if [ -f "$f" ]; then
            cp "$f" "$prefix/licenses/$pkg/fmt-LICENSE"
        fi
    done
    rm -rf "$work"
    touch "$stamp"
    say "built $pkg in $((SECONDS - started)) s"
}

deps_started=$SECONDS
build_package libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
build_package libvorbis
build_package flac -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=OFF \
    -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF
# SFML needs the FreeType library alone.
build_package freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# A DLL, as its licence (LGPL) lets a player replace it, with the C and C++ runtimes and
# winpthread inside so it needs nothing beside it.
build_package openal-soft -DLIBTYPE=SHARED -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF \
    -DALSOFT_TESTS=OFF -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF \
    -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF -DALSOFT_INSTALL_EXAMPLES=OFF \
    -DALSOFT_INSTALL_UTILS=OFF -DALSOFT_NO_CONFIG_UTIL=ON \
    -DALSOFT_STATIC_LIBGCC=ON -DALSOFT_STATIC_STDCXX=ON -DALSOFT_STATIC_WINPTHREAD=ON
# Debian's SFML source comes without SFML's bundled Windows libraries: it uses those built above.
build_package libsfml -DSFML_USE_SYSTEM_DEPS=ON -DSFML_USE_STATIC_STD_LIBS=ON -DSFML_BUILD_NETWORK=OFF \
    -DSFML_BUILD_EXAMPLES=OFF -DSFML_BUILD_DOCS=OFF -DSFML_INSTALL_PKGCONFIG_FILES=OFF
build_package googletest -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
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
rm -rf "$licenses"
mkdir -p "$licenses"
declare -A shipped=([libsfml]=SFML [openal-soft]=OpenAL-Soft [freetype]=FreeType
    [libogg]=libogg [libvorbis]=libvorbis [flac]=FLAC)
for pkg in "${!shipped[@]}"; do
    cp -r "$prefix/licenses/$pkg" "$licenses/${shipped[$pkg]}"
done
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
