# Shared rig of the end-to-end tests: plays the built program as a person would, on the X server
# the test runs on (its own Xvfb, from xvfb-run), with a real window manager, real keystrokes
# through XTest, screenshots read back as pixels and the sound captured by OpenAL's wave writer.
#
# A test script sources this file, calls e2e_init <test name> <build dir>, drives the game with
# the functions below and ends with e2e_pass. Every wait is bounded; every process the test
# started is ended by its id when the script exits. On failure the screenshots, sound captures
# and program output are kept in <build dir>/e2e-artifacts/<test name>/.

set -u

E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
E2E_PY="$E2E_DIR/e2e.py"
# The system interpreter: a version manager's shim can take seconds to start on a busy machine.
PYTHON=/usr/bin/python3
[ -x "$PYTHON" ] || PYTHON=python3
E2E_TITLE="Quarnet - Kelvarin"
source "$E2E_DIR/../support/x_session.sh"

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

e2e_now() { date +%s.%N; }

# Seconds since e2e_init, with millisecond precision, for the log.
e2e_elapsed() { awk -v a="$E2E_T0" -v b="$(e2e_now)" 'BEGIN { printf "%.3f", b - a }'; }

# Messages go to the test's own output (fd 3), also from inside waits that silence a check.
e2e_log() { echo "[$(e2e_elapsed)] $*" >&3; }

# e2e_init <test name> <build dir>
e2e_init() {
    E2E_NAME="$1"
    E2E_BUILD="$(cd "$2" && pwd)"
    E2E_PROGRAM="$E2E_BUILD/kelvarin"
    E2E_ARTIFACTS="$E2E_BUILD/e2e-artifacts/$E2E_NAME"
    E2E_T0="$(e2e_now)"
    exec 3>&1
    E2E_PASSED=0
    E2E_SHOT_COUNT=0
    E2E_RUN=0
    GAME_PID=""
    X_WM_PID=""
    WIN=""
    E2E_WORK="$(mktemp -d "${TMPDIR:-/tmp}/kelvarin-e2e-$E2E_NAME.XXXXXX")"
    mkdir -p "$E2E_WORK/shots"
    rm -rf "$E2E_ARTIFACTS"
    trap e2e_cleanup EXIT
    trap 'e2e_fail "interrupted"' INT TERM
    [ -x "$E2E_PROGRAM" ] || e2e_fail "no program at $E2E_PROGRAM: build it first"
    [ -n "${DISPLAY:-}" ] || e2e_fail "no X display: run the test through tests/support/with_display.sh"
    local tool
    for tool in openbox wmctrl xdotool xwininfo xprop import convert python3; do
        command -v "$tool" >/dev/null || e2e_fail "$tool is missing (scripts/deps.sh installs it)"
    done
    x_start_window_manager "$E2E_WORK/openbox.log" >&3
    e2e_log "$E2E_NAME on display $DISPLAY, work folder $E2E_WORK"
}

e2e_cleanup() {
    local status=$?
    trap - EXIT INT TERM
    exec 2>/dev/null
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill "$GAME_PID" 2>/dev/null
        e2e_wait_pid_gone "$GAME_PID" 3 || kill -KILL "$GAME_PID" 2>/dev/null
    fi
    if [ -n "$X_WM_PID" ] && kill -0 "$X_WM_PID" 2>/dev/null; then
        kill "$X_WM_PID" 2>/dev/null
        e2e_wait_pid_gone "$X_WM_PID" 3 || kill -KILL "$X_WM_PID" 2>/dev/null
    fi
    if [ "$status" = "$X_NO_DISPLAY" ] || { [ "$E2E_PASSED" = 1 ] && [ "$status" = 0 ]; }; then
        rm -rf "$E2E_WORK"
    else
        e2e_keep_artifacts
        [ "$status" = 0 ] && status=1
    fi
    exit "$status"
}

# Copies what the failed test saw and heard where a person can open it.
e2e_keep_artifacts() {
    mkdir -p "$E2E_ARTIFACTS"
    local f
    for f in "$E2E_WORK"/shots/*.ppm; do
        [ -e "$f" ] || continue
        convert "$f" "$E2E_ARTIFACTS/$(basename "${f%.ppm}").png" 2>/dev/null
    done
    for f in "$E2E_WORK"/*.wav "$E2E_WORK"/*.log "$E2E_WORK"/*.txt; do
        [ -e "$f" ] && cp "$f" "$E2E_ARTIFACTS/"
    done
    rm -rf "$E2E_WORK"
    echo "Screenshots, sound captures and program output of this run: $E2E_ARTIFACTS" >&3
}

e2e_fail() {
    {
        echo "FAIL ($E2E_NAME, at $(e2e_elapsed) s): $*"
        local f
        for f in "${GAME_OUT:-}" "${GAME_ERR:-}"; do
            if [ -n "$f" ] && [ -s "$f" ]; then
                echo "--- $(basename "$f") ---"
                tail -n 20 "$f"
            fi
        done
    } >&3
    exit 1
}

e2e_pass() {
    E2E_PASSED=1
    echo "PASS: $E2E_NAME in $(e2e_elapsed) s"
    exit 0
}

# e2e_wait <timeout seconds> <what> <command...>: runs the command every 0.1 s (or as fast as it
# returns) until it succeeds; fails the test with "timed out waiting for <what>" otherwise.
e2e_wait() {
    local timeout="$1" what="$2"
    shift 2
    local deadline
    deadline="$(awk -v t="$(e2e_now)" -v d="$timeout" 'BEGIN { printf "%.3f", t + d }')"
    while true; do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        if awk -v t="$(e2e_now)" -v d="$deadline" 'BEGIN { exit !(t > d) }'; then
            e2e_fail "timed out after ${timeout} s waiting for $what"
        fi
        sleep 0.1
    done
}

e2e_wait_pid_gone() {
    local pid="$1" timeout="$2" i
    for i in $(seq 1 $((timeout * 20))); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.05
    done
    ! kill -0 "$pid" 2>/dev/null
}

# --- The program ------------------------------------------------------------------------------

# game_start [options]: starts the program the way a player does, from a folder with Resources
# beside it (the build folder), and waits for its window.
#   --cwd DIR       start it from another folder
#   --no-audio      OpenAL finds no device it can open
# Sets GAME_PID, GAME_OUT / GAME_ERR (its standard output and error), WAV (the sound capture),
# WIN (the window id), GAME_START (time of start).
game_start() {
    local cwd="$E2E_BUILD" audio=wave
    while [ $# -gt 0 ]; do
        case "$1" in
        --cwd) cwd="$2"; shift 2 ;;
        --no-audio) audio=none; shift ;;
        *) e2e_fail "game_start: unknown option $1" ;;
        esac
    done
    E2E_RUN=$((E2E_RUN + 1))
    GAME_OUT="$E2E_WORK/run$E2E_RUN-stdout.txt"
    GAME_ERR="$E2E_WORK/run$E2E_RUN-stderr.txt"
    WAV="$E2E_WORK/run$E2E_RUN-sound.wav"
    local conf="$E2E_WORK/run$E2E_RUN-alsoft.conf"
    # OpenAL reads the file named by ALSOFT_CONF after the system and user ones; ALSOFT_DRIVERS
    # would override its driver list, so it is set to the same.
    if [ "$audio" = wave ]; then
        printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$WAV" >"$conf"
        local drivers=wave
    else
        # A driver list naming no backend that exists: no device can be opened.
        printf '[general]\ndrivers=no-such-backend\n' >"$conf"
        local drivers=no-such-backend
    fi
    rm -f "$WAV"
    GAME_START="$(e2e_now)"
    # The program gets the environment of the person running the tests, less the tests' own
    # variables, plus OpenAL's output.
    (cd "$cwd" && exec env -u E2E_SCALE -u KELVARIN_NO_DISPLAY_MARK ALSOFT_CONF="$conf" \
        ALSOFT_DRIVERS="$drivers" "$E2E_PROGRAM" >"$GAME_OUT" 2>"$GAME_ERR") &
    GAME_PID=$!
    e2e_log "started the program (pid $GAME_PID) in $cwd"
    WIN=""
    e2e_wait 30 "the window \"$E2E_TITLE\"" game_find_window
    e2e_log "window $WIN appeared"
    xdotool windowmove --sync "$WIN" 0 0 >/dev/null 2>&1 || xdotool windowmove "$WIN" 0 0
    game_focus
}

game_running() { [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; }

# Finds the program's window (a new one after every change of the display mode) into WIN.
game_find_window() {
    game_running || e2e_fail "the program ended unexpectedly (status $(game_status_now))"
    local found
    found="$(xdotool search --name "^$E2E_TITLE\$" 2>/dev/null | tail -n 1)"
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

game_focus() {
    game_has_focus && return 0
    xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || xdotool windowfocus --sync "$WIN" >/dev/null 2>&1
    e2e_wait 5 "the window to take the keyboard focus" game_has_focus_or_refocus
}

game_has_focus_or_refocus() {
    game_has_focus && return 0
    xdotool windowfocus "$WIN" >/dev/null 2>&1
    return 1
}

# key <key>...: presses and releases each key in turn, as a person tapping it; KEY_AT holds the
# time of the press on the sound capture's clock.
key() {
    game_focus
    local k
    for k in "$@"; do
        KEY_AT="$(key_clock)"
        xdotool keydown "$k" && sleep 0.05 && xdotool keyup "$k"
        e2e_log "key $k$(sound_clock_note)"
        sleep 0.1
    done
}

# key_times <key> <n>: taps a key n times in quick succession.
key_times() {
    game_focus
    local k="$1" n="$2" args=() i
    for i in $(seq 1 "$n"); do args+=("$k"); done
    KEY_AT="$(key_clock)"
    xdotool key --delay 60 "${args[@]}"
    e2e_log "key $k x$n$(sound_clock_note)"
    sleep 0.1
}

# The sound clock at a key press. Before anything has played the audio device is not open yet:
# the first sound opens it, so a sound that the key brings about starts the capture at 0.
key_clock() {
    local now
    now="$(wav_pos)"
    case "$now" in -*) echo 0 ;; *) echo "$now" ;; esac
}

sound_clock_note() { echo " (sound clock $KEY_AT s)"; }

keydown() {
    game_focus
    KEY_AT="$(key_clock)"
    xdotool keydown "$@"
    e2e_log "holding $*$(sound_clock_note)"
}

keyup() {
    xdotool keyup "$@"
    e2e_log "released $*"
}

# game_wait_exit <timeout>: waits for the program to end; GAME_STATUS holds its exit status.
game_wait_exit() {
    local timeout="$1"
    if ! e2e_wait_pid_gone "$GAME_PID" "$timeout"; then
        e2e_fail "the program was still running ${timeout} s later"
    fi
    wait "$GAME_PID" 2>/dev/null
    GAME_STATUS=$?
    e2e_log "the program ended with status $GAME_STATUS"
    GAME_PID=""
}

# expect_exit_0 <timeout> <what>: the program ends with status 0.
expect_exit_0() {
    game_wait_exit "$1"
    [ "$GAME_STATUS" = 0 ] || e2e_fail "$2: the program exited with status $GAME_STATUS, expected 0"
}

# window_geometry: "width height x y" of the program's window on the screen.
window_geometry() {
    xwininfo -id "$WIN" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h, x, y }'
}

# Top border (title bar) the window manager gives the window, 0 when it has none.
window_title_bar() {
    xprop -id "$WIN" _NET_FRAME_EXTENTS | sed -n 's/.* = [0-9]*, [0-9]*, \([0-9]*\), [0-9]*$/\1/p'
}

# Asks the window manager to close the window, as the title bar's close button does.
game_close_request() {
    e2e_log "close request to window $WIN"
    wmctrl -i -c "$WIN"
}

# --- Pictures ------------------------------------------------------------------------------------

# shot <label>: screenshot of the window's contents into SHOT (binary PPM).
shot() {
    E2E_SHOT_COUNT=$((E2E_SHOT_COUNT + 1))
    SHOT="$E2E_WORK/shots/$(printf '%03d' "$E2E_SHOT_COUNT")-$1.ppm"
    timeout 30 import -window "$WIN" -depth 8 "ppm:$SHOT" 2>>"$E2E_WORK/import.log" ||
        e2e_fail "could not take a screenshot of window $WIN"
}

# Pixels of a colour in a rectangle (x0 y0 x1 y1, end exclusive) of the last shot.
count() { "$PYTHON" "$E2E_PY" count "$SHOT" "$@"; }
bbox() { "$PYTHON" "$E2E_PY" bbox "$SHOT" "$@"; }
pixel() { "$PYTHON" "$E2E_PY" pixel "$SHOT" "$@"; }
# number x0 y0 x1 y1 R,G,B size: the number written there in the game's main font.
number() {
    "$PYTHON" "$E2E_PY" number "$SHOT" "$1" "$2" "$3" "$4" "$5" "$E2E_BUILD/Resources/Fonts/Reactor-Sans.ttf" "$6"
}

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
    e2e_wait "$timeout" "$what" shot_and_check "$label" "$@"
    e2e_log "seen: $what"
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
# before that).
# The header is read once per capture; after it the clock is the file's size.
wav_pos() {
    if [ "${WAV_FORMAT_OF:-}" != "$WAV" ]; then
        local format
        format="$("$PYTHON" "$E2E_PY" wav-format "$WAV")" || { echo -1; return; }
        read -r WAV_DATA_OFFSET WAV_BYTE_RATE <<<"$format"
        WAV_FORMAT_OF="$WAV"
    fi
    local size
    size="$(stat -c %s "$WAV" 2>/dev/null)" || { echo -1; return; }
    awk -v s="$size" -v o="$WAV_DATA_OFFSET" -v r="$WAV_BYTE_RATE" 'BEGIN { printf "%.3f", (s - o) / r }'
}

# wav_level <start> <end>: "peak rms" of the capture between two times of its clock.
wav_level() { "$PYTHON" "$E2E_PY" wav-level "$WAV" "$1" "$2"; }

wav_peak() { wav_level "$1" "$2" | cut -d' ' -f1; }

# Waits until the capture has passed a time on its clock.
wav_reach() {
    local target="$1"
    e2e_wait 10 "the sound capture to reach ${target} s" wav_past "$target"
}

wav_past() { awk -v p="$(wav_pos)" -v t="$1" 'BEGIN { exit !(p >= t) }'; }

# Anything at or below this peak counts as silence (float samples of a mixer with nothing to
# play are exactly 0); the game's sounds at the starting volume peak far above it.
SILENCE=0.001
LOUD=0.02

# expect_sound <start> <end> <what>: the capture is loud somewhere in that window.
expect_sound() {
    wav_reach "$2"
    local peak
    peak="$(wav_peak "$1" "$2")"
    e2e_log "sound $1..$2 s: peak $peak ($3)"
    awk -v p="$peak" -v l="$LOUD" 'BEGIN { exit !(p >= l) }' ||
        e2e_fail "no sound between $1 and $2 s on the capture's clock (peak $peak): expected $3"
}

# expect_silence <start> <end> <what>
expect_silence() {
    wav_reach "$2"
    local peak
    peak="$(wav_peak "$1" "$2")"
    e2e_log "sound $1..$2 s: peak $peak ($3)"
    awk -v p="$peak" -v s="$SILENCE" 'BEGIN { exit !(p <= s) }' ||
        e2e_fail "sound between $1 and $2 s on the capture's clock (peak $peak): expected $3"
}

# Waits until nothing has played for the last quarter second (or nothing has played at all).
wait_quiet() {
    e2e_wait "${1:-10}" "the sound to die away" recent_silence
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

# counts "<x0 y0 x1 y1 R,G,B [tol]>"...: several pixel counts of the last shot, one per line.
counts() { "$PYTHON" "$E2E_PY" counts "$SHOT" "$@"; }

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

# The three credits lines of the intro are all on screen.
all_credits() {
    menu_is intro - || return 1
    read -r one two three <<<"$(counts "300 160 980 230 $C_WHITE" "300 340 980 410 $C_CREDIT_RED" \
        "300 520 980 590 $C_WHITE" | xargs)"
    [ "$one" -ge 2000 ] && [ "$two" -ge 2000 ] && [ "$three" -ge 2000 ]
}
