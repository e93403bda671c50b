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
(cd "$game" && ctest --output-on-failure --timeout 600 -E "$exclude") || status=$?
WINEPREFIX="$prefix" wineserver -k || true
exit "$status"
