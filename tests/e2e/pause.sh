#!/usr/bin/env bash
# Pause: Escape in play shows the pause page with "Resume" focused, Escape resumes, and the timer
# has counted the paused time too.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init Pause "$1"

# shot_timer <label>: a picture of the arena and the timer in it, into TIMER; TIMER_BEFORE and
# TIMER_AFTER bound the moment of the picture.
shot_timer() {
    TIMER_BEFORE="$(e2e_now)"
    shot "$1"
    TIMER_AFTER="$(e2e_now)"
    arena_shown || return 1
    TIMER="$(timer_value)"
    [ "$TIMER" != none ]
}

game_start
key Escape
expect_menu 5 main 0
key Return
e2e_wait 10 "the arena with its timer" shot_timer playing
first="$TIMER"
first_before="$TIMER_BEFORE"
first_after="$TIMER_AFTER"
e2e_log "timer reads $first"

key Escape
expect_menu 5 pause 0
# Stay on the pause page for a while: long enough that a stopped clock could not hide.
sleep 4
shot still-paused
menu_is pause 0 || e2e_fail "the pause page did not stay"
key Escape
e2e_wait 10 "the arena after resuming" shot_timer resumed
second="$TIMER"
e2e_log "timer reads $second after the pause"

# The timer counts whole seconds of a clock that runs on while paused: between the two pictures
# it advanced by the real time that passed, pause included.
read -r low high <<<"$(awk -v a="$first_after" -v b="$first_before" -v c="$TIMER_BEFORE" -v d="$TIMER_AFTER" \
    'BEGIN { lo = c - a; hi = d - b; printf "%d %d\n", int(lo), int(hi) + 1 }')"
advance=$((second - first))
e2e_log "the timer advanced by $advance s; real time between the pictures allows $low to $high s"
[ "$advance" -ge "$low" ] && [ "$advance" -le "$high" ] ||
    e2e_fail "the timer went from $first to $second, expected an advance of $low to $high s (the paused time included)"

key Escape
expect_menu 5 pause 0
key Escape
e2e_wait 10 "the arena after resuming again" shot_timer resumed-again
game_close_request
expect_exit_0 10 "the close request after pausing"
e2e_pass
