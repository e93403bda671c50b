#!/usr/bin/env bash
# No audio device: OpenAL is given no backend it can open. The game plays silently through the
# intro, menu beeps and some play, ends normally, and says so once on its error output instead of
# an OpenAL error for every sound it would have played.
# Usage: no_audio_test.sh <path to kelvarin> <build dir>
. "$(dirname "$0")/lib.sh"
rig_init no_audio "$2"
program="$1"

notice="Kelvarin: no audio device could be opened; the game plays silently."

game_start --program "$program" --sound none
sleep 1.5                    # intro1.wav, then intro.wav at 1.3 s
key_tap Return               # skip the intro
key_tap Down Up Down         # focus beeps
key_tap Return               # Options (click)
key_tap Right Left Down      # value steps and a focus beep
key_tap Escape Return        # back to the main page; Play (click)
key_hold 0.8 w               # up to the first orb: its shift sound, then the waves
# The health bar's grey frame: this is play, not a menu.
shot game
[ "$(in_window 160,160,160)" -gt 1000 ] || rig_fail "the keys did not start a game"
key_hold 1.5 Up Left         # firing: a pew every few steps
key_hold 1.0 s Right
key_tap Escape               # pause
key_tap Down Down Return     # Quit to the main page
key_tap Escape               # and close
game_wait_exit 20
check_clean_exit "playing without an audio device"

count="$(grep -cxF "$notice" "$GAME_ERR")"
[ "$count" = 1 ] || rig_fail "the no-device notice appears $count times, not once"
if grep -Eiq 'openal|al lib|alc|audio device|sound' <(grep -vxF "$notice" "$GAME_ERR"); then
    rig_fail "audio errors on the error output besides the notice"
fi
lines="$(wc -l <"$GAME_ERR")"
# The notice and the graphics library's few lines about the GL context, nothing per sound.
[ "$lines" -le 8 ] || rig_fail "the error output has $lines lines"
rig_pass "one notice, $lines lines of error output, exit 0"
