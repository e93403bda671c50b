#!/usr/bin/env bash
# Builds Kelvarin for 64-bit Windows on Debian 12 and packs what a player unzips and runs:
#
#     scripts/windows.sh      ->  build-windows/package/kelvarin-<version>-win64.zip
#
# The MinGW-w64 cross compiler, Wine (for the tests) and the source packages of the libraries
# the game links (third_party/libraries.txt) come from Debian 12's archive; OpenAL Soft's
# release is kept in third_party/openal-soft. They are built here for Windows by the recipe in
# scripts/lib/third_party.sh, shared with scripts/portable.sh, into build-windows/deps-<key>/;
# the key is a hash of every input, so a second run reuses them and any change builds anew.
# build-windows/INPUTS lists those inputs.
# The sound generator and the icon drawer run on this machine (build-windows/host/), so the
# sounds are the very bytes of the Linux build's.
#
# Options (environment): KELVARIN_WINDOWS_DIR (default build-windows), KELVARIN_WINDOWS_DEPS_DIR
# (default: the same; where the libraries are built and kept, so that another build folder, as
# scripts/release.sh's, reuses them), KELVARIN_JOBS (nproc),
# KELVARIN_WINDOWS_TESTS=ON also builds the unit test programs for Windows, KELVARIN_WERROR=ON
# fails the game's build on any compiler warning (the test command's setting),
# KELVARIN_SOURCE_VERSIONS (scripts/lib/third_party.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${KELVARIN_JOBS:-$(nproc)}"
with_tests="${KELVARIN_WINDOWS_TESTS:-OFF}"
werror="${KELVARIN_WERROR:-OFF}"

# shellcheck source=scripts/lib/clean_env.sh
source "$root/scripts/lib/clean_env.sh"
clean_env_enter "$0" "$@"
# shellcheck source=scripts/lib/messages.sh
source "$root/scripts/lib/messages.sh"

# shellcheck source=scripts/lib/third_party.sh
source "$root/scripts/lib/third_party.sh"
tp_folders "${KELVARIN_WINDOWS_DIR:-$root/build-windows}" "${KELVARIN_WINDOWS_DEPS_DIR:-}"

# --- Debian packages ----------------------------------------------------------------------

# Beside the native build's packages (compiler, SFML, fonts, X tools), which serve the tools
# that run here.
packages=(
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev wine wine64 dpkg-dev ninja-build zip unzip imagemagick googletest
    ca-certificates xz-utils
)
"$root/scripts/deps.sh" "${packages[@]}"

# --- The libraries -----------------------------------------------------------------------

tp_check_openal
tp_apt_setup
tp_read_versions
tp_build_libraries windows
cp "$prefix/INPUTS" "$out/INPUTS"

# --- Tools that run during the build, built for this machine -------------------------------

host="$out/host"
if ! {
    cmake -S "$root" -B "$host" --preset windows-host-tools &&
        cmake --build "$host" -j"$jobs" --target kelvarin_sfxgen kelvarin_icongen
} >"$out/logs/host-tools.log" 2>&1; then
    fail "building the sound generator and the icon drawer for this machine failed; see $out/logs/host-tools.log"
fi

# --- The game -----------------------------------------------------------------------------

game="$out/game"
say "building Kelvarin for Windows in $game"
# The game links the libraries through deps/, a link inside its own build tree, which the link
# line names by that relative path. MinGW's linker orders the import table by the import
# libraries' paths; named by their real folder, OpenAL Soft's imports would come before or after
# Windows's own (under /usr) as that folder sorts, and the program's bytes would depend on it.
mkdir -p "$game"
ln -sfn "$prefix" "$game/deps"
# The "windows" preset (CMakePresets.json) holds the build's settings; here only where the
# libraries, the tools and the zip are, and the script's two options.
if ! {
    cmake -S "$root" -B "$game" --preset windows \
        -DKELVARIN_WINDOWS_PREFIX="$game/deps" \
        -DKELVARIN_HOST_TOOLS_DIR="$host" \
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
