#!/usr/bin/env bash
# Runs a Windows program under Wine in the given Wine prefix, which it makes on first use.
# CTest's emulator for the Windows build's test programs, and the tests' way to start
# kelvarin.exe.
# Usage: wine.sh <Wine prefix folder> [<program.exe> [arguments...]]
# Without a program it only makes the prefix.
set -euo pipefail
# Wine wants an absolute path.
case "$1" in
/*) export WINEPREFIX="$1" ;;
*) export WINEPREFIX="$PWD/$1" ;;
esac
shift
export WINEARCH=win64
# No prompts to download Mono or Gecko (there is no network, nor any need for them), no debug
# chatter on the program's standard error.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all

if [ ! -f "$WINEPREFIX/.kelvarin-ready" ]; then
    # Several tests may start at once: one makes the prefix, the others wait for it.
    mkdir -p "$(dirname "$WINEPREFIX")"
    exec 9>"$WINEPREFIX.lock"
    flock 9
    if [ ! -f "$WINEPREFIX/.kelvarin-ready" ]; then
        wineboot --init >/dev/null 2>&1
        # The unit test programs open and close many windows, on a display without a window
        # manager: Wine's managed windows would take two seconds to close each time there.
        for program in tests_messaging tests_resources tests_platform tests_screens tests_app \
            tests_entities tests_play tests_menu; do
            wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$program.exe\\X11 Driver" \
                /v Managed /d N /f >/dev/null 2>&1
        done
        wineserver -w
        touch "$WINEPREFIX/.kelvarin-ready"
    fi
    flock -u 9
    exec 9>&-
fi
[ $# -gt 0 ] || exit 0
exec wine "$@"
