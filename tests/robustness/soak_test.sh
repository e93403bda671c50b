#!/usr/bin/env bash
# The sanitizer soak: the real program, built with AddressSanitizer and UndefinedBehaviorSanitizer,
# takes a long stream of random real keystrokes (a fixed seed) on a virtual X server with a window
# manager: presses and holds of W/A/S/D, the arrows, Escape, Space, Return and F12.
#
# Two phases share the time. In the first quarter the keys are thrown at random: intro skips,
# menu walks, play, pauses, options and quits; Escape on the main page ends the program, which is
# correct, and every time it ends it must have exited 0 with no sanitizer report, and it is started
# again. The rest is one long-lived game: it is played (moves, fire, Space to restart after a game
# over), paused and resumed, its options page walked and the fullscreen option switched on and off
# and applied, but never taken back to the main page, so it is never quit by a key; its resident
# memory is weighed every few seconds, and the least weighing of the last third of its life may
# lie only a little above the least of the first third: nothing piles up.
# At the end the window is closed and the program must again exit 0 without a report (leak check
# included).
# Usage: soak_test.sh <path to kelvarin> <build dir> [seconds (120)] [seed]
. "$(dirname "$0")/lib.sh"
rig_init soak "$2"
program="$1"
seconds="${3:-120}"
seed="${4:-2024}"
RANDOM="$seed"

free_seconds=$((seconds / 4))
long_seconds=$((seconds - free_seconds))
# The long-lived game's memory is weighed every few seconds in the 1280 x 720 window; the first
# and the last weighing are each taken after a trip to the desktop-sized window and back and a
# few quiet seconds.
settle_seconds=10
weigh_every=3
# Fewer seconds between the first and the last weighing say nothing about growth.
shortest_span=30
# The game stays within about 6 MB of its start by this measure (from -1 to +6 MB in four runs);
# a leak of 4 kB a step (about 14 MB a minute, nearer 20 under the sanitizers) measured +22 MB in
# a 120-second soak. The bound lies halfway, so that neither the game's own swing nor such a
# leak comes near it. Smaller leaks are the simulation's to catch, in its count of allocations.
rss_bound_kb=$((14 * 1024))
# AddressSanitizer holds freed memory back (256 MB by default) to catch late uses of it; over a
# few minutes that reserve fills and would look like growth. A smaller one fills in seconds.
export ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=16"

# The long game's weighings, "<seconds into its life> <resident kB>" a line.
weighings="$RIG_WORK/weighings.txt"
runs=0
actions=0
fullscreen_switches=0
pauses=0

# The soak's clock, in whole milliseconds from bash's own, so that a comparison of two times
# starts no program: NOW_MS, now. (EPOCHREALTIME's separator follows the locale.)
now_ms() {
    local t="${EPOCHREALTIME/[.,]/}"
    NOW_MS=$((t / 1000))
}
# deadline_in <seconds>: DEADLINE_MS, that many whole seconds from now.
deadline_in() {
    now_ms
    DEADLINE_MS=$((NOW_MS + $1 * 1000))
}
# before <ms>: whether that time is still to come.
before() {
    now_ms
    [ "$NOW_MS" -lt "$1" ]
}
# life_seconds: LIFE_S, whole seconds since the game started.
life_seconds() {
    now_ms
    LIFE_S=$(((NOW_MS - life_start_ms) / 1000))
}
# The random draws set variables rather than print: RANDOM must be read in this shell, never in a
# command substitution's subshell, or the stream would not follow the seed.
# pick_seconds <a> <b>: SECONDS_PICKED, a to b tenths of a second.
pick_seconds() {
    local t=$(($1 + RANDOM % ($2 - $1 + 1)))
    SECONDS_PICKED="$((t / 10)).$((t % 10))"
}
# pick_key <keys...>: KEY_PICKED, one of them.
pick_key() {
    local keys=("$@")
    KEY_PICKED="${keys[RANDOM % ${#keys[@]}]}"
}

start_game() {
    game_start --program "$program" --sound null
    runs=$((runs + 1))
    now_ms
    life_start_ms=$NOW_MS
}

# The program ended by itself: fine, if cleanly.
check_ended() {
    game_wait_exit 30
    check_clean_exit "run $runs ended"
}

close_game() {
    game_close_request
    check_ended
}

# --- First phase: anything goes ---------------------------------------------------------------

free_action() {
    local r=$((RANDOM % 100)) keys=() n
    if [ $r -lt 18 ]; then
        pick_key Return space
        key_tap "$KEY_PICKED"
    elif [ $r -lt 38 ]; then
        pick_key w s Up Down
        key_tap "$KEY_PICKED"
    elif [ $r -lt 48 ]; then
        pick_key a d Left Right
        key_tap "$KEY_PICKED"
    elif [ $r -lt 82 ]; then
        for n in $(seq 1 $((1 + RANDOM % 3))); do
            pick_key w a s d Up Down Left Right
            keys+=("$KEY_PICKED")
        done
        pick_seconds 2 15
        key_hold "$SECONDS_PICKED" "${keys[@]}"
    elif [ $r -lt 88 ]; then
        key_tap Escape
    elif [ $r -lt 94 ]; then
        # From play: pause, "Quit" (the focus wraps up to it), and Escape on the main page.
        key_tap Escape Up Return Escape
    elif [ $r -lt 96 ]; then
        key_tap F12
    else
        sleep 0.3
    fi
}

rig_log "first phase: $free_seconds s of random keys, restarting the program whenever it ends"
deadline_in "$free_seconds"
phase_end=$DEADLINE_MS
start_game
while before "$phase_end"; do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
        check_ended
        start_game
    fi
    free_action
    actions=$((actions + 1))
done
kill -0 "$GAME_PID" 2>/dev/null && close_game || check_ended
rig_log "first phase: $runs runs, each ended with 0 and no sanitizer report"

# --- Second phase: one long game --------------------------------------------------------------

# What the options page's selectors show (they keep unapplied values) and which mode is applied.
pending_fullscreen=0
applied_fullscreen=0

play_burst() {
    local n keys
    for n in $(seq 1 $((1 + RANDOM % 4))); do
        keys=()
        pick_key w a s d
        [ $((RANDOM % 4)) -ne 0 ] && keys+=("$KEY_PICKED")
        pick_key w a s d
        [ $((RANDOM % 3)) -eq 0 ] && keys+=("$KEY_PICKED")
        pick_key Up Down Left Right
        [ $((RANDOM % 3)) -ne 0 ] && keys+=("$KEY_PICKED")
        [ ${#keys[@]} -eq 0 ] && keys=(Up)
        pick_seconds 2 12
        key_hold "$SECONDS_PICKED" "${keys[@]}"
    done
    # Space restarts after a game over and does nothing in a game that runs.
    [ $((RANDOM % 3)) -eq 0 ] && key_tap space
    return 0
}

pause_and_resume() {
    key_tap Escape
    pauses=$((pauses + 1))
    pick_seconds 2 10
    sleep "$SECONDS_PICKED"
    pick_key Escape Return
    key_tap "$KEY_PICKED"
}

# From the pause page (focus on "Resume") to the options page, focus on "Volume".
open_options() {
    key_tap Escape
    pauses=$((pauses + 1))
    key_tap Down Return
    focus=0
}

# Walks the options page without activating anything, then back to the pause page and play.
wander_options() {
    local key
    open_options
    for _ in $(seq 1 $((2 + RANDOM % 6))); do
        pick_key w s Up Down a d Left Right
        key="$KEY_PICKED"
        key_tap "$key"
        case "$key" in
        w | Up) focus=$(((focus + 3) % 4)) ;;
        s | Down) focus=$(((focus + 1) % 4)) ;;
        *) [ $focus = 2 ] && pending_fullscreen=$((1 - pending_fullscreen)) ;;
        esac
    done
    key_tap Escape Escape
}

expected_size() {
    if [ "$applied_fullscreen" = 1 ]; then echo 1920x1080; else echo 1280x720; fi
}

window_is() {
    game_find_window || return 1
    local w h
    read -r w h _ <<<"$(window_geometry)"
    [ "${w}x${h}" = "$1" ]
}

# Switches the fullscreen option and applies it: the window is made again in the other mode.
switch_fullscreen() {
    open_options
    key_tap Down Down Right Down Return
    pending_fullscreen=$((1 - pending_fullscreen))
    if [ "$pending_fullscreen" != "$applied_fullscreen" ]; then
        applied_fullscreen=$pending_fullscreen
        fullscreen_switches=$((fullscreen_switches + 1))
    fi
    rig_wait 20 "a $(expected_size) window after applying the options" window_is "$(expected_size)"
    game_focus
    sleep 0.3
    key_tap Escape
}

# A trip to the desktop-sized window and back. The options page may show a value that was never
# applied, so a switch does not always change the mode: each leg switches until it does.
fullscreen_trip() {
    local mode
    for mode in 1 0; do
        while [ "$applied_fullscreen" != "$mode" ]; do
            switch_fullscreen
        done
    done
}

long_action() {
    local r=$((RANDOM % 100))
    if [ $r -lt 50 ]; then
        play_burst
    elif [ $r -lt 65 ]; then
        pause_and_resume
    elif [ $r -lt 77 ]; then
        wander_options
    elif [ $r -lt 93 ]; then
        switch_fullscreen
    elif [ $r -lt 97 ]; then
        key_tap F12
    else
        key_tap space
    fi
}

# A weighing, with its time in the game's life: only in the 1280 x 720 window, as at the end,
# since a desktop-sized one has larger buffers. Those (over 30 MB with antialiasing) stay in the
# process for a while after the window goes back, so a single weighing swings by that much; the
# least of a third of the game's life misses them, while memory that piles up raises them all.
weigh() {
    [ "$applied_fullscreen" = 0 ] || return 0
    local kb t
    kb="$(game_rss_kb)"
    if [ -z "$kb" ]; then
        # A game that has just ended is the loop's to name; a live one must be weighed, or the
        # verdict would rest on fewer weighings than it claims.
        ! kill -0 "$GAME_PID" 2>/dev/null || rig_fail "the game's resident memory could not be read"
        return 0
    fi
    now_ms
    t="$(((NOW_MS - life_start_ms) / 1000)).$((((NOW_MS - life_start_ms) % 1000) / 100))"
    echo "$t $kb" >>"$weighings"
    rig_log "resident memory $kb kB at $t s; $pauses pauses, $fullscreen_switches switches so far"
}

# Into play, and up to the first orb, which starts the waves. The first trip to the desktop-sized
# window and back leaves the process several MB larger for a long while, so it is made before the
# weighings start rather than counted as growth.
start_long_game() {
    start_game
    pending_fullscreen=0
    applied_fullscreen=0
    : >"$weighings"
    sleep 0.5
    key_tap Return Return
    key_hold 0.7 w
    fullscreen_trip
    sleep "$settle_seconds"
    weigh
    deadline_in "$weigh_every"
    next_weighing=$DEADLINE_MS
}

rig_log "second phase: $long_seconds s of one game, never quit by a key"
deadline_in "$long_seconds"
phase_end=$DEADLINE_MS
start_long_game
while before "$phase_end"; do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
        check_ended
        life_seconds
        rig_fail "the long game ended by itself after $LIFE_S s, though no key of this phase" \
            "quits it"
    fi
    # In the desktop-sized window the weighing waits for the window to go back.
    if ! before "$next_weighing" && [ "$applied_fullscreen" = 0 ]; then
        weigh
        deadline_in "$weigh_every"
        next_weighing=$DEADLINE_MS
    fi
    long_action
    actions=$((actions + 1))
done
# The last weighing, like the first, after a trip to the desktop-sized window and back.
fullscreen_trip
sleep "$settle_seconds"
kill -0 "$GAME_PID" 2>/dev/null || { check_ended; rig_fail "the long game ended before its last weighing"; }
weigh
life_seconds
close_game
rig_log "second phase: $pauses pauses, $fullscreen_switches fullscreen switches, game lived" \
    "$LIFE_S s"

# The verdict on the weighings: tests/robustness/weighing.py.
weighing="$(dirname "$0")/weighing.py"
memory="$("$RIG_PYTHON" "$weighing" "$weighings" "$rss_bound_kb" "$shortest_span")" ||
    rig_fail "$memory"
rig_log "$memory"
rig_pass "$runs runs, $actions key actions, $fullscreen_switches fullscreen switches, ${memory%% (*}"
