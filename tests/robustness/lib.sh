# Shared rig of the robustness tests: each script runs the built program on its own virtual X
# server with a window manager, drives it with real keystrokes (XTest, through xdotool) and
# checks how it ends. Every wait is bounded and every process started here is ended by its id.
#
# A script runs under tests/support/with_display.sh, sources this file, calls
# r_init <test name> "$@" first and ends with r_pass. A display it cannot use is reported to the
# wrapper, which runs the script again on another one.

set -u

R_TITLE="Quarnet - Kelvarin"
# The system interpreter: a version manager's shim can take seconds to start on a busy machine.
R_PY=/usr/bin/python3
[ -x "$R_PY" ] || R_PY=python3
R_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$R_DIR/../support/x_session.sh"
# Pictures and sound are measured by the end-to-end suite's tool.
R_E2E_PY="$R_DIR/../e2e/e2e.py"

# The sanitizer build's settings, as scripts/test.sh sets them, unless the caller chose others.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1:exitcode=23}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$R_DIR/../lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

r_now() { date +%s.%N; }
r_elapsed() { awk -v a="$R_T0" -v b="$(r_now)" 'BEGIN { printf "%.1f", b - a }'; }
r_log() { echo "[$(r_elapsed)] $*"; }

# r_init <test name> <script arguments...>
r_init() {
    R_NAME="$1"
    shift
    R_T0="$(r_now)"
    R_PASSED=0
    R_RUN=0
    GAME_PID=""
    X_WM_PID=""
    WIN=""
    R_WORK="$(mktemp -d "${TMPDIR:-/tmp}/kelvarin-robust-$R_NAME.XXXXXX")"
    trap r_cleanup EXIT
    trap 'r_fail "interrupted"' INT TERM
    local tool
    for tool in openbox wmctrl xdotool xwininfo xprop import; do
        command -v "$tool" >/dev/null || r_fail "$tool is missing (scripts/deps.sh installs it)"
    done
    x_start_window_manager "$R_WORK/openbox.log"
}

r_cleanup() {
    local status=$?
    trap - EXIT INT TERM
    r_stop_pid "$GAME_PID"
    r_stop_pid "$X_WM_PID"
    if [ "$R_PASSED" != 1 ] || [ "$status" != 0 ]; then
        [ "$status" = 0 ] && status=1
    fi
    rm -rf "$R_WORK"
    exit "$status"
}

# Ends one process this test started: politely, then for good.
r_stop_pid() {
    local pid="$1"
    [ -n "$pid" ] || return 0
    kill -0 "$pid" 2>/dev/null || return 0
    kill "$pid" 2>/dev/null
    r_wait_pid_gone "$pid" 3 || kill -KILL "$pid" 2>/dev/null
}

r_fail() {
    echo "FAIL ($R_NAME, at $(r_elapsed) s): $*"
    local f
    for f in "${GAME_OUT:-}" "${GAME_ERR:-}"; do
        if [ -n "$f" ] && [ -s "$f" ]; then
            echo "--- $(basename "$f") (last lines) ---"
            tail -n 30 "$f"
        fi
    done
    exit 1
}

r_pass() {
    R_PASSED=1
    echo "PASS: $R_NAME in $(r_elapsed) s${1:+: $1}"
    exit 0
}

# r_wait <timeout seconds> <what> <command...>: retries the command every 0.1 s until it succeeds.
r_wait() {
    local timeout="$1" what="$2"
    shift 2
    local deadline
    deadline="$(awk -v t="$(r_now)" -v d="$timeout" 'BEGIN { printf "%.3f", t + d }')"
    until "$@" >/dev/null 2>&1; do
        if awk -v t="$(r_now)" -v d="$deadline" 'BEGIN { exit !(t > d) }'; then
            r_fail "timed out after ${timeout} s waiting for $what"
        fi
        sleep 0.1
    done
}

r_wait_pid_gone() {
    local pid="$1" timeout="$2" i
    for i in $(seq 1 $((timeout * 10))); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    ! kill -0 "$pid" 2>/dev/null
}

# r_start <program> <working directory> [VAR=value...]: starts the program with its output in
# the work folder (GAME_OUT, GAME_ERR) and waits for its window (WIN), which gets the focus.
r_start() {
    local program="$1" cwd="$2"
    shift 2
    R_RUN=$((R_RUN + 1))
    GAME_OUT="$R_WORK/run$R_RUN.out"
    GAME_ERR="$R_WORK/run$R_RUN.err"
    (cd "$cwd" && exec env ALSOFT_DRIVERS=null "$@" "$program") >"$GAME_OUT" 2>"$GAME_ERR" &
    GAME_PID=$!
    r_wait 60 "the game's window" r_find_window
    # Wholly on the screen, so a screenshot of it is whole.
    timeout 5 xdotool windowmove --sync "$WIN" 0 0 >/dev/null 2>&1 || xdotool windowmove "$WIN" 0 0
    r_focus
}

r_find_window() {
    WIN="$(xdotool search --name "^$R_TITLE\$" 2>/dev/null | tail -n 1)"
    [ -n "$WIN" ]
}

# Gives the game's current window the keyboard; XTest keystrokes go to the focused window.
r_focus() {
    r_find_window || return 1
    timeout 5 xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 ||
        xdotool windowfocus "$WIN" >/dev/null 2>&1
    return 0
}

# The size of the game's window as "<width>x<height>".
r_window_size() {
    r_find_window || return 1
    xwininfo -id "$WIN" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

r_key() { xdotool key --delay 60 "$@"; }

# r_hold <seconds> <keys...>: holds the keys together, so the ship's polling sees them.
r_hold() {
    local seconds="$1"
    shift
    xdotool keydown "$@"
    sleep "$seconds"
    xdotool keyup "$@"
}

# Waits for the game to end by itself and sets R_STATUS to its exit status.
r_wait_exit() {
    local timeout="$1"
    r_wait_pid_gone "$GAME_PID" "$timeout" || r_fail "the program did not end within ${timeout} s"
    wait "$GAME_PID"
    R_STATUS=$?
    GAME_PID=""
}

# Fails on any report of AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer.
r_check_no_sanitizer_report() {
    local err="$1"
    if grep -Eq 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer' "$err"; then
        r_fail "a sanitizer reported a fault in $(basename "$err")"
    fi
}

# r_check_clean_exit <what>: the program ended with 0 and no sanitizer report.
r_check_clean_exit() {
    [ "$R_STATUS" = 0 ] || r_fail "$1: the program exited with $R_STATUS"
    r_check_no_sanitizer_report "$GAME_ERR"
}

# Resident memory of the running game in kB.
r_rss_kb() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status" 2>/dev/null
}

# r_count_colour <r,g,b>: pixels of exactly that colour in a screenshot of the game's window.
r_count_colour() {
    local shot="$R_WORK/shot.ppm"
    r_find_window || return 1
    import -window "$WIN" -depth 8 "ppm:$shot" 2>/dev/null || return 1
    "$R_PY" "$R_E2E_PY" count "$shot" 0 0 1920 1080 "$1"
}
