#!/usr/bin/env bash
# No audio device: with OpenAL unable to open any, the program says so once, plays without sound
# through the menu and a game, and quits normally.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init NoAudioDevice "$1"

game_start --no-audio
shot_until 10 intro "the credits intro" menu_is intro -
key Escape
expect_menu 5 main 0
key Down Up
expect_menu 5 main 0
key Return
shot_until 10 arena "the arena" arena_shown
keydown Left
shot_until 5 firing "bullets left of the ship" at_least 40 0 455 590 505 $C_GREY
keyup Left
collect_first_orb
key Escape
expect_menu 5 pause 0
key Down Down Return
expect_menu 5 main 0
key Escape
expect_exit_0 10 "Escape on the main page without an audio device"

line="Kelvarin: no audio device could be opened; the game plays silently."
n="$(grep -cxF "$line" "$GAME_ERR")"
[ "$n" = 1 ] || e2e_fail "\"$line\" printed $n times on standard error, expected once (OpenAL may have opened a device after all)"
[ ! -e "$WAV" ] || e2e_fail "a sound capture was written although no device should have opened"
e2e_pass
