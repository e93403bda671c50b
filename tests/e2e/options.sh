#!/usr/bin/env bash
# Options: the volume setting makes the beeps quieter, mute silences them (the "Apply" beep itself
# still plays), and Fullscreen turns the window into a borderless one that covers the screen, with
# the game scaled to fill it; Off brings the 1280 x 720 window back.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init Options "$1"

# beep_peak: loudness of what followed the last key press.
beep_peak() {
    wav_reach "$(plus "$KEY_AT" 0.6)"
    wav_peak "$KEY_AT" "$(plus "$KEY_AT" 0.6)"
}

# expect_window <width> <height> <title bar: yes|no>: the program's window takes that size, then
# is moved to the screen's top-left corner so that pictures of it are whole.
expect_window() {
    e2e_wait 15 "a ${1}x${2} window" window_is "$1" "$2" "$3"
    window_to_corner
    e2e_log "window $WIN: $(window_geometry), title bar $(window_title_bar)"
}

window_is() {
    game_find_window || return 1
    read -r w h _ _ <<<"$(window_geometry)"
    [ "$w" = "$1" ] && [ "$h" = "$2" ] || return 1
    local bar
    bar="$(window_title_bar)"
    if [ "$3" = no ]; then
        [ "$bar" = 0 ] || return 1
        # No decorations asked of the window manager either.
        xprop -id "$WIN" _MOTIF_WM_HINTS | grep -q '= 0x[0-9a-f]*, 0x[0-9a-f]*, 0x0,'
    else
        [ "${bar:-0}" -gt 0 ]
    fi
}

game_start
key Escape
expect_menu 5 main 0

# A beep at the starting volume.
wait_quiet
key Down
expect_menu 5 main 1
loud="$(beep_peak)"
e2e_log "focus beep at the starting volume: peak $loud"

# Options, volume down ten steps (75 to 25), apply.
key Return
expect_menu 5 options 0
before="$SHOT"
key_times Left 10
expect_menu 5 options 0
changed="$("$PYTHON" "$E2E_PY" differ "$before" "$SHOT" 300 300 980 350)"
[ "$changed" -gt 50 ] || e2e_fail "the volume line did not change when the volume was stepped"
key Down Down Down
expect_menu 5 options 3
key Return
expect_menu 5 main 0

wait_quiet
key Down
expect_menu 5 main 1
quiet="$(beep_peak)"
ratio="$(awk -v a="$quiet" -v b="$loud" 'BEGIN { printf "%.3f", a / b }')"
e2e_log "focus beep at volume 25: peak $quiet, $ratio of the first"
awk -v r="$ratio" 'BEGIN { exit !(r > 0.2 && r < 0.5) }' ||
    e2e_fail "the beep at volume 25 peaked at $ratio of the one at 75, expected about a third"

# Mute on, apply: the apply beep still sounds, the next beeps do not.
key Return
expect_menu 5 options 0
key Down
expect_menu 5 options 1
key Right
key Down Down
expect_menu 5 options 3
wait_quiet
key Return
expect_menu 5 main 0
expect_sound "$KEY_AT" "$(plus "$KEY_AT" 0.6)" "the apply beep, played before the mute takes effect"
wait_quiet
key Down
expect_menu 5 main 1
expect_silence "$KEY_AT" "$(plus "$KEY_AT" 0.6)" "no beep with the sound muted"
key Up
expect_menu 5 main 0
expect_silence "$KEY_AT" "$(plus "$KEY_AT" 0.6)" "no beep with the sound muted"

# Fullscreen on: a borderless window the size of the screen, the menu scaled by 1.5 to fill it.
key Down
expect_menu 5 main 1
key Return
expect_menu 5 options 0
key Down Down
expect_menu 5 options 2
key Right
key Down
expect_menu 5 options 3
key Return
expect_window 1920 1080 no
game_focus
export E2E_SCALE=1.5
expect_menu 10 main 0
shot fullscreen-menu
[ "$(pixel 1279 719)" = "25 28 37" ] || e2e_fail "the bottom-right corner is not the game's background"

# The arena fills the whole screen too: the health bar spans the same part of it.
key Return
shot_until 10 fullscreen-arena "the arena, scaled" arena_shown
frame="$(bbox 0 0 1280 100 $C_FRAME)"
e2e_log "health bar frame at $frame (game coordinates)"
read -r fx0 _ fx1 _ _ <<<"$frame"
[ $((fx0 - 157)) -ge -2 ] && [ $((fx0 - 157)) -le 2 ] && [ $((fx1 - 1123)) -ge -2 ] &&
    [ $((fx1 - 1123)) -le 2 ] || e2e_fail "the health bar's frame spans $fx0..$fx1, expected 157..1123 scaled by 1.5"

# Back to the 1280 x 720 window from the pause page's options.
key Escape
expect_menu 5 pause 0
key Down
expect_menu 5 pause 1
key Return
expect_menu 5 options 0
key Down Down
expect_menu 5 options 2
key Left
key Down
expect_menu 5 options 3
key Return
expect_window 1280 720 yes
game_focus
export E2E_SCALE=1
expect_menu 10 pause 0
key Escape
shot_until 10 windowed-arena "the arena in the window again" arena_shown
game_close_request
expect_exit_0 10 "the close request after changing the display mode"
e2e_pass
