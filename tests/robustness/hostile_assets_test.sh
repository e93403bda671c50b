#!/usr/bin/env bash
# Hostile assets: the game's Resources copied to a folder of its own, where the intro's first sound
# claims nearly 4 GiB of samples in its header, the menu's click is a directory, the overlay's
# font is a pipe and the main font draws its letters sixty times too large (its units per em set
# to 16, a legal value). Run from there under a player's memory limit, the program starts
# promptly, refuses the four files with their reasons on its error output, reports each font once
# ("Couldn't load " and its path), starts a game and leaves it, and ends normally by the keyboard.
# Usage: hostile_assets_test.sh <path to kelvarin> <build dir> <memory limit in MB, 0 for none>
#        <path to kelvarin_damage_font>
. "$(dirname "$0")/lib.sh"
rig_init hostile_assets "$2"
program="$1"
build="$2"
limit_mb="$3"
damage_font="$4"

game="$RIG_WORK/game"
mkdir -p "$game"
cp -r "$build/Resources" "$game/" || rig_fail "no Resources in $build: build the assets first"
lying_sound=Resources/Sounds/intro1.wav
folder_sound=Resources/Sounds/beep3.wav
pipe_font=Resources/Fonts/VCR_OSD_MONO.ttf
huge_font=Resources/Fonts/Reactor-Sans.ttf
# The data chunk's size, after "data", becomes 0xFFFFFFF0.
"$RIG_PYTHON" -c 'import struct, sys
path = sys.argv[1]
wav = bytearray(open(path, "rb").read())
at = wav.index(b"data", 12) + 4
wav[at:at + 4] = struct.pack("<I", 0xFFFFFFF0)
open(path, "wb").write(wav)' "$game/$lying_sound"
# Units per em of 16, a legal value: every letter is drawn dozens of times its size.
"$damage_font" "$game/$huge_font" units-per-em 16 || rig_fail "could not damage $huge_font"
rm "$game/$folder_sound" "$game/$pipe_font"
mkdir "$game/$folder_sound"
mkfifo "$game/$pipe_font"

# Only the program runs under the limit; 0 is none. The virtual screen's software renderer starts a
# thread per processor core, each with its own stack and malloc arena, so its address space grows
# with the machine: on 15 cores it passed 2 GiB, and the driver aborted on an allocation refused.
# It is held to two threads, so that the limit weighs the game and not the renderer's cores.
limited="$RIG_WORK/limited-kelvarin"
printf '#!/usr/bin/env bash\n[ "%s" = 0 ] || ulimit -v %s || exit 1\nexport LP_NUM_THREADS=2\nexec "%s"\n' \
    "$limit_mb" "$((limit_mb * 1024))" "$program" >"$limited"
chmod +x "$limited"

game_start --program "$limited" --cwd "$game" --sound null
# The intro's first sound is loaded at once; a frozen program would not say so.
rig_wait 10 "the lying sound to be refused" grep -q "intro1.wav\" (" "$GAME_ERR"
key_tap Return               # skip the intro
key_tap Return               # "Play": the click, a directory
sleep 1
shot game
[ "$(in_window 160,160,160)" -gt 1000 ] || rig_fail "the keys did not start a game"
key_tap Escape               # pause
key_tap Down Down Return     # Quit to the main page
key_tap Escape               # and close
game_wait_exit 20
check_clean_exit "running with hostile assets"

expect_line() {
    grep -qF "$2" "$1" || rig_fail "no line \"$2\" in $(basename "$1")"
}
expect_line "$GAME_ERR" "Failed to load sound file \"$lying_sound\" ("
expect_line "$GAME_ERR" "claims 4294967280 bytes"
expect_line "$GAME_ERR" "Failed to load sound file \"$folder_sound\" (not a regular file)"
expect_line "$GAME_ERR" "Failed to load font \"$pipe_font\" (not a regular file)"
expect_line "$GAME_ERR" "Failed to load font \"$huge_font\" (its lines are "
# Refused before a glyph of it reached a texture.
! grep -Eq "GL_OUT_OF_MEMORY|maximum texture size" "$GAME_ERR" ||
    rig_fail "the huge font's glyphs were drawn: $(grep -Ec "GL_OUT_OF_MEMORY|maximum texture size" "$GAME_ERR") graphics errors"
reports="$(grep -c "^Couldn't load " "$GAME_OUT")"
[ "$reports" = 2 ] || rig_fail "$reports \"Couldn't load\" lines on the standard output, not 2"
expect_line "$GAME_OUT" "Couldn't load $pipe_font"
expect_line "$GAME_OUT" "Couldn't load $huge_font"
rig_pass "four hostile files refused with their reasons, a game started and left, exit 0 (memory limit: ${limit_mb} MB)"
