#!/usr/bin/env bash
# The menu by keyboard: Escape skips the intro, the focus moves with a beep, Escape on the main
# page and its "Quit" both end the program normally.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init MenuKeyboard "$1"

# expect_beep: the key pressed last (KEY_AT) was answered by a sound.
expect_beep() { expect_sound "$KEY_AT" "$(plus "$KEY_AT" 0.6)" "$1"; }

game_start
shot_until 10 intro "the credits intro" menu_is intro -
key Escape
expect_menu 5 main 0
sleep 1
game_running || e2e_fail "the program ended when the intro was skipped"
shot still-running
menu_is main 0 || e2e_fail "the main page went away after the intro was skipped"

wait_quiet
key Down
expect_menu 5 main 1
expect_beep "a beep as the focus moved down"
wait_quiet
key Up
expect_menu 5 main 0
expect_beep "a beep as the focus moved up"
key Escape
expect_exit_0 10 "Escape on the main page"

# W and S move the focus too; Return on "Quit" ends the program.
game_start
key Escape
expect_menu 5 main 0
key s s
expect_menu 5 main 2
key w
expect_menu 5 main 1
key Down
expect_menu 5 main 2
key Return
expect_exit_0 10 "\"Quit\" on the main page"

e2e_pass
