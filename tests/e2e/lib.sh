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
    E2E_NAME="$RIG_NAME"
    E2E_BUILD="$RIG_BUILD"
    E2E_PROGRAM="$RIG_PROGRAM"
    E2E_WORK="$RIG_WORK"
    E2E_ARTIFACTS="$RIG_ARTIFACTS"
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

# A game up to its first wave: the program started, the intro skipped, "Play", the arena shown
# and the first orb collected.
start_first_wave() {
    game_start
    key Escape
    expect_menu 5 main 0
    key Return
    shot_until 10 arena "the arena" arena_shown
    collect_first_orb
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
