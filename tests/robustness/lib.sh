# shellcheck shell=bash
# The robustness suite's part of the rig: the sanitizer build's settings and its checks of how
# the program ended. Starting the program, keys, pictures, waits and the test's life are the
# shared rig's (tests/support/rig.sh).
#
# A script runs under tests/support/with_display.sh, sources this file, calls
# rig_init <test name> <build dir> first and ends with rig_pass.

source "$(dirname "${BASH_SOURCE[0]}")/../support/rig.sh"

# The sanitizer build starts slowly on a loaded machine: its window gets a minute.
# shellcheck disable=SC2034 # read by the rig
RIG_WINDOW_SECONDS=60

# The sanitizer build's settings, as scripts/test.sh sets them, unless the caller chose others.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1:exitcode=23}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$RIG_DIR/../lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Fails on any report of AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer.
check_no_sanitizer_report() {
    local err="$1"
    if grep -Eq 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer' "$err"; then
        rig_fail "a sanitizer reported a fault in $(basename "$err")"
    fi
}

# check_clean_exit <what>: the program ended (game_wait_exit) with 0 and no sanitizer report.
check_clean_exit() {
    [ "$GAME_STATUS" = 0 ] || rig_fail "$1: the program exited with $GAME_STATUS"
    check_no_sanitizer_report "$GAME_ERR"
}

# in_window <r,g,b>: pixels of exactly that colour anywhere in the last shot.
in_window() { count 0 0 1920 1080 "$1"; }
