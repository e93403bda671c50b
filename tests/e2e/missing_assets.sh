#!/usr/bin/env bash
# Missing assets: started from a folder without Resources, the program says once for each font
# that it could not load it, runs without text and sound, and quits normally by keyboard.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init MissingAssets "$1"

empty="$E2E_WORK/empty"
mkdir -p "$empty"
game_start --cwd "$empty"
# No text can be drawn, but the window shows the game's background.
shot_until 10 running "the menu's background" at_least 900000 0 0 1280 720 $C_BACKGROUND
sleep 1
game_running || e2e_fail "the program ended without its resources"
# Escape skips the intro, Escape on the main page ends the program.
key Escape
sleep 0.5
game_running || e2e_fail "the first Escape ended the program: it should only skip the intro"
key Escape
expect_exit_0 10 "Escape, Escape without resources"

expect_fonts_reported_once
others="$(grep -vxF -e "Couldn't load Resources/Fonts/Reactor-Sans.ttf" \
    -e "Couldn't load Resources/Fonts/VCR_OSD_MONO.ttf" "$GAME_OUT")"
[ -z "$others" ] || e2e_fail "unexpected standard output: $others"
# The sounds are missing too: what the program played (the intro's first sound, at least) is
# silence.
[ -e "$WAV" ] || e2e_fail "no sound capture: the program never opened its audio device"
expect_silence 0 "$(wav_pos)" "silence without sound files"
[ -z "$(ls -A "$empty")" ] || e2e_fail "the program wrote into its folder: $(ls -A "$empty")"
e2e_pass
