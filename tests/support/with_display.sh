#!/usr/bin/env bash
# Runs one test script on a virtual X server of its own (1920 x 1080, 24-bit), whatever display
# the caller has. xvfb-run -a picks a free display number. If the test cannot use the display
# (another server took the same number at the same moment, or its authority file went missing),
# it touches the file named by KELVARIN_NO_DISPLAY_MARK and runs again on another display, up to
# three times; so does a test whose program's leak check itself crashed (tests/support/rig.sh).
# Usage: with_display.sh <folder for temporary files> <test script> [arguments...]
parent="$1"
shift
# Temporary files (xvfb-run's authority file, the test's pictures) stay inside the given folder,
# out of reach of anything that tidies up /tmp.
scratch="$(cd "$parent" && pwd)/test-tmp/$(basename "$1" .sh).$$"
mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
export KELVARIN_NO_DISPLAY_MARK="$scratch/no-display"
for attempt in 1 2 3; do
    rm -f "$KELVARIN_NO_DISPLAY_MARK"
    # -noreset: no server reset when the last client leaves, which a client connecting at that
    # moment would see as a display that cannot be opened.
    xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" "$@"
    status=$?
    [ -e "$KELVARIN_NO_DISPLAY_MARK" ] || exit "$status"
    echo "the test could not be judged on this run (attempt $attempt of 3): it runs again"
    sleep "$attempt"
done
echo "FAIL: no run of the test could be judged in three attempts"
exit 1
