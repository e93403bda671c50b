# shellcheck shell=bash disable=SC2154 # root and jobs are the sourcing script's
# The libraries a release build carries, built from source for it (third_party/libraries.txt
# lists them): Debian's source packages of this machine's release and OpenAL Soft's release kept
# in third_party/openal-soft. One recipe for both toolchains: scripts/windows.sh builds them with
# MinGW-w64 for Windows, scripts/portable.sh with the native compiler for the portable Linux
# build; the few options that differ are written here, beside the ones they share.
#
# The libraries are built the same way wherever and whenever they are built: a fixed time of
# their own, the build folders mapped out of the binaries, deterministic archives, and nothing
# from the caller's environment. Their folder is keyed by a hash of every input (this file, the
# list, the toolchain file, each source file's sha256, the tools' Debian versions), so a library
# kept from an earlier build is, by construction, the one a cold build would make.
#
# The sourcing script defines say and fail (its own one-line messages) and sets `root`, then
# calls, in order:
#   tp_folders <out> [<deps>]         `out` and `tp_dir` (the folder that keeps the libraries,
#                                     their sources, the apt state and their logs, which another
#                                     build folder may share), both absolute
#   tp_check_openal                   the kept OpenAL Soft release is the one checked in
#   tp_apt_setup                      apt for Debian's sources, without touching /etc
#   tp_read_versions                  fills `version` for the libraries (and openal-soft);
#                                     KELVARIN_SOURCE_VERSIONS ("pkg=version ...") asks for
#                                     given versions where Debian still serves them
#   tp_build_libraries <toolchain>    windows or portable: sets `prefix` to
#                                     $tp_dir/deps-<key> and builds every library into it once,
#                                     each one's licence texts in licenses/<package> for the
#                                     packages to carry (cmake/Licenses.cmake)

# OpenAL Soft's upstream release, kept in the repository (third_party/openal-soft/README.md says
# why) and built as it is, checked against this.
openal_version=1.24.2
openal_sha256=7efd383d70508587fbc146e4c508771a2235a5fc8ae05bf6fe721c20a348bd7c
openal_tarball="$root/third_party/openal-soft/openal-soft_${openal_version}.orig.tar.gz"

# The libraries in the order they are built, each after those it links, and those of them that
# are Debian's source packages, by their source names.
tp_libraries_list="$root/third_party/libraries.txt"
tp_build_order=()
tp_debian_packages=()
while read -r pkg _ origin; do
    case "$pkg" in "" | "#"*) continue ;; esac
    tp_build_order+=("$pkg")
    if [ "$origin" = debian ]; then
        tp_debian_packages+=("$pkg")
    fi
done <"$tp_libraries_list"

# The libraries' own time, 2025-01-01 00:00 UTC. MinGW's linker writes the time of the link into
# a DLL's header unless SOURCE_DATE_EPOCH names one. A fixed time, not the game's commit's, so
# that a new commit of the game reuses the libraries.
tp_source_date_epoch=1735689600

tp_windows_toolchain="$root/cmake/windows/mingw-w64.cmake"

# The headers the portable libraries are compiled against (SFML's window and OpenAL Soft's sound
# outputs; OpenAL Soft loads the sound servers' libraries themselves at run time if present),
# beside the C library's: portable.sh installs them, and the key records their versions.
tp_portable_headers=(libx11-dev libxrandr-dev libudev-dev libgl-dev libasound2-dev libpulse-dev
    libpipewire-0.3-dev)

# shellcheck source=scripts/lib/inputs.sh
source "$root/scripts/lib/inputs.sh"

declare -A version
TP_CMAKE_ARGS=()
TP_FOR=""

# tp_folders <out> [<deps>]: makes `out` (the build script's folder) and `tp_dir` (the
# libraries' folder, by default `out`) exist, as absolute paths: the libraries' build maps
# tp_dir out of the binaries by its path.
tp_folders() {
    mkdir -p "$1/logs"
    out="$(cd "$1" && pwd)"
    tp_dir="${2:-$out}"
    mkdir -p "$tp_dir"
    tp_dir="$(cd "$tp_dir" && pwd)"
}

tp_check_openal() {
    [ -f "$openal_tarball" ] || fail "openal-soft: $openal_tarball is missing"
    echo "$openal_sha256  $openal_tarball" | sha256sum -c --quiet - >/dev/null 2>&1 ||
        fail "openal-soft: $openal_tarball has not the sha256 $openal_sha256"
}

# The sources are Debian packages of this machine's release, fetched through an apt
# configuration of their own: its own sources list (deb-src lines only) and its own state and
# cache folders, so nothing under /etc changes. The indexes are verified against the archive's
# signed Release files. A stable release changes only in point and security updates; the
# versions are read from its indexes, so such a change builds anew instead of failing.
tp_apt_setup() {
    suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    local apt_dir="$tp_dir/apt"
    mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" \
        "$apt_dir/preferences.d"
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    cat >"$apt_dir/sources.list" <<SOURCES
deb-src [signed-by=$keyring] http://deb.debian.org/debian $suite main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $suite-security main
SOURCES
    cat >"$apt_dir/apt.conf" <<CONF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/parts";
Dir::Etc::PreferencesParts "$apt_dir/preferences.d";
Dir::State "$apt_dir/state";
Dir::Cache "$apt_dir/cache";
APT::Sandbox::User "root";
CONF
    export APT_CONFIG="$apt_dir/apt.conf"
    if ! apt-get update -qq >"$apt_dir/update.log" 2>&1; then
        fail "reading Debian's source indexes failed (log: $apt_dir/update.log)"
    fi
    # apt-get update ends with 0 when an index could not be fetched and an old one, or none, is
    # used instead: the versions read from it would be stale or missing.
    if grep -qE '^(W|E): (Failed to fetch|Some index files failed)' "$apt_dir/update.log"; then
        fail "some of Debian's source indexes could not be fetched (log: $apt_dir/update.log)"
    fi
}

# The lines of a source package's files in "apt-get source --print-uris" (<pkg>/<suite> or
# <pkg>=<version>):
#   'URI' name size SHA256:hash
tp_source_uris() {
    apt-get source -qq --print-uris "$1" 2>/dev/null | grep "^'" || true
}

# The version in a source package's .dsc file name, from its lines above; empty without one.
tp_dsc_version() {
    local pkg="$1" dsc
    # Under pipefail a grep that finds nothing would end the script here, before the message.
    dsc="$(awk '{print $2}' | { grep '\.dsc$' || true; } | tail -n1)"
    [ -n "$dsc" ] || return 0
    dsc="${dsc#"${pkg}"_}"
    echo "${dsc%.dsc}"
}

# Version of each source package: the suite's newest, or the one KELVARIN_SOURCE_VERSIONS asks
# for while Debian still serves it.
tp_read_versions() {
    local pkg v wanted
    declare -A pinned=()
    for wanted in ${KELVARIN_SOURCE_VERSIONS:-}; do
        pinned[${wanted%%=*}]="${wanted#*=}"
    done
    for pkg in "${tp_debian_packages[@]}"; do
        v=""
        if [ -n "${pinned[$pkg]:-}" ]; then
            v="$(tp_source_uris "$pkg=${pinned[$pkg]}" | tp_dsc_version "$pkg")"
            [ -n "$v" ] || say "Debian no longer serves $pkg ${pinned[$pkg]}: taking the newest"
        fi
        [ -n "$v" ] || v="$(tp_source_uris "$pkg/$suite" | tp_dsc_version "$pkg")"
        [ -n "$v" ] || fail "no source package $pkg in Debian $suite"
        version[$pkg]="$v"
    done
    version[openal-soft]="$openal_version"
    version[googletest]="$(dpkg-query -W -f='${Version}' googletest 2>/dev/null || echo none)"
}

# tp_source_inputs: the sources' lines of the inputs below, each source package's version and
# its files' sha256 (release.sh --verify reads them before building, to compare a record's).
tp_source_inputs() {
    local pkg files
    for pkg in "${tp_debian_packages[@]}"; do
        files="$(tp_source_uris "$pkg=${version[$pkg]}" |
            awk '{sub(/^SHA256:/, "", $4); printf "%s%s=%s", sep, $2, $4; sep = ","}')"
        [ -n "$files" ] || fail "the files of $pkg ${version[$pkg]} could not be listed"
        echo "source $pkg ${version[$pkg]} $files"
    done
    echo "source openal-soft $openal_version $(basename "$openal_tarball")=$openal_sha256"
}

# tp_inputs <toolchain>: every input of the libraries' build, one a line (scripts/lib/inputs.sh):
# the recipe's text, each source file's sha256, the tools' and headers' Debian versions. Paths
# are left out: the build maps them away.
tp_inputs() {
    local toolchain="$1" sum
    sum="$(inputs_sha256 "$root/scripts/lib/third_party.sh")"
    echo "recipe third_party.sh $sum"
    sum="$(inputs_sha256 "$tp_libraries_list")"
    echo "recipe libraries.txt $sum"
    tp_source_inputs
    inputs_of_programs cmake ninja
    case "$toolchain" in
    windows)
        sum="$(inputs_sha256 "$tp_windows_toolchain")"
        echo "recipe mingw-w64.cmake $sum"
        inputs_of_programs x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-g++-posix \
            x86_64-w64-mingw32-ld
        inputs_of_packages mingw-w64-x86-64-dev googletest
        ;;
    portable)
        inputs_of_programs gcc g++ ld
        # The headers SFML and OpenAL Soft are compiled against.
        inputs_of_packages libc6-dev linux-libc-dev "${tp_portable_headers[@]}"
        ;;
    esac
}

# tp_inputs_or_fail <toolchain>: sets tp_inputs_list to tp_inputs' lines, ending the script
# where any of it fails. Call it as a command of its own: tp_inputs runs in the background and is
# waited for, because inside $(...), or after || or if, bash would not stop it at its first
# failing command, and a key made of part of the inputs would be kept as a whole one.
tp_inputs_or_fail() {
    local list="$tp_dir/inputs-$1.txt"
    tp_inputs "$1" >"$list" &
    wait $! || fail "naming the inputs of the libraries for $1 failed: no key is made of part of them"
    tp_inputs_list="$(cat "$list")"
}

# tp_prefix <inputs>: the libraries' folder for these inputs; a second run with the same inputs
# reuses what is in it.
tp_prefix() {
    local key
    key="$(echo "$1" | sha256sum | cut -c1-16)"
    prefix="$tp_dir/deps-$key"
    mkdir -p "$prefix" "$tp_dir/sources" "$tp_dir/logs"
    echo "$1" >"$prefix/INPUTS"
}

# Fetches and unpacks a source package (Debian's patches applied); prints its folder.
tp_fetch_source() {
    local pkg="$1" ver="${version[$1]}"
    local dir="$tp_dir/sources/${pkg}_$ver"
    if [ ! -f "$dir/.unpacked" ]; then
        # Called inside $(...), where set -e does not hold: each step stops by itself, and the
        # stamp is written only after all of them.
        { rm -rf "$dir" && mkdir -p "$dir"; } || fail "could not make the folder $dir"
        if [ "$pkg" = openal-soft ]; then
            { tar -xzf "$openal_tarball" -C "$dir" && mv "$dir/openal-soft-$openal_version" "$dir/src"; } ||
                fail "unpacking $openal_tarball failed"
        elif [ "$pkg" = googletest ]; then
            cp -a /usr/src/googletest "$dir/src" || fail "copying /usr/src/googletest failed"
        else
            (cd "$dir" && apt-get source -qq "$pkg=$ver" >"$tp_dir/logs/fetch-$pkg.log" 2>&1) ||
                fail "fetching the source of $pkg $ver failed (log: $tp_dir/logs/fetch-$pkg.log)"
            local unpacked
            unpacked="$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1)"
            { [ -n "$unpacked" ] && mv "$unpacked" "$dir/src"; } ||
                fail "the source of $pkg $ver did not unpack (log: $tp_dir/logs/fetch-$pkg.log)"
        fi
        touch "$dir/.unpacked" || fail "could not mark $dir unpacked"
    fi
    echo "$dir/src"
}

# tp_recipe <package> <toolchain>: sets `options`, the package's configure options for the
# toolchain: those both share, then the toolchain's own.
tp_recipe() {
    local both=() windows=() portable=()
    case "$1" in
    libogg) both=(-DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF) ;;
    libvorbis) ;;
    flac)
        both=(-DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF
            -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=OFF)
        windows=(-DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF)
        ;;
    # SFML needs the FreeType library alone.
    freetype)
        both=(-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
            -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON)
        ;;
    # A shared library, as its licence (LGPL) lets a player replace it, with the C and C++
    # runtimes inside so it needs nothing beside it (on Windows winpthread too). The portable
    # build's loads the sound servers' libraries when there (dlopen); a machine without any
    # still plays through OSS or stays silent. Every back-end and optional feature is named,
    # required or off: what happens to be installed on the build machine (D-Bus's headers for
    # RTKit, JACK's, SDL's) cannot change the bytes.
    openal-soft)
        both=(-DLIBTYPE=SHARED -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF -DALSOFT_TESTS=OFF
            -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF
            -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF -DALSOFT_INSTALL_EXAMPLES=OFF
            -DALSOFT_INSTALL_UTILS=OFF -DALSOFT_NO_CONFIG_UTIL=ON
            -DALSOFT_STATIC_LIBGCC=ON -DALSOFT_STATIC_STDCXX=ON -DALSOFT_UPDATE_BUILD_VERSION=OFF
            -DALSOFT_BACKEND_JACK=OFF -DALSOFT_BACKEND_SNDIO=OFF -DALSOFT_BACKEND_PORTAUDIO=OFF
            -DALSOFT_BACKEND_SDL2=OFF -DALSOFT_BACKEND_SDL3=OFF -DALSOFT_BACKEND_OBOE=OFF
            -DALSOFT_BACKEND_OPENSL=OFF -DALSOFT_BACKEND_COREAUDIO=OFF -DALSOFT_BACKEND_WAVE=ON)
        windows=(-DALSOFT_STATIC_WINPTHREAD=ON -DALSOFT_REQUIRE_WINMM=ON -DALSOFT_REQUIRE_DSOUND=ON
            -DALSOFT_REQUIRE_WASAPI=ON -DALSOFT_BACKEND_PIPEWIRE=OFF -DALSOFT_BACKEND_PULSEAUDIO=OFF)
        portable=(-DALSOFT_DLOPEN=ON -DALSOFT_REQUIRE_ALSA=ON -DALSOFT_REQUIRE_PULSEAUDIO=ON
            -DALSOFT_REQUIRE_PIPEWIRE=ON -DALSOFT_REQUIRE_OSS=ON -DALSOFT_RTKIT=OFF)
        ;;
    # Debian's SFML source comes without SFML's bundled Windows libraries: it uses those built
    # before it.
    libsfml)
        both=(-DSFML_BUILD_NETWORK=OFF -DSFML_BUILD_EXAMPLES=OFF -DSFML_BUILD_DOCS=OFF
            -DSFML_INSTALL_PKGCONFIG_FILES=OFF)
        windows=(-DSFML_USE_SYSTEM_DEPS=ON -DSFML_USE_STATIC_STD_LIBS=ON)
        ;;
    # The Windows unit test programs' framework.
    googletest) windows=(-DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON) ;;
    esac
    options=("${both[@]}")
    case "$2" in
    windows) options+=("${windows[@]}") ;;
    portable) options+=("${portable[@]}") ;;
    esac
}

# Configures, builds and installs one CMake project into the prefix, once per key, with the
# options of its recipe. Nothing of the caller's environment reaches it but the path: the
# same umask, locale, zone and time on every run. A failure ends the script with one line
# naming the package; the whole output is kept in a log file.
tp_build_package() {
    local pkg="$1" toolchain="$2"
    local stamp="$prefix/.built-$pkg"
    [ -f "$stamp" ] && return 0
    local src work="$tp_dir/work/$pkg" log="$tp_dir/logs/$pkg.log" started=$SECONDS options
    src="$(tp_fetch_source "$pkg")"
    tp_recipe "$pkg" "$toolchain"
    say "building $pkg ${version[$pkg]} $TP_FOR (log: $log)"
    rm -rf "$work"
    if ! (
        umask 022
        unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
        export LC_ALL=C.UTF-8 TZ=UTC SOURCE_DATE_EPOCH="$tp_source_date_epoch"
        cmake -S "$src" -B "$work" -G Ninja \
            "${TP_CMAKE_ARGS[@]}" \
            -DCMAKE_INSTALL_PREFIX="$prefix" \
            -DCMAKE_BUILD_TYPE=Release \
            -DBUILD_SHARED_LIBS=OFF \
            "${options[@]}" &&
            cmake --build "$work" -j"$jobs" &&
            cmake --install "$work" --strip
    ) >"$log" 2>&1; then
        fail "building $pkg ${version[$pkg]} $TP_FOR failed; see $log"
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

# tp_build_libraries <windows|portable> [package...]: the libraries for the toolchain (all of
# them, or those named, with the ones they link among them) into `prefix`.
tp_build_libraries() {
    local toolchain="$1" pkg map lang archive=()
    shift
    tp_inputs_or_fail "$toolchain"
    tp_prefix "$tp_inputs_list"
    # The folders' paths are mapped away (quoted, as the folder may hold a space), and archives
    # hold no times, owners or modes.
    map="\"-ffile-prefix-map=$tp_dir=.\""
    for lang in C CXX; do
        archive+=("-DCMAKE_${lang}_ARCHIVE_CREATE=<CMAKE_AR> qcD <TARGET> <LINK_FLAGS> <OBJECTS>"
            "-DCMAKE_${lang}_ARCHIVE_APPEND=<CMAKE_AR> qD <TARGET> <LINK_FLAGS> <OBJECTS>"
            "-DCMAKE_${lang}_ARCHIVE_FINISH=<CMAKE_RANLIB> -D <TARGET>")
    done
    TP_CMAKE_ARGS=(-DCMAKE_C_FLAGS="$map" -DCMAKE_CXX_FLAGS="$map" "${archive[@]}")
    local order=("${tp_build_order[@]}")
    case "$toolchain" in
    windows)
        TP_CMAKE_ARGS+=(-DCMAKE_TOOLCHAIN_FILE="$tp_windows_toolchain"
            -DKELVARIN_WINDOWS_PREFIX="$prefix")
        TP_FOR="for Windows"
        order+=(googletest)
        ;;
    portable)
        # The libraries are found in the prefix before the system's.
        TP_CMAKE_ARGS+=(-DCMAKE_PREFIX_PATH="$prefix")
        TP_FOR="for the portable build"
        ;;
    *) fail "no recipe for the toolchain $toolchain" ;;
    esac
    [ $# -eq 0 ] || order=("$@")
    local started=$SECONDS
    for pkg in "${order[@]}"; do
        tp_build_package "$pkg" "$toolchain"
        if [ "$toolchain/$pkg" = windows/libsfml ]; then
            tp_mend_windows_sfml
        fi
    done
    say "libraries ready in $prefix ($((SECONDS - started)) s)"
}

# SFML's package file asks for "OpenGL32" (MinGW's file is libopengl32.a) and looks for OpenAL
# under names that miss "libOpenAL32.dll.a": on a case-sensitive file system a static consumer
# finds neither. Mends the installed copy (idempotent).
tp_mend_windows_sfml() {
    local sfml_deps="$prefix/lib/cmake/SFML/SFMLConfigDependencies.cmake"
    [ -f "$sfml_deps" ] || fail "SFML's package file is missing from $prefix"
    sed -i -e 's/"OpenGL32"/"opengl32"/' \
        -e 's/SEARCH_NAMES "OpenAL" "openal" "openal32")/SEARCH_NAMES "OpenAL" "openal" "openal32" "OpenAL32")/' \
        "$sfml_deps"
}
