#!/usr/bin/env bash
# Takes the README's pictures of the game: it plays the built program on a virtual screen, with
# the same rig as the end-to-end tests (tests/e2e), and writes the intro, the main page, the
# options page, play with enemies and bullets, the pause page and the game-over screen as PNG
# files of 640 x 360.
# Usage: scripts/screenshots.sh [build folder, default build] [output folder, default docs/screenshots]
set -u
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" 2>/dev/null && pwd)" || { echo "no build folder ${1:-$root/build}"; exit 1; }
out="${2:-$root/docs/screenshots}"
if [ ! -x "$build/kelvarin" ] || [ ! -d "$build/Resources" ]; then
    echo "no built game in $build: build it first (cmake --build $build)"
    exit 1
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"
if [ "${3:-}" != --inside ]; then
    exec "$root/tests/support/with_display.sh" "$build" "$0" "$build" "$out" --inside
fi

source "$root/tests/e2e/lib.sh"
e2e_init Screenshots "$build"

# keep <name>: the last shot, scaled down for the README.
keep() {
    convert "$SHOT" -resize 640x360 -strip "$out/$1.png" || e2e_fail "could not write $out/$1.png"
    e2e_log "wrote $out/$1.png"
}

# How busy the arena is: pixels of enemies, markers and enemy shots (red) and of the ship and its
# bullets (grey), below the health bar; 0 once the game is over.
busyness() {
    at_least 1000 150 25 1130 56 $C_FRAME || { echo 0; return; }
    counts "0 90 1280 720 $C_MARKER" "0 90 1280 720 $C_GREY" | awk '{ n += $1 } END { print n }'
}
game_over_at_rest() {
    sleep 1
    shot game-over
    at_most 50 150 25 1130 56 $C_FRAME && at_least 500 200 515 1080 565 $C_GREY
}

# The three credits lines stand together for only a second at the end of the intro: if the
# pictures miss that moment, the game is started again.
caught=""
for _ in 1 2 3 4 5; do
    game_start
    for i in $(seq 1 40); do
        shot intro
        if all_credits; then
            caught=yes
            break
        fi
        menu_is main 0 && break
    done
    [ -n "$caught" ] && break
    game_close_request
    game_wait_exit 10
done
[ -n "$caught" ] || e2e_fail "no picture caught all three credits lines"
keep intro
expect_menu 10 main 0
keep main-menu
key Down Return
expect_menu 5 options 0
keep options
key Escape
first_wave_from_main
# Back down from the top edge, then fire across the arena as the wave comes in.
keydown s
sleep 0.5
keyup s
# The busiest of a few pictures taken while the wave comes in, turning the guns between them.
best=0
best_shot=""
aim=(Right Down Left Up Right Down Left Up)
for i in $(seq 0 7); do
    keydown "${aim[$i]}"
    sleep 0.3
    shot play
    keyup "${aim[$i]}"
    n="$(busyness)"
    if [ "$n" -gt "$best" ]; then
        best="$n"
        best_shot="$SHOT"
    fi
done
[ -n "$best_shot" ] || e2e_fail "no picture of the game in play"
SHOT="$best_shot"
keep play
key Escape
expect_menu 5 pause 0
keep pause
key Escape
e2e_wait 240 "the game to end" game_over_at_rest
keep game-over
game_close_request
game_wait_exit 10
e2e_pass
