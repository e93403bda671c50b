#!/usr/bin/env bash
# Play: the arena with the ship, the orb and the growing health bar; the ship flies up to the
# orb and collects it (its sound, then the markers of the first wave); the arrow keys fire.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init Play "$1"

game_start
key Escape
expect_menu 5 main 0
key Return

# The health bar grows in from nothing, with a bounce, over 100 steps (1.7 s): a quick burst of
# pictures first, looked at afterwards.
shots=()
for i in 1 2 3 4 5 6; do
    shot arena
    shots+=("$SHOT")
done
partial=""
for SHOT in "${shots[@]}"; do
    arena_shown || continue
    length="$(bar_length)"
    e2e_log "health bar length $length in $(basename "$SHOT")"
    [ "$length" -lt 950 ] && partial="$length"
done
[ -n "$partial" ] || e2e_fail "the health bar did not grow in: no picture showed it short of full"
shot_until 5 full-bar "the full health bar" bar_full

ship="$(count 610 450 670 510 $C_GREY)"
[ "$ship" -ge 100 ] || e2e_fail "no ship at (640, 480) ($ship light-grey pixels there)"
orb_shown || e2e_fail "no green orb at (640, 240)"

# Holding Left fires a stream of bullets to the left, each with its shot sound.
wait_quiet
keydown Left
shot_until 5 firing "bullets left of the ship" at_least 40 0 455 590 505 $C_GREY
keyup Left
expect_sound "$KEY_AT" "$(plus "$KEY_AT" 1.0)" "the shot sound"

# Holding W flies the ship up into the orb: the shift sound, then the first wave's markers.
wait_quiet
keydown w
shot_until 5 collected "spawn markers after the orb was collected" at_least 60 0 90 1280 720 $C_MARKER
keyup w
expect_sound "$KEY_AT" "$(plus "$KEY_AT" 1.5)" "the shift sound of the collected orb"
at_most 20 610 450 670 510 $C_GREY || e2e_fail "the ship is still at its starting place after flying up"

# Leave through the pause page's "Quit" and the main page.
quit_from_play

e2e_pass
