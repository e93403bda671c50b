#!/usr/bin/env bash
# The Windows program played under Wine as a player plays it, with the end-to-end tests' rig: its
# own X server and window manager, real keystrokes, screenshots read as pixels and the sound
# captured by OpenAL Soft's wave writer (inside OpenAL32.dll, configured the same way).
# Runs on a display of its own through tests/support/with_display.sh.
# Usage: play.sh <unpacked release folder> <Wine prefix>
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
release="$(cd "$1" && pwd)"
KELVARIN_WINEPREFIX="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
export KELVARIN_WINEPREFIX

# The rig starts "<folder>/kelvarin"; here that is a launcher for kelvarin.exe under Wine, kept
# out of the release folder, beside it (what a failed run saw and heard is kept there).
stage="$(dirname "$release")/wine-play"
mkdir -p "$stage"
cat >"$stage/kelvarin" <<LAUNCHER
#!/bin/sh
exec "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine.sh" "\$KELVARIN_WINEPREFIX" "$release/kelvarin.exe"
LAUNCHER
chmod +x "$stage/kelvarin"
e2e_init WinePlay "$stage"

# Wine's own processes (wineserver, explorer) live on after the program: wait for them to end
# with this display, so that the next test starts with a clean slate.
wine_settle() { WINEPREFIX="$KELVARIN_WINEPREFIX" timeout 20 wineserver -w 2>/dev/null || true; }

# Started in its own folder, as a double-click in Explorer does.
game_start --cwd "$release"
expect_round_to_close
wine_settle

# Where the player looks: the window with its frame centred on the screen, fullscreen (switched
# on the options page, as a player does) exactly the screen, and windowed again centred.
# window_sized <width> <height>: the program's window (a new one after each switch) is that size.
window_sized() {
    game_find_window || return 1
    read -r w h _ _ <<<"$(window_geometry)"
    [ "$w $h" = "$1 $2" ]
}
game_start --cwd "$release"
expect_centred
key Escape
expect_menu 15 main 0
key Down Return
expect_menu 5 options 0
key Down Down Right Down
expect_menu 5 options 3
key Return
e2e_wait 15 "the fullscreen window" window_sized 1920 1080
expect_covering
game_focus
export E2E_SCALE=1.5
expect_menu 10 main 0
key Down Return
expect_menu 5 options 0
key Down Down Left Down Return
e2e_wait 15 "the 1280x720 window" window_sized 1280 720
expect_centred
game_focus
export E2E_SCALE=1
expect_menu 10 main 0
game_close_request
expect_exit_0 15 "the close request after fullscreen and back"
wine_settle

# From a folder without Resources: it runs, says which fonts it could not load, and quits by
# keyboard (Escape skips the intro, Escape on the main page quits).
empty="$E2E_WORK/empty"
mkdir -p "$empty"
game_start --cwd "$empty"
shot_until 15 running "the menu's background" at_least 900000 0 0 1280 720 $C_BACKGROUND
key Escape
sleep 0.5
game_running || e2e_fail "the first Escape ended the program: it should only skip the intro"
key Escape
expect_exit_0 15 "Escape, Escape without resources"
expect_fonts_reported_once
wine_settle

# No audio device at all: the game plays silently and ends normally.
game_start --cwd "$release" --no-audio
expect_menu 15 main 0
key Return
shot_until 10 silent-arena "the arena without sound" arena_shown
keydown Left
shot_until 5 silent-firing "bullets without sound" at_least 40 0 455 590 505 $C_GREY
keyup Left
game_close_request
expect_exit_0 15 "the close request without an audio device"
[ ! -e "$WAV" ] || e2e_fail "a sound capture was written although no device could be opened"
wine_settle

rm -rf "$stage"
e2e_pass
