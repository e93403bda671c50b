#!/usr/bin/env bash
# Starts the real program with a window manager, checks its window, asks the window manager to
# close it and expects a clean exit. Runs on a display of its own through with_display.sh.
# Usage: program_close_test.sh <path to kelvarin> <working directory>
set -u
program="$1"
workdir="$2"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"

log="$(mktemp)"
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    [ -n "${X_WM_PID:-}" ] && kill "$X_WM_PID" 2>/dev/null
    rm -f "$log" "$log.wm"
}
trap cleanup EXIT
x_start_window_manager "$log.wm"

cd "$workdir" || exit 1
ALSOFT_DRIVERS=null "$program" >"$log" 2>&1 &
pid=$!

if ! x_find_game_window; then
    echo "FAIL: no window titled 'Quarnet - Kelvarin' appeared"
    cat "$log"
    exit 1
fi

geometry="$(xwininfo -id "$X_WINDOW")"
width="$(awk '/Width:/ {print $2}' <<<"$geometry")"
height="$(awk '/Height:/ {print $2}' <<<"$geometry")"
if [ "$width" != 1280 ] || [ "$height" != 720 ]; then
    echo "FAIL: window is ${width}x${height}, expected 1280x720"
    exit 1
fi

# Let the game run a moment, then ask politely, as the window's close button would.
sleep 1
for _ in $(seq 1 20); do
    wmctrl -c 'Quarnet - Kelvarin' 2>/dev/null
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.25
done

for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program did not end after the close request"
    exit 1
fi
wait "$pid"
status=$?
pid=""
if [ "$status" -ne 0 ]; then
    echo "FAIL: the program exited with $status"
    cat "$log"
    exit 1
fi
if grep -q "Couldn't load" "$log"; then
    echo "FAIL: the program could not load its fonts:"
    cat "$log"
    exit 1
fi
echo "PASS: window 1280x720 opened and the close request ended the program with 0"
