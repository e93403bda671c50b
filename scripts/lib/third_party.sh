# shellcheck shell=bash disable=SC2154 # root, tp_dir and jobs are the sourcing script's
# The libraries a release build carries, built from source for it: Debian's source packages of
# this machine's release (SFML, FreeType, libogg, libvorbis, FLAC) and OpenAL Soft's release kept
# in third_party/openal-soft. Sourced by scripts/windows.sh and scripts/portable.sh, which differ
# only in the compiler and the options each library is built with.
#
# The sourcing script defines say and fail (its own one-line messages), sets `root` and `tp_dir`
# (the folder that keeps the libraries, their sources, the apt state and the libraries' logs,
# which another build folder may share), then calls, in order:
#   tp_check_openal                   the kept OpenAL Soft release is the one checked in
#   tp_apt_setup                      apt for Debian's sources, without touching /etc
#   tp_read_versions                  fills `version` for the libraries (and openal-soft)
#   tp_prefix <key text>              sets `prefix` to $tp_dir/deps-<key>, made from the key text
#   tp_build_package <pkg> <args...>  configures, builds and installs one library into prefix,
#                                     with the array TP_CMAKE_ARGS and the words TP_FOR
#                                     ("for Windows") in its messages

# OpenAL Soft's upstream release, kept in the repository (third_party/openal-soft/README.md says
# why) and built as it is, checked against this.
openal_version=1.24.2
openal_sha256=7efd383d70508587fbc146e4c508771a2235a5fc8ae05bf6fe721c20a348bd7c
openal_tarball="$root/third_party/openal-soft/openal-soft_${openal_version}.orig.tar.gz"

# The Debian source packages, by their source names.
tp_debian_packages=(libsfml freetype libogg libvorbis flac)

declare -A version
TP_CMAKE_ARGS=()
TP_FOR=""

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
}

# The line of a source package's file in "apt-get source --print-uris":
#   'URI' name size SHA256:hash
tp_source_uris() {
    apt-get source -qq --print-uris "$1" 2>/dev/null | grep "^'" || true
}

# Version of each source package in the suite, read off its .dsc file name.
tp_read_versions() {
    local pkg dsc v
    for pkg in "${tp_debian_packages[@]}"; do
        # Under pipefail a grep that finds nothing would end the script here, before the message.
        dsc="$(tp_source_uris "$pkg/$suite" | awk '{print $2}' | { grep '\.dsc$' || true; } |
            tail -n1)"
        [ -n "$dsc" ] || fail "no source package $pkg in Debian $suite"
        v="${dsc#"${pkg}"_}"
        version[$pkg]="${v%.dsc}"
    done
    version[openal-soft]="$openal_version"
}

# tp_prefix <key text>: the libraries' folder for this key; a second run with the same versions
# and recipe reuses what is in it.
tp_prefix() {
    local key
    key="$(echo "$1" | sha256sum | cut -c1-12)"
    prefix="$tp_dir/deps-$key"
    mkdir -p "$prefix" "$tp_dir/sources" "$tp_dir/logs"
    echo "$1" | tr ' ' '\n' >"$prefix/VERSIONS"
}

# Fetches and unpacks a source package (Debian's patches applied); prints its folder.
tp_fetch_source() {
    local pkg="$1" ver="${version[$1]}"
    local dir="$tp_dir/sources/${pkg}_$ver"
    if [ ! -f "$dir/.unpacked" ]; then
        rm -rf "$dir" && mkdir -p "$dir"
        if [ "$pkg" = openal-soft ]; then
            tar -xzf "$openal_tarball" -C "$dir"
            mv "$dir/openal-soft-$openal_version" "$dir/src"
        elif [ "$pkg" = googletest ]; then
            cp -a /usr/src/googletest "$dir/src"
        else
            (cd "$dir" && apt-get source -qq "$pkg/$suite" >"$tp_dir/logs/fetch-$pkg.log" 2>&1) ||
                fail "fetching the source of $pkg ${version[$pkg]} failed (log: $tp_dir/logs/fetch-$pkg.log)"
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
tp_build_package() {
    local pkg="$1"
    shift
    local stamp="$prefix/.built-$pkg"
    [ -f "$stamp" ] && return 0
    local src work="$tp_dir/work/$pkg" log="$tp_dir/logs/$pkg.log" started=$SECONDS
    src="$(tp_fetch_source "$pkg")"
    say "building $pkg ${version[$pkg]} $TP_FOR (log: $log)"
    rm -rf "$work"
    if ! {
        cmake -S "$src" -B "$work" -G Ninja \
            "${TP_CMAKE_ARGS[@]}" \
            -DCMAKE_INSTALL_PREFIX="$prefix" \
            -DCMAKE_BUILD_TYPE=Release \
            -DBUILD_SHARED_LIBS=OFF \
            "$@" &&
            cmake --build "$work" -j"$jobs" &&
            cmake --install "$work" --strip
    } >"$log" 2>&1; then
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

# tp_licenses <folder>: the licence texts of the shipped libraries, under the names a player
# recognises.
tp_licenses() {
    local licenses="$1" pkg
    rm -rf "$licenses"
    mkdir -p "$licenses"
    declare -A shipped=([libsfml]=SFML [openal-soft]=OpenAL-Soft [freetype]=FreeType
        [libogg]=libogg [libvorbis]=libvorbis [flac]=FLAC)
    for pkg in "${!shipped[@]}"; do
        cp -r "$prefix/licenses/$pkg" "$licenses/${shipped[$pkg]}"
    done
}
