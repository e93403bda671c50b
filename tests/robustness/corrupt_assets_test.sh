#!/usr/bin/env bash
# Corrupt assets: the game's Resources copied to a folder of its own, where the display font and
# the intro's first sound are replaced by garbage, the menu's click is cut short in its samples
# and the overlay's font has every glyph outline zeroed. Run from there the program starts,
# reports each font once ("Couldn't load " and its path), names each broken file and what failed
# on its error output, plays silence for the two broken sounds (the sound it makes is captured by
# OpenAL's wave writer), and ends normally by the keyboard.
# Usage: corrupt_assets_test.sh <path to kelvarin> <build dir> <path to kelvarin_damage_font>
. "$(dirname "$0")/lib.sh"
rig_init corrupt_assets "$2"
program="$1"
build="$2"
damage_font="$3"

game="$RIG_WORK/game"
mkdir -p "$game"
cp -r "$build/Resources" "$game/" || rig_fail "no Resources in $build: build the assets first"
font=Resources/Fonts/Reactor-Sans.ttf
garbage_sound=Resources/Sounds/intro1.wav
cut_sound=Resources/Sounds/beep3.wav
empty_font=Resources/Fonts/VCR_OSD_MONO.ttf
# The same garbage every run.
"$RIG_PYTHON" -c 'import random, sys
random.seed(7)
for path in sys.argv[1:]:
    open(path, "wb").write(bytes(random.getrandbits(8) for _ in range(5000)))' \
    "$game/$font" "$game/$garbage_sound"
# The glyf table zeroed: every glyph loads empty.
"$damage_font" "$game/$empty_font" empty-glyphs || rig_fail "could not damage $empty_font"
# Header whole, samples cut in half.
truncate -s "$(($(stat -c %s "$game/$cut_sound") / 2))" "$game/$cut_sound"

game_start --program "$program" --cwd "$game" --sound wave
capture="$WAV"
# OpenAL opens its device, and the capture, for the intro's first sound, the garbage one; the
# intro is skipped at once, long before its second sound at 1.3 s.
rig_wait 30 "the intro's first sound" test -s "$capture"
key_tap Return
key_tap Return               # "Play": the cut click
sleep 1.5                    # a new game makes no sound by itself
shot game
[ "$(in_window 160,160,160)" -gt 1000 ] || rig_fail "the keys did not start a game"
cp "$capture" "$RIG_WORK/silent-part.wav"
silent_seconds="$("$RIG_PYTHON" "$RIG_MEASURE" wav-pos "$RIG_WORK/silent-part.wav")"
read -r silent_peak _ < <("$RIG_PYTHON" "$RIG_MEASURE" wav-level "$RIG_WORK/silent-part.wav" 0 "$silent_seconds")
key_tap Escape               # pause
key_tap Down Down            # two focus beeps, whole sounds
key_tap Return               # Quit to the main page (the cut click)
sleep 0.5
key_tap Escape               # close
game_wait_exit 20
check_clean_exit "running with broken assets"

reports="$(grep -c "^Couldn't load " "$GAME_OUT")"
[ "$reports" = 2 ] || rig_fail "$reports \"Couldn't load\" lines on the standard output, not 2"
grep -qxF "Couldn't load $font" "$GAME_OUT" || rig_fail "the garbage font is not reported"
grep -qxF "Couldn't load $empty_font" "$GAME_OUT" || rig_fail "the empty font is not reported"
# SFML reads the files from memory: the game names them.
for line in "Failed to load font \"$font\" (SFML cannot read it as a font)" \
    "Failed to load font \"$empty_font\" (its glyphs are empty)" \
    "Failed to load sound file \"$garbage_sound\" (SFML cannot read it as a sound)" \
    "Failed to load sound file \"$cut_sound\" (the chunk at byte "; do
    grep -qF "$line" "$GAME_ERR" || rig_fail "no line \"$line\" on the error output"
done
awk -v s="$silent_seconds" 'BEGIN { exit !(s >= 1) }' ||
    rig_fail "only ${silent_seconds} s of sound captured before the game started"
[ "$silent_peak" = 0.000000 ] || rig_fail "the broken sounds were heard (peak $silent_peak)"
read -r later_peak _ < <("$RIG_PYTHON" "$RIG_MEASURE" wav-level "$capture" "$silent_seconds" 1000000)
# The capture works: the whole beeps afterwards were heard.
awk -v p="$later_peak" 'BEGIN { exit !(p > 0.01) }' || rig_fail "the whole beeps were not heard"
rig_pass "fonts reported once each, broken files named, ${silent_seconds} s of silence, then beeps at $later_peak, exit 0"
