#!/usr/bin/env bash
# Play: the arena with the ship, the orb and the growing health bar; the ship flies up to the
# orb and collects it (its sound, then the markers of the first wave); the arrow keys fire.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init Play "$1"

game_start
key Escape
expect_menu 5 main 0
key Return

expect_new_game 5

# Holding Left fires a stream of bullets to the left, each with its shot sound.
expect_shots_heard

# Holding W flies the ship up into the orb: the shift sound, then the first wave's markers.
wait_quiet
keydown w
shot_until 5 collected "spawn markers after the orb was collected" at_least 60 0 90 1280 720 $C_MARKER
keyup w
expect_sound "$KEY_AT" "$(plus "$KEY_AT" 1.5)" "the shift sound of the collected orb"
# A pentagon's shots bounce back off the wall through the starting place: look again until none
# is passing there. A ship still standing there keeps it lit for good.
shot_until 3 left-start "the ship gone from its starting place" at_most 20 610 450 670 510 $C_GREY

# Leave through the pause page's "Quit" and the main page.
quit_from_play

e2e_pass
