#!/usr/bin/env bash
# Another program's window focused: keys typed into it must not steer or fire the ship. With the
# focus back on the game, the same keys fly the ship again.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init OtherWindow "$1"

# The other program, beside the game's window (0 to 1280) rather than over it, so the pictures
# of the arena stay whole. Ended by its id with the test.
OTHER_PID=""
other_cleanup() {
    local status=$?
    [ -n "$OTHER_PID" ] && kill "$OTHER_PID" 2>/dev/null
    (exit "$status")
    e2e_cleanup
}
trap other_cleanup EXIT

other_find_window() {
    OTHER_WIN="$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -n 1)"
    [ -n "$OTHER_WIN" ]
}
other_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$OTHER_WIN" ]; }

# Grey of the ship (and of its bullets) at its starting place, between the orb and the bottom.
ship_at_start() { at_least 100 610 450 670 510 $C_GREY; }
# Anything grey right of the start, where D would have flown the ship.
ship_moved_right() { at_least 100 690 420 1280 540 $C_GREY && at_most 20 610 450 670 510 $C_GREY; }

game_start
key Escape
expect_menu 5 main 0
key Return
shot_until 5 full-bar "the arena with its full health bar" bar_full
ship_at_start || e2e_fail "no ship at (640, 480)"

xmessage -geometry +1400+200 "Another program" >"$E2E_WORK/xmessage.log" 2>&1 &
OTHER_PID=$!
e2e_wait 10 "the other program's window" other_find_window
xdotool windowactivate --sync "$OTHER_WIN" >/dev/null 2>&1 || xdotool windowfocus "$OTHER_WIN"
e2e_wait 5 "the other program to take the keyboard focus" other_has_focus
e2e_log "window $OTHER_WIN of the other program has the focus"

# D and Up, typed into the other program, for a second: not a step of thrust, not a shot.
wait_quiet
KEY_AT="$(key_clock)"
xdotool keydown d Up
e2e_log "holding d Up in the other program$(sound_clock_note)"
sleep 1
shot other-focused
xdotool keyup d Up
other_has_focus || e2e_fail "the other program lost the focus during the test"
ship_at_start || e2e_fail "the ship left (640, 480) on keys typed into another program"
grey_right="$(count 690 420 1280 540 $C_GREY)"
[ "$grey_right" -le 20 ] || e2e_fail "the ship flew right on keys typed into another program ($grey_right grey pixels)"
# Bullets fired upwards would cross the column above the ship; the health bar and the timer
# lie above y 100.
bullets="$(count 0 100 1280 440 $C_GREY)"
[ "$bullets" -le 20 ] || e2e_fail "the ship fired on keys typed into another program ($bullets grey pixels above it)"
expect_silence "$KEY_AT" "$(plus "$KEY_AT" 1.0)" "no shot while another program has the focus"

# The focus back on the game: D flies the ship to the right.
keydown d
shot_until 5 flew-right "the ship flying right" ship_moved_right
keyup d

kill "$OTHER_PID" 2>/dev/null
OTHER_PID=""
quit_from_play

e2e_pass
