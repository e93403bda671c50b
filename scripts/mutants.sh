#!/usr/bin/env bash
# Mutation testing of the game's code: how many small faults put into src/ the tests notice.
#
#     scripts/mutants.sh                 every file of src/
#     scripts/mutants.sh src/entities    one folder (or one file) of src/
#
# Not part of scripts/test.sh: a run takes far longer than CI allows; a maintainer runs it.
#
# It builds mull 0.26.0 (a mutation tester built on LLVM) from the source kept in
# third_party/mull, against Debian 12's LLVM and clang 15, once, into build-mutants/mull-<key>/;
# the key is a hash of its inputs (the tarball, this script's recipe for it, the LLVM and clang
# packages' versions), so later runs reuse it. Then it builds the game and its test programs with
# clang++-15 and mull's compiler plugin, which compiles every mutant of src/ into the programs,
# each one switched off until the runner turns it on, and with LLVM's coverage instrumentation
# (build-mutants/game/). mull-runner-15 runs each GoogleTest program and a short simulation once
# per mutant that program reaches, and all their results go into one SQLite report; a mutant is
# killed when any program fails with it. Last it prints the score of each folder of src/ and
# writes the report for a browser:
#
#     build-mutants/report/index.html    (with mutants.json and mutants.sqlite beside it)
#
# Where the time goes (it prints, for each program, its seconds and its mutants): building mull
# once (about 7 to 12 minutes on two busy cores), the game (a few minutes), then the programs'
# runs. These keep those few: a program runs only the mutants its own coverage shows it reaches;
# each folder's own test program runs that folder's mutants first, and then every program the
# rest, quickest first; a GoogleTest program stops at its first failing test (GTEST_FAIL_FAST);
# and a mutant an earlier program killed, or that a program ran already, is not run again
# (tools/mutants/skip_killed.c). Each run has an X server of its own (tools/mutants/
# own_display.c), so the runs side by side never meet. What is left is mostly the survivors, each
# of which every program that reaches it runs whole, and the slow programs among them
# (tests_menu, the simulation: the game drawn in software).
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
target="src"
if [ $# -gt 1 ]; then
    fail "usage: scripts/mutants.sh [folder or file of src/]"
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
"$root/scripts/deps.sh" "${llvm_packages[@]}" libsqlite3-dev ninja-build sqlite3 xz-utils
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
# Only the three programs a run uses are built.
mull_recipe=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_C_COMPILER=clang-15
    -DCMAKE_CXX_COMPILER=clang++-15
    "-DCMAKE_PREFIX_PATH=/usr/lib/llvm-15/cmake/;/usr/lib/cmake/clang-15/"
)
mull_targets=(mull-runner-15 mull-reporter-15 mull-cxx-ir-frontend-15)

mull_inputs="$(
    echo "source mull $mull_version $(basename "$mull_tarball")=$mull_sha256"
    echo "recipe mull ${mull_recipe[*]} targets ${mull_targets[*]}"
    inputs_of_packages "${llvm_packages[@]}" libsqlite3-dev cmake ninja-build
)"
mull_key="$(echo "$mull_inputs" | sha256sum | cut -c1-16)"
mull_dir="$out/mull-$mull_key"
mull_bin="$mull_dir/build"
runner="$mull_bin/tools/mull-runner/mull-runner-15"
reporter="$mull_bin/tools/mull-reporter/mull-reporter-15"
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
    for program in "$runner" "$reporter" "$plugin"; do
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
# getenv for them on every call.
game_flags="-fpass-plugin=$plugin -g -grecord-command-line"
game_flags="$game_flags -fprofile-instr-generate -fcoverage-mapping"
# -D_GLIBCXX_ASSERTIONS: a mutant that makes a loop read one element past a list's end (`<` made
# `<=`) reads whatever the list's block holds there, so whether a test notices depends on what
# lay in memory; libstdc++'s checks end the program at that index instead, every time.
game_flags="$game_flags -D_GLIBCXX_ASSERTIONS"
if ! (
    nice -n 19 cmake -S "$root" -B "$game" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++-15 \
        -DCMAKE_CXX_FLAGS="$game_flags" \
        -DKELVARIN_PREFIX_MAP=OFF \
        -DKELVARIN_WERROR=OFF &&
        MULL_CONFIG="$game/mull.yml" nice -n 19 cmake --build "$game" -j"$jobs"
) >"$logs/game.log" 2>&1; then
    grep -E "error|Error" "$logs/game.log" | head -n 20 >&2 || true
    fail "building the game with mull's plugin failed; see $logs/game.log"
fi
say "built the game in $((SECONDS - started)) s"

# --- The mutants, run -----------------------------------------------------------------------

# Every GoogleTest program, then a short seeded simulation: four games of 6000 frames.
programs=()
for program in "$game"/tests/tests_*; do
    if [ -f "$program" ] && [ -x "$program" ]; then
        programs+=("$program")
    fi
done
[ ${#programs[@]} -gt 0 ] || fail "the build made no test program in $game/tests"
sim="$game/tests/sim/kelvarin_sim"
sim_args=(--seeds 1-4 --frames 6000)
[ -x "$sim" ] || fail "the build made no simulation program $sim"
programs+=("$sim")

# The runner's own settings: the mutants of the part of src/ asked for, nothing else.
settings_for "$target" >"$out/run.yml"

report="$out/report"
rm -rf "$report"
mkdir -p "$report"
db="$report/mutants.sqlite"

# The tests open windows and play sounds: a virtual X server and OpenAL's null output. The
# server's -noreset, as in scripts/suite.sh: it would otherwise reset whenever its last client
# leaves, between two mutants' runs, and a program that connects then fails to open the display.
# They read Resources/ from the working folder: the build folder.
export ALSOFT_DRIVERS=null
# A GoogleTest program stops at its first failing test (GoogleTest reads GTEST_FAIL_FAST,
# googletest/src/gtest.cc, and the runner hands its own environment on to every run, as reproc's
# default, lib/Runner.cpp): a killed mutant costs the tests up to its first failure, not the
# whole program. The simulation does not read it.
export GTEST_FAIL_FAST=1
display=(xvfb-run -a -s "-screen 0 1920x1080x24 -noreset")

# progress <name> <log> <pid>: while the runner (process pid) writes to the log, one line saying
# how far it is: its step and its count of mutants run, rewritten in place on a terminal, and
# elsewhere (a log of its own) printed once a minute.
progress() {
    local name="$1" log="$2" pid="$3" line last="" printed=$SECONDS
    while kill -0 "$pid" 2>/dev/null; do
        sleep 2
        # mull's last step ("Running mutants (threads: 2)") and its last count in that step.
        line="$(awk '/^\[info\]/ { step = substr($0, 8); count = "" }
            match($0, /\] [0-9]+\/[0-9]+/) { count = substr($0, RSTART + 2, RLENGTH - 2) }
            END { print step (count != "" ? ": " count : "") }' "$log" 2>/dev/null)" || true
        if [ -z "$line" ] || [ "$line" = "$last" ]; then
            continue
        fi
        last="$line"
        if [ -t 1 ]; then
            printf '\r\033[K%s: %s: %s' "$script_name" "$name" "$line"
        elif [ $((SECONDS - printed)) -ge 60 ]; then
            say "$name: $line"
            printed=$SECONDS
        fi
    done
    if [ -t 1 ]; then
        printf '\r\033[K'
    fi
}

# Each program alone first, with every mutant off: it must pass, and its time sets its warm-up and
# baseline runs' limit (mull's --timeout; 3 s by default, too short for some): three times that,
# and 10 s for a busy machine. mull itself stops each mutant after ten times its baseline run
# (lib/Parallelization/Tasks/MutantExecutionTask.cpp), so one that loops forever costs that.
declare -A plain_ms=()
for program in "${programs[@]}"; do
    name="$(basename "$program")"
    args=()
    [ "$program" != "$sim" ] || args=("${sim_args[@]}")
    log="$logs/run-$name.log"
    t0=$(date +%s%N)
    if ! (cd "$game" && nice -n 19 "${display[@]}" "$program" "${args[@]}") >"$log" 2>&1; then
        fail "$name fails without any mutant; see $log"
    fi
    plain_ms[$program]=$((($(date +%s%N) - t0) / 1000000))
done

# The quick programs first: a mutant one of them kills is not run again by the slower ones
# (below). The simulation last, as it cannot stop at its first failure.
mapfile -t programs < <(
    for program in "${programs[@]}"; do
        [ "$program" = "$sim" ] || echo "${plain_ms[$program]} $program"
    done | sort -n | cut -d' ' -f2-
    echo "$sim"
)

# Killed once is enough: every program runs with tools/mutants/skip_killed.c preloaded, which
# ends a run at its start when the mutant turned on is in the list of those an earlier program
# killed; the rows of those runs are then taken out of the report, as no test ran.
skipper="$out/skip_killed.so"
clang-15 -std=c11 -O2 -shared -fPIC -Wall -Wextra -Wpedantic -Werror \
    -o "$skipper" "$root/tools/mutants/skip_killed.c" >"$logs/skip_killed.log" 2>&1 ||
    fail "building tools/mutants/skip_killed.c failed; see $logs/skip_killed.log"
killed_list="$out/killed.txt"

# An X server for every run: the runner's workers run a program side by side, and on one shared
# server the runs see each other (tests_platform holds keys on it and changes its keyboard mapping;
# a window that takes the focus takes it from another run's), so a mutant would be killed or spared
# by the run beside it. tools/mutants/own_display.c, preloaded too, starts a virtual X server for
# each run alone before its main; about 50 ms a run.
own_display="$out/own_display.so"
clang-15 -std=c11 -O2 -shared -fPIC -Wall -Wextra -Wpedantic -Werror \
    -o "$own_display" "$root/tools/mutants/own_display.c" >"$logs/own_display.log" 2>&1 ||
    fail "building tools/mutants/own_display.c failed; see $logs/own_display.log"
killed_statuses="1, 3, 4, 5, 7"

# The report's last row, 0 before the first program has written it.
last_row_of_report() {
    if [ -f "$db" ]; then
        sqlite3 "$db" "SELECT COALESCE(MAX(rowid), 0) FROM mutant;"
    else
        echo 0
    fi
}

# run_program <program> <settings> <label> [<query of mutants to leave>]: mull-runner on one
# program, over the mutants the settings (a MULL_CONFIG file) include, into the report. It skips
# the mutants an earlier program killed, and those the query names (the ones this program already
# ran); its rows for all of them are taken out again afterwards, as no test ran.
run_program() {
    local program="$1" settings="$2" label="$3" done_before="${4:-SELECT NULL WHERE 0}"
    local name log timeout_ms rows_before started seconds held=0 reached=0 skipped=0 run pid
    local args=() earlier
    name="$(basename "$program")"
    [ "$program" != "$sim" ] || args=("${sim_args[@]}")
    log="$logs/run-$name.log"
    timeout_ms=$((3 * plain_ms[$program] + 10000))

    # The rows the report held before this program: what it adds is its own.
    rows_before="$(last_row_of_report)"
    earlier="SELECT mutant_id FROM mutant WHERE rowid <= $rows_before
        AND status IN ($killed_statuses) UNION $done_before"
    : >"$killed_list"
    if [ -f "$db" ]; then
        sqlite3 "$db" "$earlier;" >"$killed_list"
    fi

    started=$SECONDS
    # TERM unset: mull then writes its progress a line at a time, which progress() reads.
    # LLVM_PROFILE_FILE unset: the runner names the coverage run's profile in that variable, after
    # the environment it hands on (reproc's strv_concat, vendor/reproc/reproc/src/process.posix.c),
    # so a caller's own would stand before it. The mutants' runs write default.profraw in the
    # build folder, which nothing reads.
    # --include-not-covered: a mutant the program does not reach is not run, but is written to the
    # report as not covered (status 8, include/mull/ExecutionResult.h) instead of left out, so
    # that the score below knows it.
    (
        cd "$game"
        exec env -u TERM -u LLVM_PROFILE_FILE MULL_CONFIG="$settings" \
            LD_PRELOAD="$skipper $own_display" KELVARIN_MUTANTS_KILLED="$killed_list" \
            KELVARIN_MUTANTS_OWN_DISPLAY=1920x1080x24 KELVARIN_MUTANTS_PROGRAM="$program" \
            nice -n 19 "${display[@]}" "$runner" \
            --workers "$jobs" --timeout "$timeout_ms" \
            --reporters SQLite --report-dir "$report" --report-name mutants \
            --no-mutant-output --allow-surviving --include-not-covered \
            "$program" -- "${args[@]}"
    ) >>"$log" 2>&1 &
    pid=$!
    progress "$name" "$log" "$pid"
    wait "$pid" || fail "mull-runner-15 failed on $name; see $log"
    # The mutants of the part asked for that this program holds, those it reaches, and of them
    # those it skipped; a program that holds none writes no report.
    if [ -f "$db" ]; then
        read -r held reached skipped < <(sqlite3 -separator ' ' "$db" "
            SELECT COUNT(*), COALESCE(SUM(status != 8), 0),
                COALESCE(SUM(status != 8 AND mutant_id IN ($earlier)), 0)
            FROM mutant WHERE rowid > $rows_before;")
        sqlite3 "$db" "DELETE FROM mutant WHERE rowid > $rows_before AND mutant_id IN ($earlier);"
    fi
    last_row="$(last_row_of_report)"
    seconds=$((SECONDS - started))
    run=$((reached - skipped))
    times+=("$(printf '%-5s %-16s %5d s  ran %4d  (done before: %4d, reached: %4d, held: %4d)' \
        "$label" "$name" "$seconds" "$run" "$skipped" "$reached" "$held")  alone: ${plain_ms[$program]} ms")
    say "$label $name: ran $run mutants in $seconds s; of its $held, it reaches $reached, $skipped" \
        "of them done before (alone: ${plain_ms[$program]} ms; limit $timeout_ms ms)"
}

# First each folder's own test program over that folder's mutants (tests_menu over src/menu, ...):
# it is the one most likely to kill them, and a slow program that reaches a folder it does not
# test (tests_menu drives the whole game) should not spend its runs on mutants the folder's own
# program would kill. Then every program over the whole part asked for, quickest first, each
# leaving what was killed before and what it ran itself in the first pass.
declare -A own_rows=()
run_started=$SECONDS
times=()
say "mutating $target: first each folder's own test program, then ${#programs[@]} programs, each" \
    "run once per mutant it reaches"
for folder_path in "$root"/src/*/; do
    folder="$(basename "$folder_path")"
    program="$game/tests/tests_$folder"
    [ -x "$program" ] || continue
    # The folder's part of what was asked: all of it when src/ was asked, the file or folder when
    # it lies inside this folder, nothing otherwise.
    case "$target/" in
    src/) part="src/$folder/" ;;
    "src/$folder/"*) part="$target" ;;
    *) continue ;;
    esac
    settings_for "${part%/}" >"$out/run-$folder.yml"
    first_row="$(last_row_of_report)"
    run_program "$program" "$out/run-$folder.yml" own
    own_rows[$program]="rowid > $first_row AND rowid <= $last_row"
done
for program in "${programs[@]}"; do
    run_program "$program" "$out/run.yml" all \
        ${own_rows[$program]:+"SELECT mutant_id FROM mutant WHERE ${own_rows[$program]}"}
done
say "ran the mutants in $((SECONDS - run_started)) s; where the time went:"
printf '    %s\n' "${times[@]}"

# --- The scores ------------------------------------------------------------------------------

[ -f "$db" ] || fail "no report $db; see the logs in $logs"
[ "$(sqlite3 "$db" "SELECT COUNT(*) FROM mutant;")" -gt 0 ] ||
    fail "$target holds no mutant: no program ran any"

# A mutant is killed when any program failed, crashed, timed out or ended early with it on (mull's
# statuses, include/mull/ExecutionResult.h); it survives when every program that reached it passed
# with it. One that no program reaches (not covered, 8, in every program's row) is not killed
# either, and counts as surviving in the score; it is shown apart, as it asks another question: no
# test runs that code at all. Those killed only by a time-out are shown apart too: the runner's
# limit is wall-clock time (reproc's deadline, vendor/reproc/reproc/src/clock.posix.c), so a run
# paused or starved by a busy machine can time out with a harmless mutant; rerun those alone.
say "score of each folder (killed / mutants; reached by no program; killed only by a time-out):"
sqlite3 -separator ' ' "$db" "
    SELECT filename, MAX(status IN (1, 3, 4, 5, 7)), MIN(status = 8),
        MAX(status = 3) AND NOT MAX(status IN (1, 4, 5, 7))
    FROM mutant GROUP BY mutant_id;" |
    awk -v src="$root/src/" '
        {
            file = substr($1, length(src) + 1)
            folder = file
            if (!sub(/\/[^\/]*$/, "", folder)) folder = "."
            total[folder]++; killed[folder] += $2; unreached[folder] += $3; slow[folder] += $4
            all++; dead += $2; nowhere += $3; late += $4
        }
        END {
            for (f in total) {
                name = (f == ".") ? "src" : "src/" f
                printf "0 %-28s %5d / %-5d %5.1f%%   not reached: %-4d timed out: %d\n", name,
                    killed[f], total[f], 100 * killed[f] / total[f], unreached[f], slow[f]
            }
            printf "1 %-28s %5d / %-5d %5.1f%%   not reached: %-4d timed out: %d\n", "all", dead,
                all, all ? 100 * dead / all : 0, nowhere, late
        }' | sort | sed 's/^[01]/ /'

# --- The report for a browser ------------------------------------------------------------------

# mull's Elements reporter writes the report as mutation-testing-elements JSON (and a page that
# fetches the viewer from the web); a merged report keeps, for each mutant, the strongest result
# of all programs (tools/mull-reporter/mull-reporter.cpp), where "not covered" outranks "passed":
# a mutant that one program never reached and another ran and let pass would show as not
# covered. The reporter reads a copy without those programs' rows, so that it shows as surviving;
# mutants.sqlite keeps every row.
merged="$out/report-input.sqlite"
rm -f "$merged"
cp "$db" "$merged"
sqlite3 "$merged" "DELETE FROM mutant WHERE status = 8
    AND mutant_id IN (SELECT mutant_id FROM mutant WHERE status != 8);"
(cd "$game" && "$reporter" --reporters Elements --reporters IDE --report-dir "$report" \
    --report-name mutants --allow-surviving "$merged") >"$logs/report.log" 2>&1 ||
    fail "mull-reporter-15 failed; see $logs/report.log"
[ -f "$report/mutants.json" ] || fail "mull-reporter-15 wrote no $report/mutants.json; see $logs/report.log"
rm -f "$report/mutants.html"

# The viewer, from npm, kept beside the report: the page works offline and from a file:// address
# (where a browser refuses to fetch the JSON, so the page carries it in a script of its own).
viewer_version=3.9.0
viewer="$out/viewer-$viewer_version"
if [ ! -f "$viewer/node_modules/mutation-testing-elements/dist/mutation-test-elements.js" ]; then
    mkdir -p "$viewer"
    npm install --prefix "$viewer" --no-save --no-audit --no-fund \
        "mutation-testing-elements@$viewer_version" >"$logs/viewer.log" 2>&1 ||
        fail "installing the report's viewer with npm failed; see $logs/viewer.log"
fi
cp "$viewer/node_modules/mutation-testing-elements/dist/mutation-test-elements.js" "$report/"
{
    printf 'window.kelvarinMutants = '
    cat "$report/mutants.json"
    printf ';\n'
} >"$report/mutants.js"
cat >"$report/index.html" <<HTML
<!DOCTYPE html>
<html lang="en">
<head>
  <meta charset="utf-8">
  <title>Kelvarin: mutants of $target</title>
  <script src="mutation-test-elements.js"></script>
  <script src="mutants.js"></script>
</head>
<body>
  <mutation-test-report-app title-postfix="Kelvarin: mutants of $target"></mutation-test-report-app>
  <script>
    const app = document.querySelector('mutation-test-report-app');
    app.report = window.kelvarinMutants;
    function updateTheme() { document.body.style.backgroundColor = app.themeBackgroundColor; }
    app.addEventListener('theme-changed', updateTheme);
    updateTheme();
  </script>
</body>
</html>
HTML
say "report: $report/index.html (surviving mutants listed in $logs/report.log)"
