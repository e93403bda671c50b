# shellcheck shell=bash
# The colours and E2E_WORK are for the scripts that source this.
# shellcheck disable=SC2034
# The end-to-end suite's part of the rig: the game's colours and what its screens show (menu
# pages, the arena, the health bar, the orb, the timer), read from screenshots. Starting the
# program, keys, pictures, the sound capture, waits and the test's life are the shared rig's
# (tests/support/rig.sh).
#
# A test script sources this file, calls e2e_init <test name> <build dir>, drives the game with
# the functions of both files and ends with e2e_pass.

source "$(dirname "${BASH_SOURCE[0]}")/../support/rig.sh"

E2E_PY="$RIG_MEASURE"
PYTHON="$RIG_PYTHON"
E2E_TITLE="$RIG_TITLE"

# e2e_init <test name> <build dir>
e2e_init() {
    rig_init "$1" "$2"
    E2E_BUILD="$RIG_BUILD"
    E2E_WORK="$RIG_WORK"
}

# The suite's own names for the rig's.
e2e_now() { rig_now; }
e2e_elapsed() { rig_elapsed; }
e2e_log() { rig_log "$@"; }
e2e_wait() { rig_wait "$@"; }
e2e_wait_pid_gone() { rig_wait_pid_gone "$@"; }
e2e_fail() { rig_fail "$@"; }
e2e_pass() { rig_pass "$@"; }
e2e_keep_artifacts() { rig_keep_artifacts; }
# Kept as a trap of its own by a script that ends more processes: the status it was called with
# passes through.
e2e_cleanup() { rig_cleanup; }

# Colours the game draws with, as R,G,B.
C_BACKGROUND=25,28,37
C_WHITE=255,255,255      # menu texts
C_FOCUS=255,0,0          # the focused menu entry
C_CREDIT_RED=220,20,20   # the middle credits line
C_GREY=220,220,220       # ship, its bullets, health bar, play texts
C_FRAME=160,160,160      # health bar outline
C_ORB=131,242,117        # shift orbs and shards
C_MARKER=220,20,20       # spawn markers
C_OVERLAY=205,6,208      # the overlay's magenta (255,0,255 at alpha 200) over the background
C_OVERLAY_RED=205,6,8    # its bars below 60 frames per second

# number x0 y0 x1 y1 R,G,B size: the number written there in the game's main font.
number() {
    "$PYTHON" "$E2E_PY" number "$SHOT" "$1" "$2" "$3" "$4" "$5" "$E2E_BUILD/Resources/Fonts/Reactor-Sans.ttf" "$6"
}

# --- What the screens show -------------------------------------------------------------------

export E2E_SCALE=1

# menu_is <page> <focused row>: the last shot shows that menu page with that entry red
# ("main 0" is the main page with Play focused, "intro -" the credits).
menu_is() { [ "$("$PYTHON" "$E2E_PY" menu "$SHOT")" = "$*" ]; }

# expect_menu <timeout> <page> <row>: takes shots until the menu shows it.
expect_menu() {
    local timeout="$1" page="$2" row="$3"
    shot_until "$timeout" "$page-$row" "the $page page with entry $row focused" menu_is "$page" "$row"
}

# The health bar's frame is drawn: the play screen is shown.
arena_shown() { at_least 1000 150 25 1130 56 $C_FRAME; }

# Length of the light-grey part of the health bar (0 to 960).
bar_length() {
    local b
    b="$(bbox 160 38 1130 44 $C_GREY)"
    if [ "$b" = none ]; then echo 0; else echo $(($(cut -d' ' -f3 <<<"$b") - 160)); fi
}

bar_full() { [ "$(bar_length)" -ge 955 ]; }

# The green orb at its place above the ship's start. Its outline pulses from bright and thick to
# faint and thin, so partly covered pixels count too.
orb_shown() { [ "$("$PYTHON" "$E2E_PY" blend "$SHOT" 600 200 680 280 $C_ORB 0.3 $C_BACKGROUND)" -ge 40 ]; }

# The timer above the arena, read from the last shot ("none" when nothing is written there).
timer_value() { number 590 58 690 88 $C_GREY 16; }

# The first orb: W flies the ship from its start straight up into it; the first wave's spawn
# markers (red rings) follow at once.
collect_first_orb() {
    keydown w
    shot_until 5 collected "spawn markers after the orb was collected" at_least 60 0 90 1280 720 $C_MARKER
    keyup w
}

# From the main page to the first wave: "Play", the arena shown and the first orb collected.
first_wave_from_main() {
    expect_menu 5 main 0
    key Return
    shot_until 10 arena "the arena" arena_shown
    collect_first_orb
}

# A game up to its first wave: the program started and the intro skipped, then as above.
start_first_wave() {
    game_start
    key Escape
    first_wave_from_main
}

# The three credits lines of the intro are all on screen.
all_credits() {
    menu_is intro - || return 1
    read -r one two three <<<"$(counts "300 160 980 230 $C_WHITE" "300 340 980 410 $C_CREDIT_RED" \
        "300 520 980 590 $C_WHITE" | xargs)"
    [ "$one" -ge 2000 ] && [ "$two" -ge 2000 ] && [ "$three" -ge 2000 ]
}

# Leaves a game through the pause page's "Quit" and the main page, and expects a clean exit.
quit_from_play() {
    key Escape
    expect_menu 5 pause 0
    key Down Down
    expect_menu 5 pause 2
    key Return
    expect_menu 5 main 0
    key Escape
    expect_exit_0 10 "Escape on the main page after a game"
}

# A new game's first moments: the health bar grows in from nothing, with a bounce, over 100 steps
# (1.7 s), seen in a quick burst of pictures looked at afterwards; then the full bar, the ship at
# (640, 480) and the orb at (640, 240). expect_new_game <seconds for the full bar>
expect_new_game() {
    local full_within="$1" shots=() partial="" length
    for _ in 1 2 3 4 5 6; do
        shot arena
        shots+=("$SHOT")
    done
    for SHOT in "${shots[@]}"; do
        arena_shown || continue
        length="$(bar_length)"
        e2e_log "health bar length $length in $(basename "$SHOT")"
        [ "$length" -lt 950 ] && partial="$length"
    done
    [ -n "$partial" ] || e2e_fail "the health bar did not grow in: no picture showed it short of full"
    shot_until "$full_within" full-bar "the full health bar" bar_full
    local ship
    ship="$(count 610 450 670 510 $C_GREY)"
    [ "$ship" -ge 100 ] || e2e_fail "no ship at (640, 480) ($ship light-grey pixels there)"
    orb_shown || e2e_fail "no green orb at (640, 240)"
}

# Holding Left fires bullets to the left of the ship, and their shot sound is heard.
expect_shots_heard() {
    wait_quiet
    keydown Left
    shot_until 5 firing "bullets left of the ship" at_least 40 0 455 590 505 $C_GREY
    keyup Left
    expect_sound "$KEY_AT" "$(plus "$KEY_AT" 1.0)" "the shot sound"
}

# The window as the window manager sees it: the game's title and 1280 x 720.
expect_game_window() {
    local name width height
    name="$(xprop -id "$WIN" WM_NAME | sed -n 's/^WM_NAME([A-Z_]*) = "\(.*\)"$/\1/p')"
    [ "$name" = "$E2E_TITLE" ] || e2e_fail "window title is \"$name\", expected \"$E2E_TITLE\""
    read -r width height _ <<<"$(window_geometry)"
    [ "$width" = 1280 ] && [ "$height" = 720 ] || e2e_fail "window is ${width}x${height}, expected 1280x720"
}

# The round a build as players get it is played through: the window, the credits intro, then by
# itself the main page with "Play" red; Return starts a game; holding an arrow key fires and the
# shots are heard; Escape pauses; the window manager's close request there ends the program
# normally, having loaded all its resources.
expect_round_to_close() {
    expect_game_window
    shot_until 15 intro "the credits intro" menu_is intro -
    expect_menu 15 main 0
    key Return
    expect_new_game 10
    expect_shots_heard
    key Escape
    expect_menu 5 pause 0
    game_close_request
    expect_exit_0 15 "the close request on the pause page"
    expect_resources_loaded
}

# Nothing the program wrote says it could not load a font.
expect_resources_loaded() {
    ! grep -q "Couldn't load" "$GAME_OUT" "$GAME_ERR" ||
        e2e_fail "the program could not load its resources: $(cat "$GAME_OUT" "$GAME_ERR")"
}

# Each font the program could not load is named once on its standard output (a Windows
# program's lines end in CR LF).
expect_fonts_reported_once() {
    local font line n
    for font in Reactor-Sans.ttf VCR_OSD_MONO.ttf; do
        line="Couldn't load Resources/Fonts/$font"
        n="$(tr -d '\r' <"$GAME_OUT" | grep -cxF "$line")"
        [ "$n" = 1 ] || e2e_fail "\"$line\" printed $n times on standard output, expected once"
    done
}
