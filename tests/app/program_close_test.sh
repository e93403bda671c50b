#!/usr/bin/env bash
# Starts the real program on its own virtual X server with a window manager, checks its window,
# asks the window manager to close it and expects a clean exit.
# Usage: program_close_test.sh <path to kelvarin> <working directory>
set -u
program="$1"
workdir="$2"

if [ "${3:-}" != "--inside" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$program" "$workdir" --inside
fi

log="$(mktemp)"
openbox >/dev/null 2>&1 &
wm=$!
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    kill "$wm" 2>/dev/null
    rm -f "$log"
}
trap cleanup EXIT

cd "$workdir" || exit 1
ALSOFT_DRIVERS=null "$program" >"$log" 2>&1 &
pid=$!

window=""
for _ in $(seq 1 200); do
    window="$(xdotool search --name '^Quarnet - Kelvarin$' 2>/dev/null | head -n 1)"
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "FAIL: no window titled 'Quarnet - Kelvarin' appeared"
    cat "$log"
    exit 1
fi

geometry="$(xwininfo -id "$window")"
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
