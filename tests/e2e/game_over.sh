#!/usr/bin/env bash
# A whole game: after the first orb the ship stays where it is until the enemies have worn its
# health down; the game-over screen fades in over the frozen arena with the final time above
# it, and Space starts a new game.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init GameOver "$1"

# The arena is dimmed: no pixel of the health bar's frame keeps its grey.
dimmed() { at_most 50 150 25 1130 56 $C_FRAME; }
# "Game Over!" (size 64) stands at y 180.
game_over_title() {
    local b
    b="$(bbox 300 130 980 230 $C_GREY)"
    [ "$b" != none ] || return 1
    read -r x0 _ x1 _ n <<<"$b"
    [ $((x1 - x0)) -ge 250 ] && [ "$n" -ge 800 ]
}
game_over_shown() { dimmed && game_over_title; }
# "Press the A button to try again" (size 28) comes to rest at y 540.
press_text_shown() {
    local b
    b="$(bbox 200 500 1080 580 $C_GREY)"
    [ "$b" != none ] || return 1
    read -r x0 y0 x1 y1 n <<<"$b"
    [ $((x1 - x0)) -ge 400 ] && [ "$y0" -ge 515 ] && [ "$y1" -le 565 ] && [ "$n" -ge 500 ]
}
# Polls every two seconds: a game takes a while.
poll_game_over() {
    sleep 1.5
    shot playing
    game_over_shown
}

start_first_wave
started="$(e2e_now)"

e2e_wait 240 "the enemies to end the game" poll_game_over
e2e_log "game over after $(awk -v a="$started" -v b="$(e2e_now)" 'BEGIN { printf "%.0f", b - a }') s of play"
shot_until 15 press-text "the try-again line at rest" press_text_shown
game_over_shown || e2e_fail "the game-over title or the dimming went away"

# The final time is drawn above the overlay, undimmed.
final="$(timer_value)"
e2e_log "final time $final"
[ "$final" != none ] && [ "$final" -ge 1 ] || e2e_fail "no final time above the game-over screen (read: $final)"

# Space: a new game, the orb back above the ship and the bar growing in again.
key space
shots=()
for _ in 1 2 3 4 5; do
    shot new-game
    shots+=("$SHOT")
done
partial=""
timer=""
for SHOT in "${shots[@]}"; do
    arena_shown || continue
    [ -n "$timer" ] || timer="$(timer_value)"
    length="$(bar_length)"
    e2e_log "health bar length $length in $(basename "$SHOT")"
    [ "$length" -lt 950 ] && partial="$length"
done
[ -n "$partial" ] || e2e_fail "the health bar did not grow in again: no picture showed it short of full"
e2e_log "the new game's timer first read $timer"
[ "$timer" != none ] && [ "$timer" -le 2 ] || e2e_fail "the new game's timer began at $timer, expected 0"
shot_until 5 full-bar "the full health bar" bar_full
game_over_title && e2e_fail "\"Game Over!\" is still shown in the new game"
orb_shown || e2e_fail "no green orb at (640, 240) in the new game"
at_least 100 610 450 670 510 $C_GREY || e2e_fail "no ship at (640, 480) in the new game"

game_close_request
expect_exit_0 10 "the close request"
e2e_pass
