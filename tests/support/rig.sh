# shellcheck shell=bash
# The rig every test script uses that runs the real program: on the X server with_display.sh
# gives it (a virtual one of its own), with a real window manager, real keystrokes through XTest,
# screenshots read back as pixels and the sound captured by OpenAL's wave writer.
#
# A script sources this file (or a suite's lib.sh that sources it), calls
# rig_init <test name> <build dir>, starts the program with game_start, drives it with the
# functions below and ends with rig_pass. Every wait is bounded; every process the rig started
# is ended by its id when the script exits. On failure the screenshots, sound captures and
# program output are kept in <build dir>/test-artifacts/<test name>/; a display the script could
# not use is reported to with_display.sh (exit status 75), which runs the script again on another.
#
# The state a script may read: GAME_PID, GAME_OUT / GAME_ERR (the program's output), WAV (the
# sound capture), WIN (the window), GAME_STATUS (after game_wait_exit), SHOT (the last
# screenshot), KEY_AT (the sound clock at the last key press), RIG_WORK (a folder of the test's
# own, removed at the end), RIG_BUILD, RIG_PROGRAM.

set -u

RIG_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Pictures and sounds are measured by the end-to-end suite's tool, which knows the game's menus.
RIG_MEASURE="$RIG_DIR/../e2e/e2e.py"
# The system interpreter: a version manager's shim can take seconds to start on a busy machine.
RIG_PYTHON=/usr/bin/python3
[ -x "$RIG_PYTHON" ] || RIG_PYTHON=python3
RIG_TITLE="Quarnet - Kelvarin"
# Exit status of a script that could not use its display.
RIG_NO_DISPLAY=75
# How long game_start waits for the window; a suite whose build starts slowly sets more.
RIG_WINDOW_SECONDS="${RIG_WINDOW_SECONDS:-30}"

rig_now() { date +%s.%N; }

# Seconds since rig_init, with millisecond precision, for the log.
rig_elapsed() { awk -v a="$RIG_T0" -v b="$(rig_now)" 'BEGIN { printf "%.3f", b - a }'; }

# Messages go to the test's own output (fd 3), also from inside waits that silence a check.
rig_log() { echo "[$(rig_elapsed)] $*" >&3; }

# --- The display and the window manager ---------------------------------------------------------

# The display cannot be used: with_display.sh runs the script again on another one.
rig_no_display() {
    echo "$*"
    [ -n "${KELVARIN_NO_DISPLAY_MARK:-}" ] && touch "$KELVARIN_NO_DISPLAY_MARK"
    exit "$RIG_NO_DISPLAY"
}

# LeakSanitizer's own tracer (the thread that stops the others to look for leaks as the program
# ends) now and then crashes in the sanitized build when the game ends within moments of its
# start ("Tracer caught signal 11"). Then no leak check was made at all, which is no verdict on
# the game: with_display.sh runs the test again, as it does when the display could not be used.
rig_leak_check_crashed() {
    [ -n "${GAME_ERR:-}" ] && [ -s "$GAME_ERR" ] &&
        grep -q "^Tracer caught signal" "$GAME_ERR" &&
        grep -q "LeakSanitizer has encountered a fatal error" "$GAME_ERR"
}

rig_need_display() {
    [ -n "${DISPLAY:-}" ] || rig_fail "no X display: run the test through tests/support/with_display.sh"
    xprop -root >/dev/null 2>&1 || rig_no_display "cannot reach the X display $DISPLAY"
}

# rig_start_window_manager <log file>: starts openbox (X_WM_PID) and waits up to 30 s until it
# answers. One that dies at once could not open the display. (Not rig_wait: its check ends the
# script, and its message must be seen.)
rig_start_window_manager() {
    local log="$1" _
    openbox --sm-disable >"$log" 2>&1 &
    X_WM_PID=$!
    for _ in $(seq 1 300); do
        kill -0 "$X_WM_PID" 2>/dev/null ||
            rig_no_display "the window manager could not open $DISPLAY: $(tail -n 3 "$log")"
        wmctrl -m >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    rig_fail "the window manager did not start within 30 s: $(tail -n 3 "$log")"
}

# --- The test's life ------------------------------------------------------------------------------

# rig_init <test name> <build dir> [--no-window-manager]
rig_init() {
    RIG_NAME="$1"
    RIG_T0="$(rig_now)"
    exec 3>&1
    RIG_PASSED=0
    RIG_SHOT_COUNT=0
    RIG_RUN=0
    GAME_PID=""
    X_WM_PID=""
    WIN=""
    RIG_WORK="$(mktemp -d "${TMPDIR:-/tmp}/kelvarin-$RIG_NAME.XXXXXX")"
    mkdir -p "$RIG_WORK/shots"
    trap rig_cleanup EXIT
    trap 'rig_fail "interrupted"' INT TERM
    RIG_BUILD="$(cd "$2" 2>/dev/null && pwd)" || rig_fail "no build folder $2"
    RIG_PROGRAM="$RIG_BUILD/kelvarin"
    RIG_ARTIFACTS="$RIG_BUILD/test-artifacts/$RIG_NAME"
    rm -rf "$RIG_ARTIFACTS"
    rig_need_display
    local tool
    for tool in openbox wmctrl xdotool xwininfo xprop xrandr import convert "$RIG_PYTHON"; do
        command -v "$tool" >/dev/null || rig_fail "$tool is missing (scripts/deps.sh installs it)"
    done
    [ "${3:-}" = --no-window-manager ] || rig_start_window_manager "$RIG_WORK/openbox.log" >&3
    rig_log "$RIG_NAME on display $DISPLAY, work folder $RIG_WORK"
}

# The EXIT trap: ends what the test started, keeps what it saw if it failed.
rig_cleanup() {
    local status=$?
    trap - EXIT INT TERM
    exec 2>/dev/null
    rig_stop_pid "$GAME_PID"
    rig_stop_pid "$X_WM_PID"
    if [ "$status" = "$RIG_NO_DISPLAY" ] || { [ "$RIG_PASSED" = 1 ] && [ "$status" = 0 ]; }; then
        rm -rf "$RIG_WORK"
    else
        rig_keep_artifacts
        [ "$status" = 0 ] && status=1
    fi
    exit "$status"
}

# Ends one process this test started: politely, then for good.
rig_stop_pid() {
    local pid="$1"
    [ -n "$pid" ] || return 0
    kill -0 "$pid" 2>/dev/null || return 0
    kill "$pid" 2>/dev/null
    rig_wait_pid_gone "$pid" 3 || kill -KILL "$pid" 2>/dev/null
}

# Copies what the failed test saw and heard where a person can open it.
rig_keep_artifacts() {
    # No build folder, nowhere to keep them.
    [ -n "${RIG_ARTIFACTS:-}" ] || { rm -rf "$RIG_WORK"; return; }
    mkdir -p "$RIG_ARTIFACTS"
    local f
    for f in "$RIG_WORK"/shots/*.ppm; do
        [ -e "$f" ] || continue
        convert "$f" "$RIG_ARTIFACTS/$(basename "${f%.ppm}").png" 2>/dev/null
    done
    for f in "$RIG_WORK"/*.wav "$RIG_WORK"/*.log "$RIG_WORK"/*.txt; do
        [ -e "$f" ] && cp "$f" "$RIG_ARTIFACTS/"
    done
    rm -rf "$RIG_WORK"
    echo "Screenshots, sound captures and program output of this run: $RIG_ARTIFACTS" >&3
}

# rig_fail <why>: ends the test as failed, with the last lines the program wrote.
rig_fail() {
    {
        echo "FAIL (${RIG_NAME:-?}, at $(rig_elapsed) s): $*"
        local f
        for f in "${GAME_OUT:-}" "${GAME_ERR:-}"; do
            if [ -n "$f" ] && [ -s "$f" ]; then
                echo "--- $(basename "$f") (last lines) ---"
                tail -n 30 "$f"
            fi
        done
    } >&3
    if rig_leak_check_crashed; then
        rig_no_display "LeakSanitizer's own tracer crashed as the program ended, so no leak check was made: the test runs again"
    fi
    exit 1
}

# rig_pass [what was shown]
rig_pass() {
    RIG_PASSED=1
    echo "PASS: $RIG_NAME in $(rig_elapsed) s${1:+: $1}" >&3
    exit 0
}

# rig_wait <timeout seconds> <what> <command...>: runs the command every 0.1 s (or as fast as it
# returns) until it succeeds; fails the test with "timed out waiting for <what>" otherwise.
rig_wait() {
    local timeout="$1" what="$2"
    shift 2
    rig_poll "$timeout" "$@" || rig_fail "timed out after ${timeout} s waiting for $what"
}

# rig_poll <timeout seconds> <command...>: as rig_wait, but a command that never succeeds only
# makes it fail (status 1), for a caller that says itself what went wrong.
rig_poll() {
    local timeout="$1"
    shift
    local deadline
    deadline="$(awk -v t="$(rig_now)" -v d="$timeout" 'BEGIN { printf "%.3f", t + d }')"
    until "$@" >/dev/null 2>&1; do
        if awk -v t="$(rig_now)" -v d="$deadline" 'BEGIN { exit !(t > d) }'; then
            return 1
        fi
        sleep 0.1
    done
}

# rig_wait_pid_gone <pid> <timeout seconds>: succeeds once the process has ended.
rig_wait_pid_gone() {
    local pid="$1" timeout="$2" _
    for _ in $(seq 1 $((timeout * 20))); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.05
    done
    ! kill -0 "$pid" 2>/dev/null
}

# --- The program ------------------------------------------------------------------------------

# game_start [options]: starts the program the way a player does, from a folder with Resources
# beside it (the build folder), waits for its window and gives it the keyboard. The window stays
# where the game put it: centred on the primary monitor, so that pictures of it are whole.
#   --program PATH   another program than the build's kelvarin (an installed launcher)
#   --cwd DIR        start it from another folder
#   --sound wave     OpenAL writes what it plays to WAV (the default)
#   --sound null     OpenAL's null output: sounds play, nothing is written
#   --sound none     OpenAL finds no device it can open (also --no-audio)
# Sets GAME_PID, GAME_OUT / GAME_ERR (its standard output and error), WAV (the sound capture),
# WIN (the window id).
game_start() {
    local program="$RIG_PROGRAM" cwd="$RIG_BUILD" sound=wave
    while [ $# -gt 0 ]; do
        case "$1" in
        --program) program="$2"; shift 2 ;;
        --cwd) cwd="$2"; shift 2 ;;
        --sound) sound="$2"; shift 2 ;;
        --no-audio) sound=none; shift ;;
        *) rig_fail "game_start: unknown option $1" ;;
        esac
    done
    [ -x "$program" ] || rig_fail "no program at $program: build it first"
    RIG_RUN=$((RIG_RUN + 1))
    GAME_OUT="$RIG_WORK/run$RIG_RUN-stdout.txt"
    GAME_ERR="$RIG_WORK/run$RIG_RUN-stderr.txt"
    WAV="$RIG_WORK/run$RIG_RUN-sound.wav"
    local conf="$RIG_WORK/run$RIG_RUN-alsoft.conf" drivers
    # OpenAL reads the file named by ALSOFT_CONF after the system and user ones; ALSOFT_DRIVERS
    # would override its driver list, so it is set to the same.
    case "$sound" in
    wave)
        drivers=wave
        printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$WAV" >"$conf"
        ;;
    # A driver list naming no backend that exists: no device can be opened.
    none) drivers=no-such-backend ;;
    null) drivers=null ;;
    *) rig_fail "game_start: unknown sound output $sound" ;;
    esac
    [ "$sound" = wave ] || printf '[general]\ndrivers=%s\n' "$drivers" >"$conf"
    rm -f "$WAV"
    # The program gets the environment of the person running the tests, less the tests' own
    # variables, plus OpenAL's output.
    (cd "$cwd" && exec env -u E2E_SCALE -u KELVARIN_NO_DISPLAY_MARK ALSOFT_CONF="$conf" \
        ALSOFT_DRIVERS="$drivers" "$program" >"$GAME_OUT" 2>"$GAME_ERR") &
    GAME_PID=$!
    rig_log "started $(basename "$program") (pid $GAME_PID) in $cwd, sound: $sound"
    WIN=""
    rig_wait "$RIG_WINDOW_SECONDS" "the window \"$RIG_TITLE\"" game_find_window
    rig_log "window $WIN appeared"
    game_focus
}

game_running() { [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; }

# Finds the program's window (a new one after every change of the display mode) into WIN.
game_find_window() {
    game_running || rig_fail "the program ended unexpectedly (status $(game_status_now))"
    window_search
}

# The same for a program that may be ending: fails (status 1) while no window is shown.
window_search() {
    local found
    found="$(xdotool search --name "^$RIG_TITLE\$" 2>/dev/null | tail -n 1)"
    [ -n "$found" ] || return 1
    xwininfo -id "$found" 2>/dev/null | grep -q 'Map State: IsViewable' || return 1
    WIN="$found"
}

game_status_now() {
    if game_running; then
        echo running
    else
        wait "$GAME_PID" 2>/dev/null
        echo $?
    fi
}

game_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WIN" ]; }

# Gives the window the keyboard: XTest keystrokes go to the focused window.
game_focus() {
    game_has_focus && return 0
    timeout 5 xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 ||
        timeout 5 xdotool windowfocus --sync "$WIN" >/dev/null 2>&1
    rig_wait 5 "the window to take the keyboard focus" game_has_focus_or_refocus
}

game_has_focus_or_refocus() {
    game_has_focus && return 0
    xdotool windowfocus "$WIN" >/dev/null 2>&1
    return 1
}

# game_wait_exit <timeout>: waits for the program to end; GAME_STATUS holds its exit status.
game_wait_exit() {
    local timeout="$1"
    rig_wait_pid_gone "$GAME_PID" "$timeout" || rig_fail "the program was still running ${timeout} s later"
    wait "$GAME_PID" 2>/dev/null
    GAME_STATUS=$?
    rig_log "the program ended with status $GAME_STATUS"
    GAME_PID=""
}

# expect_exit_0 <timeout> <what>: the program ends with status 0.
expect_exit_0() {
    game_wait_exit "$1"
    [ "$GAME_STATUS" = 0 ] || rig_fail "$2: the program exited with status $GAME_STATUS, expected 0"
}

# Asks the window manager to close the window, as the title bar's close button does. The window
# may have been made again since it was last looked for.
game_close_request() {
    window_search
    rig_log "close request to window $WIN"
    wmctrl -i -c "$WIN"
}

# Resident memory of the running program in kB.
game_rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status" 2>/dev/null; }

# --- The window ---------------------------------------------------------------------------------

# window_geometry: "width height x y" of the program's window on the screen.
window_geometry() {
    xwininfo -id "$WIN" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h, x, y }'
}

# Top border (title bar) the window manager gives the window, 0 when it has none.
window_title_bar() {
    xprop -id "$WIN" _NET_FRAME_EXTENTS | sed -n 's/.* = [0-9]*, [0-9]*, \([0-9]*\), [0-9]*$/\1/p'
}

# _NET_FRAME_EXTENTS as "left right top bottom", "0 0 0 0" when the window manager drew none.
window_frame() {
    local extents
    extents="$(xprop -id "$WIN" _NET_FRAME_EXTENTS |
        sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p')"
    echo "${extents:-0 0 0 0}"
}

# window_outer: "x y width height" of the window with its frame, as the player sees it.
window_outer() {
    local w h x y left right top bottom
    read -r w h x y <<<"$(window_geometry)"
    read -r left right top bottom <<<"$(window_frame)"
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# The primary monitor as "x y width height": the one RandR marks primary, else the first listed
# (a desktop may name none). Lines of `xrandr --listmonitors` read " 0: +*name W/mmxH/mm+X+Y  name".
primary_monitor() {
    xrandr --listmonitors | awk '
        NR > 1 {
            split($3, g, /[\/x+]/)
            rect = g[5] " " g[6] " " g[1] " " g[3]
            if (first == "") first = rect
            if ($2 ~ /^\+?\*/ && primary == "") primary = rect
        }
        END { print (primary != "" ? primary : first) }'
}

# window_centred_on <x y width height>: the window, frame included, lies wholly on that
# rectangle, its middle no further from the rectangle's middle than the title bar is high in
# either direction (a window manager may or may not count its title bar when it places one).
window_centred_on() {
    local mx="$1" my="$2" mw="$3" mh="$4" ox oy ow oh slack
    read -r ox oy ow oh <<<"$(window_outer)"
    slack="$(window_title_bar)"
    # Without a title bar, the pixel that halving an odd length loses.
    [ "${slack:-0}" -ge 1 ] || slack=1
    [ "$ox" -ge "$mx" ] && [ "$oy" -ge "$my" ] && [ $((ox + ow)) -le $((mx + mw)) ] &&
        [ $((oy + oh)) -le $((my + mh)) ] || return 1
    local dx=$((2 * ox + ow - 2 * mx - mw)) dy=$((2 * oy + oh - 2 * my - mh))
    [ "${dx#-}" -le $((2 * slack)) ] && [ "${dy#-}" -le $((2 * slack)) ]
}

# window_covers <x y width height>: the window's inside is exactly that rectangle.
window_covers() {
    local w h x y
    read -r w h x y <<<"$(window_geometry)"
    [ "$x $y $w $h" = "$*" ]
}

# The game places its window just after it is shown: expect_centred and expect_covering wait a
# little for it to get there, and say where it stayed.
expect_centred() {
    local monitor
    monitor="$(primary_monitor)"
    rig_poll 5 window_centred_on $monitor ||
        rig_fail "the window with its frame is at $(window_outer) (x y width height), not whole and centred on the primary monitor $monitor"
    rig_log "window $WIN with its frame at $(window_outer) (x y width height): centred on $monitor"
}

expect_covering() {
    local monitor
    monitor="$(primary_monitor)"
    rig_poll 5 window_covers $monitor ||
        rig_fail "the window is at $(window_outer) (x y width height), not exactly the primary monitor $monitor"
    rig_log "window $WIN at $(window_outer) (x y width height): the primary monitor $monitor exactly"
}

# --- Keys -----------------------------------------------------------------------------------------

# key <key>...: gives the window the keyboard, then presses and releases each key in turn, as a
# person tapping it; KEY_AT holds the time of the press on the sound capture's clock.
key() {
    game_focus
    local k
    for k in "$@"; do
        KEY_AT="$(key_clock)"
        xdotool keydown "$k" && sleep 0.05 && xdotool keyup "$k"
        rig_log "key $k$(sound_clock_note)"
        sleep 0.1
    done
}

# key_tap <key>...: taps the keys 60 ms apart into whatever has the focus, without waiting for
# the window: for a stream of keys that may end the program at any one of them.
key_tap() { xdotool key --delay 60 "$@"; }

# key_times <key> <n>: taps a key n times in quick succession.
key_times() {
    game_focus
    local k="$1" n="$2" args=() _
    for _ in $(seq 1 "$n"); do args+=("$k"); done
    KEY_AT="$(key_clock)"
    key_tap "${args[@]}"
    rig_log "key $k x$n$(sound_clock_note)"
    sleep 0.1
}

# key_hold <seconds> <keys...>: holds the keys together, so the ship's polling sees them.
key_hold() {
    local seconds="$1"
    shift
    xdotool keydown "$@"
    sleep "$seconds"
    xdotool keyup "$@"
}

keydown() {
    game_focus
    KEY_AT="$(key_clock)"
    xdotool keydown "$@"
    rig_log "holding $*$(sound_clock_note)"
}

keyup() {
    xdotool keyup "$@"
    rig_log "released $*"
}

# The sound clock at a key press. Before anything has played the audio device is not open yet:
# the first sound opens it, so a sound that the key brings about starts the capture at 0.
key_clock() {
    local now
    now="$(wav_pos)"
    case "$now" in -*) echo 0 ;; *) echo "$now" ;; esac
}

sound_clock_note() { echo " (sound clock $KEY_AT s)"; }

# --- Pictures ------------------------------------------------------------------------------------

# shot <label>: screenshot of the window's contents into SHOT (binary PPM).
shot() {
    RIG_SHOT_COUNT=$((RIG_SHOT_COUNT + 1))
    SHOT="$RIG_WORK/shots/$(printf '%03d' "$RIG_SHOT_COUNT")-$1.ppm"
    timeout 30 import -window "$WIN" -depth 8 "ppm:$SHOT" 2>>"$RIG_WORK/import.log" ||
        rig_fail "could not take a screenshot of window $WIN"
}

# Pixels of a colour in a rectangle (x0 y0 x1 y1, end exclusive) of the last shot.
count() { "$RIG_PYTHON" "$RIG_MEASURE" count "$SHOT" "$@"; }
bbox() { "$RIG_PYTHON" "$RIG_MEASURE" bbox "$SHOT" "$@"; }
pixel() { "$RIG_PYTHON" "$RIG_MEASURE" pixel "$SHOT" "$@"; }
# counts "<x0 y0 x1 y1 R,G,B [tol]>"...: several pixel counts of the last shot, one per line.
counts() { "$RIG_PYTHON" "$RIG_MEASURE" counts "$SHOT" "$@"; }

# at_least <n> <count args...>: the last shot has at least n pixels of the colour there.
at_least() {
    local n="$1"
    shift
    [ "$(count "$@")" -ge "$n" ]
}

# at_most <n> <count args...>
at_most() {
    local n="$1"
    shift
    [ "$(count "$@")" -le "$n" ]
}

# shot_until <timeout> <label> <what> <check...>: takes screenshots until the check (a command
# reading SHOT) succeeds.
shot_until() {
    local timeout="$1" label="$2" what="$3"
    shift 3
    rig_wait "$timeout" "$what" shot_and_check "$label" "$@"
    rig_log "seen: $what"
}

shot_and_check() {
    local label="$1"
    shift
    shot "$label"
    "$@"
}

# --- Sound -----------------------------------------------------------------------------------------

# Seconds of sound the wave writer has written: the sound capture's clock, which runs with real
# time from the moment the program opened its audio device, as it played its first sound (-1
# before that, and without a capture).
# The header is read once per capture; after it the clock is the file's size.
wav_pos() {
    if [ "${WAV_FORMAT_OF:-}" != "${WAV:-}" ]; then
        local format
        format="$("$RIG_PYTHON" "$RIG_MEASURE" wav-format "$WAV")" || { echo -1; return; }
        read -r WAV_DATA_OFFSET WAV_BYTE_RATE <<<"$format"
        WAV_FORMAT_OF="$WAV"
    fi
    local size
    size="$(stat -c %s "${WAV:-}" 2>/dev/null)" || { echo -1; return; }
    awk -v s="$size" -v o="$WAV_DATA_OFFSET" -v r="$WAV_BYTE_RATE" 'BEGIN { printf "%.3f", (s - o) / r }'
}

# wav_level <start> <end>: "peak rms" of the capture between two times of its clock.
wav_level() { "$RIG_PYTHON" "$RIG_MEASURE" wav-level "$WAV" "$1" "$2"; }

wav_peak() { wav_level "$1" "$2" | cut -d' ' -f1; }

# Waits until the capture has passed a time on its clock.
wav_reach() {
    local target="$1"
    rig_wait 10 "the sound capture to reach ${target} s" wav_past "$target"
}

wav_past() { awk -v p="$(wav_pos)" -v t="$1" 'BEGIN { exit !(p >= t) }'; }

# Anything at or below this peak counts as silence (float samples of a mixer with nothing to
# play are exactly 0); the game's sounds at the starting volume peak far above it.
SILENCE=0.001
LOUD=0.02

# expect_sound <start> <end> <what>: the capture is loud somewhere in that window.
expect_sound() { expect_peak "$1" "$2" "$3" ">=" "$LOUD" "no sound"; }

# expect_silence <start> <end> <what>
expect_silence() { expect_peak "$1" "$2" "$3" "<=" "$SILENCE" sound; }

# expect_peak <start> <end> <what> <comparison> <bound> <what was heard instead>
expect_peak() {
    wav_reach "$2"
    local peak
    peak="$(wav_peak "$1" "$2")"
    rig_log "sound $1..$2 s: peak $peak ($3)"
    awk -v p="$peak" -v b="$5" "BEGIN { exit !(p $4 b) }" ||
        rig_fail "$6 between $1 and $2 s on the capture's clock (peak $peak): expected $3"
}

# Waits until nothing has played for the last quarter second (or nothing has played at all).
wait_quiet() {
    rig_wait "${1:-10}" "the sound to die away" recent_silence
}

recent_silence() {
    local now
    now="$(wav_pos)"
    case "$now" in -*) [ ! -e "$WAV" ] && return 0 ;; esac
    awk -v n="$now" 'BEGIN { exit !(n >= 0.3) }' || return 1
    local peak
    peak="$(wav_peak "$(awk -v n="$now" 'BEGIN { print n - 0.25 }')" "$now")"
    awk -v p="$peak" -v s="$SILENCE" 'BEGIN { exit !(p <= s) }'
}

# plus <a> <b>: a + b, for times.
plus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a + b }'; }
