#!/usr/bin/env bash
# The long frame: the program is stopped (SIGSTOP) for six seconds early in its five-second intro
# and resumed. The loop owes every step of those seconds and runs them all before its next draw,
# so the intro is over at once and the main page shows within a fraction of a second (by itself
# the intro would need more than four seconds more); the game goes on, answers the keyboard and
# ends with 0 on Escape.
# Usage: long_frame_test.sh <path to kelvarin> <build dir>
. "$(dirname "$0")/lib.sh"
rig_init long_frame "$2"
program="$1"

focus_red=255,0,0
white=255,255,255
stop_seconds=6
# A screenshot takes up to a second on a busy machine: the one that finds the main page must
# have ended this soon after the resume, well before the intro could have ended by itself.
shows_within=3

game_start --program "$program" --sound null
# Stopped once the intro runs: its first line (white) is on the screen, the main page is not. The
# window keeps its last picture while the program stands still, so it is looked at then.
stopped=""
for _ in 1 2 3 4 5; do
    sleep 0.3
    kill -STOP "$GAME_PID"
    stopped="$(rig_now)"
    shot stopped
    [ "$(in_window "$focus_red")" = 0 ] || rig_fail "the main page already showed before the stop"
    [ "$(in_window "$white")" -gt 0 ] && break
    # Still building its screens: the loop has not started.
    kill -CONT "$GAME_PID"
    stopped=""
done
[ -n "$stopped" ] || rig_fail "the intro never showed"
rig_log "stopped the program during its intro"
sleep "$(awk -v a="$stopped" -v b="$(rig_now)" -v s="$stop_seconds" 'BEGIN { print s - (b - a) }')"
kill -CONT "$GAME_PID"
resumed="$(rig_now)"
rig_log "resumed it after $stop_seconds s"

seconds_since_resume() { awk -v a="$resumed" -v b="$(rig_now)" 'BEGIN { printf "%.2f", b - a }'; }

sleep 0.2
red=0
while [ "$red" = 0 ]; do
    shot resumed
    red="$(in_window "$focus_red")" || red=0
    after="$(seconds_since_resume)"
    if [ "$red" = 0 ] && awk -v t="$after" -v d="$shows_within" 'BEGIN { exit !(t > d) }'; then
        rig_fail "no main page ${after} s after the resume: the owed steps did not all run"
    fi
done
rig_log "the main page shows in a screenshot ended ${after} s after the resume ($red red pixels)"

more_red_than() {
    shot focus-moved
    [ "$(in_window "$focus_red")" -gt "$1" ]
}

# Still playing along: Down moves the focus from "Play" to the longer "Options".
key_tap Down
rig_wait 10 "the focus to move to \"Options\"" more_red_than "$red"
key_tap Escape
game_wait_exit 20
check_clean_exit "Escape on the main page after the long frame"
rig_pass "main page by ${after} s after a ${stop_seconds} s stop, exit 0"
