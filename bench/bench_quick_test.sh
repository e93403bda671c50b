#!/usr/bin/env bash
# Runs the benchmark briefly and checks the line it ends with. Runs on a display of its own
# through with_display.sh.
# Usage: bench_quick_test.sh <path to kelvarin_bench> <working directory>
set -u
bench="$1"
workdir="$2"

source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/x_session.sh"
x_need_display

out="$(mktemp)"
trap 'rm -f "$out"' EXIT
cd "$workdir" || exit 1
LP_NUM_THREADS=2 "$bench" --quick >"$out"
status=$?
cat "$out"
if [ "$status" -ne 0 ]; then
    echo "FAIL: kelvarin_bench exited with $status"
    exit 1
fi
number='[0-9]+(\.[0-9]+)?'
pattern="^bench: step_busy_us=$number step_stress_us=$number frame_busy_ratio=$number"
pattern="$pattern frame_stress_ratio=$number rss_mb=$number\$"
last="$(tail -n 1 "$out")"
if ! grep -Eq "$pattern" <<<"$last"; then
    echo "FAIL: the last line is not the bench line: $last"
    exit 1
fi
echo "PASS: $last"
