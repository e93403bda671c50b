#!/usr/bin/env bash
# The frame-rate overlay: F12 shows its magenta number and bar graph in the window's top-left
# corner, over the menu and over the arena; F12 again hides it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init Overlay "$1"

# overlay_pixels: "<number> <bars>" pixel counts: the number (thin strokes, so no pixel of it is
# fully covered) is centred on y 48 from x 10, the bars
# stand on y 32, up to 15 of them from x 10 to 54, magenta at 60 frames per second or more, red
# below.
overlay_pixels() {
    counts "8 38 80 60 $C_OVERLAY 40" "8 8 58 34 $C_OVERLAY 3" "8 8 58 34 $C_OVERLAY_RED 3" |
        awk 'NR == 1 { n = $1 } NR > 1 { b += $1 } END { print n, b }'
}
overlay_shown() {
    read -r number bars <<<"$(overlay_pixels)"
    [ "$number" -ge 10 ] && [ "$bars" -ge 10 ]
}
overlay_hidden() {
    read -r number bars <<<"$(overlay_pixels)"
    [ "$number" = 0 ] && [ "$bars" = 0 ]
}

game_start
key Escape
expect_menu 5 main 0
overlay_hidden || e2e_fail "overlay pixels before F12: $(overlay_pixels)"
key F12
shot_until 5 menu-overlay "the overlay over the menu" overlay_shown
e2e_log "overlay pixels (number, bars): $(overlay_pixels)"
read -r x0 y0 x1 y1 _ <<<"$(bbox 0 0 200 100 $C_OVERLAY 40)"
[ "$x0" -ge 8 ] && [ "$x1" -le 80 ] && [ "$y0" -ge 8 ] && [ "$y1" -le 60 ] ||
    e2e_fail "the overlay reaches beyond the top-left corner: $x0 $y0 $x1 $y1"
menu_is main 0 || e2e_fail "the menu is not shown under the overlay"
key F12
shot_until 5 menu-hidden "the overlay hidden again" overlay_hidden

key Return
shot_until 10 arena "the arena" arena_shown
key F12
shot_until 5 arena-overlay "the overlay over the arena" overlay_shown
key F12
shot_until 5 arena-hidden "the overlay hidden over the arena" overlay_hidden
arena_shown || e2e_fail "the arena went away with the overlay"

game_close_request
expect_exit_0 10 "the close request"
e2e_pass
