#!/usr/bin/env bash
# Installs what is missing, builds Kelvarin twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs the whole test suite of each headless; then builds the
# Windows release and tests it under Wine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
"$root/scripts/deps.sh"

# No display and no sound card needed: a virtual X server and OpenAL's null output.
export ALSOFT_DRIVERS=null
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:exitcode=23"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_suite() {
    local dir="$1"
    shift
    cmake -S "$root" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    # -noreset: the server would otherwise reset whenever its last client leaves, between two
    # tests, and a test that connects during that reset fails to open the display.
    (cd "$dir" && xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest --output-on-failure --timeout 600)
}

echo "== Build and test =="
run_suite "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARIN_WERROR=ON
echo "== Build and test with sanitizers =="
run_suite "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DKELVARIN_SANITIZE=ON
echo "== Build the Windows release and test it under Wine =="
"$root/tests/windows/run.sh"
