#!/usr/bin/env bash
# Installs what is missing, checks the shell scripts with shellcheck and the C++ files' format,
# builds Kelvarin twice (plain, and with AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs the whole test suite of each headless, which must leave its temporary folder empty; fuzzes
# the sound file checks for a minute; then the plain build and its suite again in a Debian 13 root; then
# builds the Windows release and tests it under Wine; last makes a release, makes it again
# elsewhere to compare the two, and plays its portable Linux build in bare Debian 12 and Debian 13
# systems.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"

# First, as it builds nothing: a script or a C++ file that reads wrong shows in seconds. Here and
# not in suite.sh, which the Debian 13 stage runs too, whose newer clang-format formats otherwise.
echo "== Shell scripts and C++ formatting =="
"$root/scripts/lint.sh"
echo "== Build and test =="
"$root/scripts/suite.sh" plain
echo "== Build and test with sanitizers =="
"$root/scripts/suite.sh" sanitize
echo "== Fuzz the sound file checks for a minute =="
"$root/tests/fuzz/run.sh" 60
# Before the Windows stage: it tests the same Linux build as the two above on the next Debian,
# and it is the shorter of the two, so a fault there shows sooner.
echo "== Build and test on Debian 13 =="
"$root/tests/debian13/run.sh"
echo "== Build the Windows release and test it under Wine =="
"$root/tests/windows/run.sh"
# Last: it reuses the libraries the Windows stage built.
echo "== Make a release, make it again elsewhere, and play its portable build =="
started=$SECONDS
"$root/scripts/release.sh"
"$root/tests/release/run.sh"
version="$("$root/scripts/version.sh")"
"$root/tests/portable/run.sh" "$root/dist/kelvarin-$version-linux-x86_64.tar.gz"
echo "release: stage passed in $((SECONDS - started)) s"
