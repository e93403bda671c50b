#!/usr/bin/env bash
# Mutation testing of the game's code: how many small faults put into src/ the tests notice.
#
#     scripts/mutants.sh                    every file of src/
#     scripts/mutants.sh src/entities       one folder (or one file) of src/
#     scripts/mutants.sh --marks [part]     only the marks: what each leaves out, and their faults
#
# Not part of scripts/test.sh: a run takes far longer than CI allows; a maintainer runs it.
#
# This script builds: mull 0.26.0 (a mutation tester built on LLVM) from the source kept in
# third_party/mull, against Debian 12's LLVM and clang 15, once, into build-mutants/mull-<key>/
# (the key is a hash of its inputs: the tarball, the recipe below, the LLVM and clang packages'
# versions); then the game and its test programs with clang++-15 and mull's compiler plugin,
# which compiles every mutant of src/ into the programs, each one switched off until the runner
# turns it on (build-mutants/game/). tools/mutants/mutants.py does the rest: it runs each
# program once per mutant it reaches, merges their results into one SQLite report, prints each
# folder's score and writes the report for a browser, with the mutants the marks in src/ leave
# out and those only a time-out killed listed apart:
#
#     build-mutants/report/index.html    (with mutants.json and mutants.sqlite beside it)
#
# How a mutant is marked, and the kinds of reason a mark gives: tools/mutants/README.md.
#
# Options (environment): KELVARIN_MUTANTS_DIR (default build-mutants), KELVARIN_JOBS (nproc, for
# the builds and the runner's workers).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${KELVARIN_JOBS:-$(nproc)}"

# shellcheck source=scripts/lib/messages.sh
source "$root/scripts/lib/messages.sh"
# shellcheck source=scripts/lib/inputs.sh
source "$root/scripts/lib/inputs.sh"

mkdir -p "${KELVARIN_MUTANTS_DIR:-$root/build-mutants}/logs"
out="$(cd "${KELVARIN_MUTANTS_DIR:-$root/build-mutants}" && pwd)"
logs="$out/logs"

# --- What to mutate ----------------------------------------------------------------------

# A folder or a file of src/, named from the working folder or from the repository's root.
command=run
if [ "${1:-}" = "--marks" ]; then
    command=marks
    shift
fi
target="src"
if [ $# -gt 1 ]; then
    fail "usage: scripts/mutants.sh [--marks] [folder or file of src/]"
elif [ $# -eq 1 ]; then
    path="$1"
    [ -e "$path" ] || path="$root/$1"
    [ -e "$path" ] || fail "$1: no such folder or file"
    path="$(realpath "$path")"
    case "$path/" in
    "$root/src/"*) target="${path#"$root/"}" ;;
    *) fail "$1 is not inside src/: only the game's own code is mutated" ;;
    esac
fi

# --- Debian packages ----------------------------------------------------------------------

llvm_packages=(llvm-15-dev libclang-15-dev clang-15)
"$root/scripts/deps.sh" "${llvm_packages[@]}" libsqlite3-dev ninja-build xz-utils
# npm installs the report's viewer; a machine whose Node.js carries its own npm keeps it (Debian's
# npm package conflicts with such a Node.js).
command -v npm >/dev/null || "$root/scripts/deps.sh" npm

# --- mull ---------------------------------------------------------------------------------

mull_version=0.26.0
mull_sha256=424c17516573b20880dc38e2f6cb2925801d52acf38aa77f3e5a11de1d499a3e
mull_tarball="$root/third_party/mull/mull-$mull_version-src.tar.xz"
[ -f "$mull_tarball" ] || fail "mull: $mull_tarball is missing"
echo "$mull_sha256  $mull_tarball" | sha256sum -c --quiet - >/dev/null 2>&1 ||
    fail "mull: $mull_tarball has not the sha256 $mull_sha256"

# The recipe: mull's own for Ubuntu's LLVM packages (infrastructure/generator.py in the tarball),
# Release, built by the clang of the LLVM it links. BUILD_TESTING stays on, as in mull's own
# builds: only then does its vendored GoogleTest stand in for libirm's (an empty folder in the
# tarball); none of its tests is built.
# Only the two programs a run uses are built.
mull_recipe=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_C_COMPILER=clang-15
    -DCMAKE_CXX_COMPILER=clang++-15
    "-DCMAKE_PREFIX_PATH=/usr/lib/llvm-15/cmake/;/usr/lib/cmake/clang-15/"
)
mull_targets=(mull-runner-15 mull-cxx-ir-frontend-15)

mull_inputs="$(
    echo "source mull $mull_version $(basename "$mull_tarball")=$mull_sha256"
    echo "recipe mull ${mull_recipe[*]} targets ${mull_targets[*]}"
    inputs_of_packages "${llvm_packages[@]}" libsqlite3-dev cmake ninja-build
)"
mull_key="$(echo "$mull_inputs" | sha256sum | cut -c1-16)"
mull_dir="$out/mull-$mull_key"
mull_bin="$mull_dir/build"
runner="$mull_bin/tools/mull-runner/mull-runner-15"
plugin="$mull_bin/tools/mull-ir-frontend/mull-ir-frontend-15"

if [ ! -f "$mull_dir/.built" ]; then
    say "building mull $mull_version against LLVM 15 in $mull_dir (log: $logs/mull.log)"
    started=$SECONDS
    rm -rf "$mull_dir"
    mkdir -p "$mull_dir"
    echo "$mull_inputs" >"$mull_dir/INPUTS"
    tar -xJf "$mull_tarball" -C "$mull_dir"
    # mull's CMake stamps its version with `git log` in its source folder; unpacked inside this
    # repository, that would name the game's commit. GIT_DIR points git at nothing instead.
    if ! (
        export GIT_DIR="$mull_dir/no-git"
        nice -n 19 cmake -S "$mull_dir/mull" -B "$mull_bin" "${mull_recipe[@]}" &&
            nice -n 19 cmake --build "$mull_bin" -j"$jobs" --target "${mull_targets[@]}"
    ) >"$logs/mull.log" 2>&1; then
        fail "building mull failed; see $logs/mull.log"
    fi
    for program in "$runner" "$plugin"; do
        [ -f "$program" ] || fail "building mull made no $program; see $logs/mull.log"
    done
    touch "$mull_dir/.built"
    say "built mull in $((SECONDS - started)) s"
fi

# --- The game, with every mutant of src/ compiled in --------------------------------------

# mull's compiler plugin reads its settings from the file MULL_CONFIG names (lib/Config/
# ConfigurationParser.cpp). The build puts in the mutants of all of src/, whatever the run asks
# for, so that narrowing a run needs no new build: the runner skips the others.
game="$out/game"
mkdir -p "$game"
# settings_for <folder or file of the repository>: mull's settings that take in the mutants of that
# folder or file alone (its includePaths are regular expressions of the full path).
settings_for() {
    local regex
    regex="^$(printf '%s' "$root/$1" | sed 's/[][\.*^$+?(){}|]/\\&/g')"
    if [ -d "$root/$1" ]; then
        regex="$regex/"
    else
        regex="$regex\$"
    fi
    printf "includePaths:\n  - '%s'\n" "$regex"
}
{
    printf 'mutators:\n  - cxx_all\n'
    settings_for src
} >"$game/mull.yml"

say "building the game and its tests with mull's plugin in $game (log: $logs/game.log)"
started=$SECONDS
# -g and -grecord-command-line: mull finds a mutant's source by the debugging information and
# parses that source again with the recorded command line, to drop mutations of code the source
# does not show (its junk detection, lib/Driver.cpp). The paths must stay whole:
# KELVARIN_PREFIX_MAP=OFF. -fprofile-instr-generate and -fcoverage-mapping: a program that carries
# LLVM's coverage mapping (an llvm_covmap section) is run once by the runner with every mutant
# off, to learn which code it reaches (tools/mull-runner/mull-runner.cpp); the mutants in code it
# never reaches are not run with it at all, which is most of them for most programs. The plugin
# mutates at the start of the pass pipeline (tools/mull-ir-frontend), before -O2's passes, so the
# programs are optimised as the normal build's are; each function that holds mutants still asks
# getenv for them on every call. -D_GLIBCXX_ASSERTIONS: a mutant that makes a loop read one
# element past a list's end (`<` made `<=`) reads whatever the list's block holds there, so
# whether a test notices depends on what lay in memory; libstdc++'s checks end the program at
# that index instead, every time.
# The "mutants" preset (CMakePresets.json) holds these flags, with the plugin's path from
# KELVARIN_MULL_PLUGIN.
if ! (
    KELVARIN_MULL_PLUGIN="$plugin" nice -n 19 cmake -S "$root" -B "$game" --preset mutants &&
        MULL_CONFIG="$game/mull.yml" nice -n 19 cmake --build "$game" -j"$jobs"
) >"$logs/game.log" 2>&1; then
    grep -E "error|Error" "$logs/game.log" | head -n 20 >&2 || true
    fail "building the game with mull's plugin failed; see $logs/game.log"
fi
say "built the game in $((SECONDS - started)) s"

# --- What only the run needs ---------------------------------------------------------------

if [ "$command" = marks ]; then
    exec python3 "$root/tools/mutants/mutants.py" marks --root "$root" --out "$out" \
        --target "$target" --jobs "$jobs"
fi

# Killed once is enough: every program runs with tools/mutants/skip_killed.c preloaded, which
# ends a run at its start when the mutant turned on is in the list of those an earlier program
# killed. And every run has an X server of its own (tools/mutants/own_display.c, preloaded too),
# so the runner's workers running a program side by side never see each other's keys, keyboard
# mapping and focus.
for preload in skip_killed own_display; do
    clang-15 -std=c11 -O2 -shared -fPIC -Wall -Wextra -Wpedantic -Werror \
        -o "$out/$preload.so" "$root/tools/mutants/$preload.c" >"$logs/$preload.log" 2>&1 ||
        fail "building tools/mutants/$preload.c failed; see $logs/$preload.log"
done

# The report's viewer, from npm, kept beside the report: the page works offline and from a
# file:// address.
viewer_version=3.9.0
viewer="$out/viewer-$viewer_version"
viewer_js="$viewer/node_modules/mutation-testing-elements/dist/mutation-test-elements.js"
if [ ! -f "$viewer_js" ]; then
    mkdir -p "$viewer"
    npm install --prefix "$viewer" --no-save --no-audit --no-fund \
        "mutation-testing-elements@$viewer_version" >"$logs/viewer.log" 2>&1 ||
        fail "installing the report's viewer with npm failed; see $logs/viewer.log"
fi

# The tests open windows and play sounds: a virtual X server (mutants.py starts one for each
# program) and OpenAL's null output. A GoogleTest program stops at its first failing test
# (GoogleTest reads GTEST_FAIL_FAST, googletest/src/gtest.cc, and the runner hands its own
# environment on to every run, as reproc's default, lib/Runner.cpp): a killed mutant costs the
# tests up to its first failure, not the whole program. The simulation does not read it.
export ALSOFT_DRIVERS=null GTEST_FAIL_FAST=1
exec python3 "$root/tools/mutants/mutants.py" run --root "$root" --out "$out" --target "$target" \
    --jobs "$jobs" --runner "$runner" --skipper "$out/skip_killed.so" \
    --own-display "$out/own_display.so" --viewer "$viewer_js"
