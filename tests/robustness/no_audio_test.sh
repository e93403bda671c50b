#!/usr/bin/env bash
# No audio device: OpenAL is given no backend it can open. The game plays silently through the
# intro, menu beeps and some play, ends normally, and says so once on its error output instead of
# an OpenAL error for every sound it would have played.
# Usage: no_audio_test.sh <path to kelvarin> <build dir>
. "$(dirname "$0")/lib.sh"
r_init no_audio "$@"
program="$1"
build="$2"

notice="Kelvarin: no audio device could be opened; the game plays silently."

r_start "$program" "$build" ALSOFT_DRIVERS=no-such-backend
sleep 1.5                    # intro1.wav, then intro.wav at 1.3 s
r_key Return                 # skip the intro
r_key Down Up Down           # focus beeps
r_key Return                 # Options (click)
r_key Right Left Down        # value steps and a focus beep
r_key Escape Return          # back to the main page; Play (click)
r_hold 0.8 w                 # up to the first orb: its shift sound, then the waves
# The health bar's grey frame: this is play, not a menu.
[ "$(r_count_colour 160,160,160)" -gt 1000 ] || r_fail "the keys did not start a game"
r_hold 1.5 Up Left           # firing: a pew every few steps
r_hold 1.0 s Right
r_key Escape                 # pause
r_key Down Down Return       # Quit to the main page
r_key Escape                 # and close
r_wait_exit 20
r_check_clean_exit "playing without an audio device"

count="$(grep -cxF "$notice" "$GAME_ERR")"
[ "$count" = 1 ] || r_fail "the no-device notice appears $count times, not once"
if grep -Eiq 'openal|al lib|alc|audio device|sound' <(grep -vxF "$notice" "$GAME_ERR"); then
    r_fail "audio errors on the error output besides the notice"
fi
lines="$(wc -l <"$GAME_ERR")"
# The notice and the graphics library's few lines about the GL context, nothing per sound.
[ "$lines" -le 8 ] || r_fail "the error output has $lines lines"
r_pass "one notice, $lines lines of error output, exit 0"
