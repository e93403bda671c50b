#!/usr/bin/env bash
# Starts the real program with a window manager, checks its window, asks the window manager to
# close it and expects a clean exit. Runs on a display of its own through with_display.sh.
# Usage: program_close_test.sh <path to kelvarin> <working directory>
program="$1"
workdir="$2"
source "$(dirname "${BASH_SOURCE[0]}")/../support/rig.sh"
# The plain build's window shows within seconds: twenty are ample.
RIG_WINDOW_SECONDS=20
rig_init program_close "$workdir"

game_start --program "$program" --sound null
read -r width height _ <<<"$(window_geometry)"
if [ "$width" != 1280 ] || [ "$height" != 720 ]; then
    rig_fail "window is ${width}x${height}, expected 1280x720"
fi

# Let the game run a moment, then ask politely, as the window's close button would; again while
# it has not ended, for a window that is not listening yet.
sleep 1
for _ in $(seq 1 20); do
    game_close_request 2>/dev/null
    game_running || break
    sleep 0.25
done
expect_exit_0 10 "the close request"
if grep -q "Couldn't load" "$GAME_OUT" "$GAME_ERR"; then
    rig_fail "the program could not load its fonts: $(cat "$GAME_OUT" "$GAME_ERR")"
fi
rig_pass "window 1280x720 opened and the close request ended the program with 0"
