#!/usr/bin/env bash
# Runs the benchmark briefly and checks the line it ends with. Runs on a display of its own
# through with_display.sh; the benchmark opens its own window, with no window manager needed.
# Usage: bench_quick_test.sh <path to kelvarin_bench> <working directory>
bench="$1"
workdir="$2"
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/rig.sh"
rig_init bench_quick "$workdir" --no-window-manager

# Kept among the artifacts if the test fails.
out="$RIG_WORK/bench-stdout.txt"
cd "$workdir" || rig_fail "no folder $workdir"
LP_NUM_THREADS=2 "$bench" --quick >"$out"
status=$?
cat "$out"
[ "$status" -eq 0 ] || rig_fail "kelvarin_bench exited with $status"
number='[0-9]+(\.[0-9]+)?'
pattern="^bench: step_busy_us=$number step_stress_us=$number frame_busy_ratio=$number"
pattern="$pattern frame_stress_ratio=$number rss_mb=$number\$"
last="$(tail -n 1 "$out")"
grep -Eq "$pattern" <<<"$last" || rig_fail "the last line is not the bench line: $last"
rig_pass "$last"
