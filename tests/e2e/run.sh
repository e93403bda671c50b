#!/usr/bin/env bash
# Runs one end-to-end test on a virtual X server of its own (1920 x 1080, 24-bit), whatever
# display the caller has. xvfb-run -a picks a free display number; if another server took the
# same number at the same moment, the test reports that it could not use the display (status 75)
# and runs again on another one.
# Usage: run.sh <test script> <build folder>
script="$1"
shift
for attempt in 1 2 3; do
    xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$script" "$@"
    status=$?
    [ "$status" = 75 ] || exit "$status"
    echo "the virtual X server could not be used; starting the test again (attempt $((attempt + 1)))"
    sleep "$attempt"
done
echo "FAIL: no usable virtual X server after three attempts"
exit 1
