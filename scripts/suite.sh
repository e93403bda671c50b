#!/usr/bin/env bash
# Builds Kelvarin in one of the test command's configurations and runs its whole suite headless,
# under Xvfb and OpenAL's null output: "plain" (RelWithDebInfo, in build/) or "sanitize"
# (AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/). scripts/test.sh runs
# both here; tests/debian13/run.sh runs the plain one inside a Debian 13 root.
# Usage: suite.sh plain|sanitize; KELVARIN_JOBS (nproc) compilers at once
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

case "${1:-}" in
plain)
    dir="$root/build"
    # Warnings are errors where the compiler is the one the code is written against (Debian 12's);
    # the Debian 13 stage sets KELVARIN_WERROR=OFF, where a newer compiler's new warnings are
    # reported but do not stop the build.
    config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARIN_WERROR="${KELVARIN_WERROR:-ON}")
    ;;
sanitize)
    dir="$root/build-sanitize"
    config=(-DCMAKE_BUILD_TYPE=Debug -DKELVARIN_SANITIZE=ON)
    ;;
*)
    echo "usage: $0 plain|sanitize" >&2
    exit 2
    ;;
esac

# No display and no sound card needed: a virtual X server and OpenAL's null output.
export ALSOFT_DRIVERS=null
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:exitcode=23"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

started=$SECONDS
cmake -S "$root" -B "$dir" "${config[@]}" >/dev/null
cmake --build "$dir" -j"${KELVARIN_JOBS:-$(nproc)}"
built=$SECONDS
# The tests' temporary folder is the run's own, apart from whatever else the machine runs: every
# test writes its files into a folder of its own there (the scripts on a display of their own
# into test-tmp, beside it) and removes it, so once ctest has returned both must be empty. A file
# left there is a test's that forgot it.
tmp="$dir/suite-tmp"
scripts_tmp="$dir/test-tmp"
rm -rf "$tmp" "$scripts_tmp"
mkdir -p "$tmp"
status=0
# -noreset: the server would otherwise reset whenever its last client leaves, between two
# tests, and a test that connects during that reset fails to open the display.
(cd "$dir" && TMPDIR="$tmp" xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
    ctest --output-on-failure --timeout 600) || status=$?
left="$(find "$tmp" "$scripts_tmp" -mindepth 1 -maxdepth 1 2>/dev/null | sort)"
if [ -n "$left" ]; then
    echo "FAIL: the tests left $(wc -l <<<"$left") files in their temporary folders:"
    head -n 20 <<<"$left"
    [ "$status" != 0 ] || status=1
fi
echo "suite $1: built in $((built - started)) s, tested in $((SECONDS - built)) s"
exit "$status"
