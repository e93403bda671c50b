# shellcheck shell=bash
# The scripts that build released bytes (release.sh, windows.sh, portable.sh) run under an
# environment they set whole: the system's own program folders and nothing else in PATH, the
# C.UTF-8 locale, UTC, no home folder, and of the caller's variables only the project's own
# settings (KELVARIN_*) and the commit's time (SOURCE_DATE_EPOCH). So a compiler or flags named
# in CC, CXX, CFLAGS, CXXFLAGS or LDFLAGS, CMake's CMAKE_PREFIX_PATH or CMAKE_TOOLCHAIN_FILE, a
# wrapper such as ccache first in PATH, or the user's or the system's Git settings cannot reach a
# released byte or the libraries' key.

# clean_env_enter <script> [argument...]: runs the script again under that environment, unless it
# already runs under it: _KELVARIN_CLEAN_ENV, set there, is not one of the settings passed on, so
# only the scripts themselves (and a test that plays a machine without a tool) set it.
clean_env_enter() {
    [ "${_KELVARIN_CLEAN_ENV:-}" = 1 ] && return 0
    local name keep=()
    for name in $(compgen -e); do
        case "$name" in
        KELVARIN_* | SOURCE_DATE_EPOCH) keep+=("$name=${!name}") ;;
        esac
    done
    exec env -i "${keep[@]}" _KELVARIN_CLEAN_ENV=1 PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        LC_ALL=C.UTF-8 TZ=UTC HOME=/nonexistent GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null \
        bash "$@"
}
