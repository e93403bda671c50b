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
# CTest held gigabytes of its output: a hung test is ended after two minutes and run again, and
# no more than 1 MB of a failure's output is kept.
(cd "$game" && ctest --output-on-failure --timeout 120 --repeat after-timeout:2 \
    --test-output-size-failed 1048576 -E "$exclude") || status=$?
WINEPREFIX="$prefix" wineserver -k || true
exit "$status"
