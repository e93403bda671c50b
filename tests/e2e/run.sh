#!/usr/bin/env bash
# Runs one end-to-end test on a virtual X server of its own (1920 x 1080, 24-bit), whatever
# display the caller has. xvfb-run -a picks a free display number. If the test cannot use the
# display (another server took the same number at the same moment, or its authority file went
# missing), it leaves a mark and runs again on another display, up to three times.
# Usage: run.sh <test script> <build folder> [arguments...]
script="$1"
build="$2"
shift
# Temporary files (xvfb-run's authority file, the test's pictures) stay inside the build folder,
# out of reach of anything that tidies up /tmp.
scratch="$(cd "$build" && pwd)/e2e-tmp/$(basename "$script" .sh).$$"
mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
export E2E_NO_DISPLAY_MARK="$scratch/no-display"
for attempt in 1 2 3; do
    rm -f "$E2E_NO_DISPLAY_MARK"
    xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$script" "$@"
    status=$?
    [ -e "$E2E_NO_DISPLAY_MARK" ] || exit "$status"
    echo "the virtual X server could not be used (attempt $attempt of 3)"
    sleep "$attempt"
done
echo "FAIL: no usable virtual X server after three attempts"
exit 1
