# Shared by the small scripts that run the real program on the display with_display.sh gives
# them: a check that the display works, a window manager, and the game's window.
# Source it; it defines functions only.

# Exit status of a script that could not use its display.
X_NO_DISPLAY=75

# The display cannot be used: with_display.sh runs the script again on another one.
x_no_display() {
    echo "$*"
    [ -n "${KELVARIN_NO_DISPLAY_MARK:-}" ] && touch "$KELVARIN_NO_DISPLAY_MARK"
    exit "$X_NO_DISPLAY"
}

x_need_display() {
    [ -n "${DISPLAY:-}" ] || { echo "FAIL: no X display: run through tests/support/with_display.sh"; exit 1; }
    xprop -root >/dev/null 2>&1 || x_no_display "cannot reach the X display $DISPLAY"
}

# x_start_window_manager <log file>: starts openbox (X_WM_PID) and waits up to 30 s until it
# answers. One that dies at once could not open the display.
x_start_window_manager() {
    local log="$1" _
    x_need_display
    openbox --sm-disable >"$log" 2>&1 &
    X_WM_PID=$!
    for _ in $(seq 1 300); do
        kill -0 "$X_WM_PID" 2>/dev/null ||
            x_no_display "the window manager could not open $DISPLAY: $(tail -n 3 "$log")"
        wmctrl -m >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "FAIL: the window manager did not start within 30 s: $(tail -n 3 "$log")"
    exit 1
}

# x_find_game_window: waits up to 20 s for the game's window and puts its id in X_WINDOW.
x_find_game_window() {
    local _
    X_WINDOW=""
    for _ in $(seq 1 200); do
        X_WINDOW="$(xdotool search --name '^Quarnet - Kelvarin$' 2>/dev/null | head -n 1)"
        [ -n "$X_WINDOW" ] && return 0
        sleep 0.1
    done
    return 1
}
