#!/usr/bin/env bash
# The X server goes away under a program: it must end at once, with status 1 and one line
# saying so; not through Xlib's own handler, whose exit() runs the keyboard reader's destructor,
# which would close the reader's dead connection. Played twice: under a program reading the
# keyboard as the ship does (the reader's own connection open), and under the game itself on its
# main page (the window's connection notices first).
# Usage: lost_display_test.sh <program reading the keyboard> <the game> <build dir>
set -u
reader="$1"
game="$2"
build="$3"
scratch="$(mktemp -d "$build/lost-display.XXXXXX")"
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for file in "$scratch"/*.txt; do
        echo "--- $(basename "$file")"
        cat "$file"
    done
    exit 1
}

# wait_for <seconds> <command...>: true once the command is, false when the time is up.
wait_for() {
    local until=$((SECONDS + $1))
    shift
    while [ "$SECONDS" -lt "$until" ]; do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# The game's window is up (its title names the game) and drawn: its background colour, 25,28,37,
# left of the intro's credits.
window_shown() {
    local window
    window="$(DISPLAY="$display" xdotool search --name Kelvarin 2>/dev/null | head -n 1)" &&
        [ -n "$window" ] &&
        DISPLAY="$display" import -window "$window" -crop 1x1+40+200 txt:- 2>/dev/null |
        grep -qF "srgb(25,28,37)"
}
reading() { grep -q reading "$scratch/stdout.txt"; }

# lose_display <what> <ready test> <command...>: starts the command on an X server of its own,
# kills the server once the test passes, and checks how the command ended.
lose_display() {
    local what="$1" ready="$2" display client status lost
    shift 2
    rm -f "$scratch"/*.txt
    # A free display number, picked by the server and written out once it listens; -noreset: no
    # reset when the display probe's connection leaves, which the window's would see as no server.
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$scratch/display.txt" \
        >"$scratch/server.txt" 2>&1 &
    server=$!
    wait_for 10 test -s "$scratch/display.txt" || fail "$what: the X server did not start"
    display=":$(head -n 1 "$scratch/display.txt")"

    (cd "$build" && DISPLAY="$display" ALSOFT_DRIVERS=null timeout 30 "$@" \
        >"$scratch/stdout.txt" 2>"$scratch/stderr.txt") &
    client=$!
    wait_for 20 "$ready" || fail "$what: not ready before the X server was killed"
    kill "$server"
    wait "$server"
    server=""
    wait "$client"
    status=$?

    [ "$status" = 1 ] ||
        fail "$what: exit status $status once the display was gone, expected 1 (124: still running)"
    lost="Kelvarin lost its display (DISPLAY=$display); the game ends"
    [ "$(grep -cxF "$lost" "$scratch/stderr.txt")" = 1 ] ||
        fail "$what: the error output does not say once \"$lost\""
    # Xlib's own words, a second handler's, or a sanitizer's report.
    local others="X connection\|XIO\|lost its display\|Sanitizer\|runtime error"
    ! grep -v -xF "$lost" "$scratch/stderr.txt" | grep -qi "$others" ||
        fail "$what: more than the one line about the display"
    echo "PASS: $what: the lost display ended it once, with one line and status 1"
}

lose_display "a program reading the keyboard" reading "$reader"
lose_display "the game on its main page" window_shown "$game"
