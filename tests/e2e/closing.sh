#!/usr/bin/env bash
# Closing: the window manager's close request (the title bar's close button) ends the program
# with status 0, during the intro and in the middle of a game with enemies and bullets about.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init Closing "$1"

game_start
shot_until 10 intro "the credits intro" menu_is intro -
game_close_request
expect_exit_0 10 "the close request during the intro"

start_first_wave
# Fire while the first wave arrives, and close with the key still held.
shot before-firing
grey_before="$(count 0 90 1280 720 $C_GREY)"
keydown Down
shot_until 10 battle "bullets on screen" at_least "$((grey_before + 40))" 0 90 1280 720 $C_GREY
game_close_request
expect_exit_0 10 "the close request in the middle of a game"
keyup Down

! grep -q "Couldn't load" "$GAME_OUT" || e2e_fail "the program could not load its fonts: $(cat "$GAME_OUT")"
e2e_pass
