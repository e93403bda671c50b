#!/usr/bin/env bash
# One game on a desktop that is already running (DISPLAY names its X server), played as a player
# does: the window must come up whole and centred on the primary monitor; in a game D moves the
# ship; Fullscreen on the options page turns it into exactly the primary monitor, where D still
# moves the ship; Fullscreen off brings the window back, centred again.
# Usage: play.sh <build dir> <name> [--any-window-place]
#   --any-window-place  the windowed window may be anywhere (the desktop ignores the game's move),
#                       so the ship is flown only fullscreen: windowed, it may be off the screen
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
build="$1"
name="$2"
any_place=0
case "${3:-}" in
"") ;;
--any-window-place) any_place=1 ;;
*) echo "play.sh: unknown option $3" >&2 && exit 2 ;;
esac
rig_init "Desktop-$name" "$build" --no-window-manager
rig_log "monitors: $(xrandr --listmonitors | tail -n +2 | xargs)"

windowed() {
    e2e_wait 15 "the 1280x720 window" window_sized 1280 720
    placed="$(window_outer)"
    if [ "$any_place" = 1 ]; then
        rig_log "window $WIN with its frame at $(window_outer) (x y width height), not checked here"
    else
        expect_centred
        placed="$(window_outer)"
    fi
}

window_sized() {
    game_find_window || return 1
    read -r w h _ <<<"$(window_geometry)"
    [ "$w $h" = "$1 $2" ]
}

# From a game's start, D flies the ship right: it leaves its starting place and shows right of it.
expect_ship_moves() {
    shot_until 10 arena "the arena" arena_shown
    shot_until 5 ship "the ship at its start" at_least 100 610 450 670 510 $C_GREY
    keydown d
    shot_until 5 moved "the ship gone right from its starting place" ship_went_right
    keyup d
}

ship_went_right() {
    at_most 20 610 450 670 510 $C_GREY && at_least 100 670 440 1280 520 $C_GREY
}

# options_fullscreen on|off: from the page the options were opened from, the Fullscreen line set
# and applied.
options_fullscreen() {
    expect_menu 5 options 0
    key Down Down
    expect_menu 5 options 2
    if [ "$1" = on ]; then key Right; else key Left; fi
    key Down
    expect_menu 5 options 3
    key Return
}

game_start
windowed
first="$placed"
key Escape
expect_menu 5 main 0
key Return
if [ "$any_place" = 1 ]; then
    shot_until 10 arena "the arena" arena_shown
else
    expect_ship_moves
fi

# Fullscreen from the pause page's options, as a player switches during a game.
if [ "$any_place" = 1 ]; then
    # The pages may be below the screen's edge, out of sight: the keys are pressed unseen, a
    # moment apart.
    for k in Escape Down Return Down Down Right Down Return; do
        key "$k"
        sleep 0.2
    done
else
    key Escape
    expect_menu 5 pause 0
    key Down
    expect_menu 5 pause 1
    key Return
    options_fullscreen on
fi
read -r _ _ width height <<<"$(primary_monitor)"
e2e_wait 15 "the desktop-sized window" window_sized "$width" "$height"
expect_covering
full="$(window_outer)"
game_focus
E2E_SCALE="$(awk -v w="$width" 'BEGIN { print w / 1280 }')"
export E2E_SCALE
expect_menu 10 pause 0
# Back to the game, the ship where D left it; a new game puts it at its start again.
key Down Down
expect_menu 5 pause 2
key Return
expect_menu 5 main 0
key Return
expect_ship_moves

# And back to the window, centred again.
key Escape
expect_menu 5 pause 0
key Down
expect_menu 5 pause 1
key Return
options_fullscreen off
windowed
game_focus
export E2E_SCALE=1
# Quit as a player does (not every desktop closes an X window on request).
if [ "$any_place" = 1 ]; then
    for k in Down Down Return Escape; do
        key "$k"
        sleep 0.2
    done
else
    expect_menu 10 pause 0
    key Down Down
    expect_menu 5 pause 2
    key Return
    expect_menu 5 main 0
    key Escape
fi
expect_exit_0 10 "Escape on the main page"
rig_pass "windowed at $first, fullscreen at $full, windowed again at $placed"
