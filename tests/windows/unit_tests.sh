#!/usr/bin/env bash
# Runs the Windows build's unit test programs under Wine through CTest, on the display it is
# given (tests/windows/run.sh gives it a virtual one).
# Usage: unit_tests.sh <Wine prefix> <Windows build folder> <regular expression of tests to leave out>
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
prefix="$1"
game="$2"
exclude="$3"

# CTest starts a Wine process for every test. A Wine server kept running, with Wine's own
# services started beforehand, spares each test their start; started by the first test instead,
# they would also hold its output pipe open, and CTest would wait for them to end (seconds per
# test). They are ended with the tests.
WINEPREFIX="$prefix" wineserver -p
"$here/wine.sh" "$prefix" wineboot </dev/null >/dev/null 2>&1
status=0
# A Wine process has once been seen to hang in a test that passes in two seconds, writing until
# CTest held gigabytes of its output: a hung test is ended after two minutes, and no more than
# 1 MB of a failure's output is kept.
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
(cd "$game" && ctest --output-on-failure --timeout 120 --test-output-size-failed 1048576 \
    -E "$exclude") 2>&1 | tee "$log" || status=$?
# What did not pass, a line each: "silent", "hung" or "failed", then the test's name.
mapfile -t failures < <(awk -f "$here/failures.awk" "$log")

# A test's name as a pattern of its own: a parameterised test's name goes on after a space.
name_pattern() {
    printf '^%s( .*)?$' "$(printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g')"
}

# A test that failed printing nothing at all never reached GoogleTest, which writes and flushes
# its first line before any test runs: its Wine process ended while starting (seen in 0.02 s, on
# tests that pass on every other run). Such a test runs once more, and the stage fails if it
# fails again; a failure with any output is a test's own and is never run again. A hang is a
# failure even if the test would pass on a second try, as it may be a deadlock: it is run once
# more only to show what it prints when it does not hang. CTest's own failure stands unless the
# silent failures were all its failures and all pass when run again.
others=0
hung=()
for failure in "${failures[@]}"; do
    read -r kind test <<<"$failure"
    case "$kind" in
    silent)
        if (cd "$game" && ctest --output-on-failure --timeout 120 \
            --test-output-size-failed 1048576 --no-tests=error -R "$(name_pattern "$test")" \
            -E "$exclude"); then
            echo "windows: $test ended under Wine before printing anything; it passed when run again"
        else
            echo "FAIL: $test ended under Wine before printing anything, and failed when run again"
            others=$((others + 1))
        fi
        ;;
    hung)
        hung+=("$test")
        echo "windows: $test hung under Wine; its output when run again:"
        (cd "$game" && ctest --verbose --timeout 120 --test-output-size-passed 1048576 \
            --test-output-size-failed 1048576 -R "$(name_pattern "$test")") || true
        ;;
    *) others=$((others + 1)) ;;
    esac
done
if [ "$status" -ne 0 ] && [ "${#failures[@]}" -gt 0 ] && [ "$others" -eq 0 ]; then
    status=0
fi
if [ ${#hung[@]} -gt 0 ]; then
    status=1
    echo "FAIL: hung under Wine (the stage fails even if a second run passes): ${hung[*]}"
fi
WINEPREFIX="$prefix" wineserver -k || true
exit "$status"
