#!/usr/bin/env python3
"""The mutation run's own work, after scripts/mutants.sh has built mull and the game with every
mutant of src/ compiled in: the programs run once per mutant they reach, their results merged
into one SQLite report, each folder's score, and the report for a browser, which lists the
mutants the marks in src/ leave out (status Ignored, with the mark's reason) and those killed
only by a time-out (status Timeout) apart.

    mutants.py run   ...   the whole run (scripts/mutants.sh hands over its paths)
    mutants.py marks ...   only the marks: each read, and the mutants each leaves out counted
    mutants.py lint  ...   only the marks' form, read from src/ without mull

The marks, their form and their kinds are described in docs/mutants.md.
"""

import argparse
import collections
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import time
from pathlib import Path

SCRIPT = "mutants"

# mull's statuses (include/mull/ExecutionResult.h): failed, timed out, crashed, ended early,
# stopped at the first failing test; passed; not covered.
FAILED, PASSED, TIMED_OUT, CRASHED, ABNORMAL, FAIL_FAST, NOT_COVERED = 1, 2, 3, 4, 5, 7, 8
KILLED = (FAILED, TIMED_OUT, CRASHED, ABNORMAL, FAIL_FAST)
KILLED_SQL = ", ".join(str(s) for s in KILLED)

# The kinds of reason a mark may give, each explained in docs/mutants.md.
KINDS = ("equivalent", "one-name", "uncovered", "whole-program")

# mull 0.26's groups (lib/Mutators/MutatorsFactory.cpp, CXX_Assignment() to CXX_Default()): a
# mark names the one mutator it means, never a group.
GROUPS = frozenset("""cxx_all cxx_default cxx_assignment cxx_const_assignment
    cxx_arithmetic_assignment cxx_bitwise_assignment cxx_increment cxx_decrement cxx_arithmetic
    cxx_bitwise cxx_logical cxx_comparison cxx_boundary cxx_calls""".split())
# Its mutators, each by its ID() (lib/Mutators/, the cxx_ names).
MUTATORS = frozenset("""cxx_add_assign_to_sub_assign cxx_add_to_sub cxx_and_assign_to_or_assign
    cxx_and_to_or cxx_assign_const cxx_bitwise_not_to_noop cxx_div_assign_to_mul_assign
    cxx_div_to_mul cxx_eq_to_ne cxx_ge_to_gt cxx_ge_to_lt cxx_gt_to_ge cxx_gt_to_le cxx_init_const
    cxx_le_to_gt cxx_le_to_lt cxx_logical_and_to_or cxx_logical_or_to_and
    cxx_lshift_assign_to_rshift_assign cxx_lshift_to_rshift cxx_lt_to_ge cxx_lt_to_le
    cxx_minus_to_noop cxx_mul_assign_to_div_assign cxx_mul_to_div cxx_ne_to_eq
    cxx_or_assign_to_and_assign cxx_or_to_and cxx_post_dec_to_post_inc cxx_post_inc_to_post_dec
    cxx_pre_dec_to_pre_inc cxx_pre_inc_to_pre_dec cxx_rem_assign_to_div_assign cxx_rem_to_div
    cxx_remove_negation cxx_remove_void_call cxx_replace_scalar_call
    cxx_rshift_assign_to_lshift_assign cxx_rshift_to_lshift cxx_sub_assign_to_add_assign
    cxx_sub_to_add cxx_xor_assign_to_or_assign cxx_xor_to_or""".split())

SOURCE_SUFFIXES = (".cpp", ".hpp", ".h", ".cc")

# A mark: `// <kind>: <reason> -- mull-ignore: <mutator>[, <mutator>]` at the end of the line it
# marks, or with mull-ignore-next on the line above it. mull reads from its annotation to the
# line's end as a list of mutators (lib/Filters/ManualFilter.cpp, expandIgnoreLine), so the
# reason stands before it.
MARK = re.compile(
    r"//\s*(?P<kind>[a-z-]+):\s*(?P<reason>\S.*?)\s+--\s+"
    r"mull-ignore(?P<next>-next)?:\s*(?P<mutators>\S.*?)\s*$")


def say(*words):
    print(f"{SCRIPT}: {' '.join(str(w) for w in words)}", flush=True)


def fail(*words):
    print(f"{SCRIPT}: {' '.join(str(w) for w in words)}", file=sys.stderr, flush=True)
    sys.exit(1)


# --- The marks ---------------------------------------------------------------------------------

class Mark:
    """One line of src/ that mull reads as an annotation, and what it says."""

    def __init__(self, path, line, text):
        self.path = path            # relative to the repository, "src/play/GameState.cpp"
        self.line = line            # the line the annotation stands on
        self.text = text.strip()
        self.problems = []
        # mull's own reading (ManualFilter::scanFile): "mull-ignore-next" anywhere on a line marks
        # the next one, else "mull-ignore" this one; what follows "<annotation>:" is a list of
        # mutators, all white space dropped, split at commas; a name that is no group stays itself.
        self.next = "mull-ignore-next" in text
        needle = "mull-ignore-next:" if self.next else "mull-ignore:"
        at = text.find(needle)
        if at < 0:
            self.mull_names = ["cxx_all"]     # no list at all: mull leaves out every mutator
        else:
            self.mull_names = [n for n in re.sub(r"\s", "", text[at + len(needle):]).split(",")
                               if n]
        self.target = self.line + 1 if self.next else self.line
        found = MARK.search(text)
        self.kind = found["kind"] if found else None
        self.reason = found["reason"] if found else None
        if not found:
            self.problems.append("not of the form `// <kind>: <reason> -- mull-ignore: "
                                 "<mutator>` (or mull-ignore-next on the line above)")
        elif self.kind not in KINDS:
            self.problems.append(f"kind {self.kind!r} is none of {', '.join(KINDS)}")
        for name in self.mull_names:
            if name in GROUPS:
                self.problems.append(f"{name} is a group of mutators: name the one meant")
            elif name not in MUTATORS:
                self.problems.append(f"mull reads {name!r} as a mutator's name, and none is")
        if len(set(self.mull_names)) != len(self.mull_names):
            self.problems.append("names a mutator twice")

    def where(self):
        return f"{self.path}:{self.line}"


def read_marks(root, part="src"):
    """Every annotation mull reads in the sources of part (a folder or file of the repository), by
    file, in the order mull reads them."""
    marks = {}
    base = root / part
    files = [base] if base.is_file() else sorted(
        p for p in base.rglob("*") if p.suffix in SOURCE_SUFFIXES)
    for path in files:
        rel = str(path.relative_to(root))
        lines = path.read_text(encoding="utf-8", errors="replace").split("\n")
        here = [Mark(rel, i + 1, text) for i, text in enumerate(lines) if "mull-ignore" in text]
        # mull takes the first annotation that covers a line and no other (shouldSkip): a second
        # one for the same line silences nothing.
        covered = {}
        for mark in here:
            if mark.target in covered:
                mark.problems.append(f"line {mark.target} is marked already at line "
                                     f"{covered[mark.target].line}: mull reads only that mark")
            else:
                covered[mark.target] = mark
            if mark.next and mark.target <= len(lines) and "mull-ignore" in lines[mark.target - 1]:
                pass  # reported on the mark of that line
        if here:
            marks[rel] = here
    return marks


def mark_covering(marks_of_file, line):
    """The mark mull applies to a line: the first whose range holds it."""
    for mark in marks_of_file:
        if mark.target == line:
            return mark
    return None


# --- The mutants a build holds -------------------------------------------------------------------

# mull writes each mutant's identifier, "<mutator>:<file>:<line>:<column>:<end line>:<end column>",
# as a string into a section .mull_mutants of the object file (lib/MutationPoint.cpp,
# recordMutation; read back by tools/mull-runner/MutantExtractor.cpp).
MUTANT_ID = re.compile(rb"(cxx_[a-z_]+):(/[^:\x00]+):(\d+):(\d+):(\d+):(\d+)\x00")


def game_objects(build):
    """The object files of the game's own code in a build folder (its libraries and the program),
    not the tests'."""
    return sorted(list((build / "src").rglob("*.o")) +
                  list((build / "CMakeFiles" / "kelvarin.dir").rglob("*.o")))


def mutants_of(objects, source_root, root):
    """Each mutant the objects hold, as (mutator, path relative to the repository, line, column,
    end line, end column), for the files under source_root (read there and named as in root)."""
    prefix = str(source_root) + "/"
    found = set()
    for obj in objects:
        for mutator, path, line, column, end_line, end_column in MUTANT_ID.findall(
                obj.read_bytes()):
            path = path.decode()
            if path.startswith(prefix):
                found.add((mutator.decode(), path[len(prefix):], int(line), int(column),
                           int(end_line), int(end_column)))
    return found


def census(root, out, game, jobs):
    """The mutants the marks leave out: the game's code built once more, from a copy of the
    repository whose marks mull cannot read, and compared with the real build. Returns the set of
    (mutator, path, line, column, end line, end column) of every mutant that copy holds and the
    game's build does not."""
    tree = out / "census" / "tree"
    build = out / "census" / "build"
    if tree.exists():
        shutil.rmtree(tree)

    def leave_out(folder, names):
        at_top = Path(folder) == root
        return [n for n in names if n == ".git" or (at_top and n.startswith("build")) or
                (Path(folder).name == "third_party" and n == "mull")]

    shutil.copytree(root, tree, ignore=leave_out, symlinks=True)
    for path in (tree / "src").rglob("*"):
        if path.suffix in SOURCE_SUFFIXES:
            text = path.read_text(encoding="utf-8", errors="replace")
            if "mull-ignore" in text:
                path.write_text(text.replace("mull-ignore", "mull_ignore"), encoding="utf-8")
    # mull's settings as the game's build has them, for the copy's src/.
    settings = out / "census" / "mull.yml"
    settings.write_text("mutators:\n  - cxx_all\n" + settings_for(tree, "src"))
    cache = (game / "CMakeCache.txt").read_text()
    flags = re.search(r"^CMAKE_CXX_FLAGS:STRING=(.*)$", cache, re.M)[1]
    log = out / "logs" / "census.log"
    targets = [f"kelvarin_{d.name}" for d in sorted((root / "src").iterdir())
               if d.is_dir() and any(d.glob("*.cpp"))] + ["kelvarin"]
    with open(log, "w") as sink:
        for command in (
                ["cmake", "-S", str(tree), "-B", str(build), "-G", "Ninja",
                 "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DCMAKE_CXX_COMPILER=clang++-15",
                 f"-DCMAKE_CXX_FLAGS={flags}", "-DKELVARIN_PREFIX_MAP=OFF",
                 "-DKELVARIN_WERROR=OFF"],
                ["cmake", "--build", str(build), f"-j{jobs}", "--target"] + targets):
            env = dict(os.environ, MULL_CONFIG=str(settings))
            if subprocess.run(["nice", "-n", "19"] + command, stdout=sink, stderr=subprocess.STDOUT,
                              env=env).returncode != 0:
                fail(f"building the copy without marks failed; see {log}")
    unmarked = mutants_of(game_objects(build), tree, root)
    marked = mutants_of(game_objects(game), root, root)
    return unmarked - marked


def judge_marks(marks, ignored):
    """Each ignored mutant given the mark that left it out; the marks' problems found in what they
    leave out. Returns {mutant: mark} and the problems, one line each."""
    by_mark = collections.defaultdict(list)
    owner = {}
    problems = []
    for mutant in sorted(ignored):
        mutator, path, line, column = mutant[:4]
        mark = mark_covering(marks.get(path, []), line)
        if mark is None:
            problems.append(f"{path}:{line}:{column}: {mutator} is left out, by no mark")
            continue
        owner[mutant] = mark
        by_mark[(mark.path, mark.line)].append(mutant)
    for file_marks in marks.values():
        for mark in file_marks:
            held = by_mark[(mark.path, mark.line)]
            for name in mark.mull_names:
                if name in GROUPS:
                    continue  # named already as a group
                columns = sorted(m[3] for m in held if m[0] == name)
                if not columns:
                    mark.problems.append(f"{name} leaves out no mutant of line {mark.target}")
                elif len(columns) > 1:
                    mark.problems.append(
                        f"{name} leaves out {len(columns)} mutants of line {mark.target} "
                        f"(columns {', '.join(map(str, columns))}): a mark means one; put the "
                        "one meant on a line of its own")
            for mutator, _, _, column, _, _ in held:
                if mutator not in mark.mull_names:
                    mark.problems.append(f"leaves out {mutator} at column {column}, which it "
                                         "does not name")
            for problem in mark.problems:
                problems.append(f"{mark.where()}: {problem}")
    return owner, problems


def lint_problems(marks):
    return [f"{m.where()}: {p}" for ms in marks.values() for m in ms for p in m.problems]


# --- Running the programs -----------------------------------------------------------------------

def settings_for(root, part):
    """mull's settings that take in the mutants of one folder or file of the repository alone (its
    includePaths are regular expressions of the full path)."""
    regex = "^" + re.escape(str(root / part)) + ("/" if (root / part).is_dir() else "$")
    return "includePaths:\n  - '" + regex.replace("'", "''") + "'\n"


class Report:
    """The SQLite report mull's runner writes, one row for each program and mutant it held."""

    def __init__(self, path):
        self.path = path

    def query(self, sql, *args):
        if not self.path.exists():
            return []
        with sqlite3.connect(self.path) as db:
            return db.execute(sql, args).fetchall()

    def execute(self, sql, *args):
        if self.path.exists():
            with sqlite3.connect(self.path) as db:
                db.execute(sql, args)

    def last_row(self):
        rows = self.query("SELECT COALESCE(MAX(rowid), 0) FROM mutant")
        return rows[0][0] if rows else 0


def progress_line(log):
    """mull's last step ("Running mutants (threads: 4)") and its last count in that step."""
    step, count = "", ""
    try:
        text = log.read_text(errors="replace")
    except OSError:
        return ""
    for line in text.splitlines():
        if line.startswith("[info]"):
            step, count = line[7:], ""
        found = re.search(r"\] (\d+/\d+)", line)
        if found:
            count = found[1]
    return step + (f": {count}" if count else "")


def watch(process, name, log):
    """Waits for the runner, saying how far it is: rewritten in place on a terminal, else once a
    minute."""
    last, printed = "", time.monotonic()
    terminal = sys.stdout.isatty()
    while process.poll() is None:
        time.sleep(2)
        line = progress_line(log)
        if not line or line == last:
            continue
        last = line
        if terminal:
            print(f"\r\033[K{SCRIPT}: {name}: {line}", end="", flush=True)
        elif time.monotonic() - printed >= 60:
            say(f"{name}: {line}")
            printed = time.monotonic()
    if terminal:
        print("\r\033[K", end="", flush=True)
    return process.returncode


class Run:
    def __init__(self, args):
        self.root = Path(args.root).resolve()
        self.out = Path(args.out).resolve()
        self.game = self.out / "game"
        self.logs = self.out / "logs"
        self.target = args.target
        self.jobs = args.jobs
        self.runner = args.runner
        self.display = ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24 -noreset"]
        self.sim = self.game / "tests" / "sim" / "kelvarin_sim"
        self.sim_args = ["--seeds", "1-4", "--frames", "6000"]
        self.report_dir = self.out / "report"
        self.report = Report(self.report_dir / "mutants.sqlite")
        self.killed_list = self.out / "killed.txt"
        self.preload = f"{args.skipper} {args.own_display}"
        self.plain_ms = {}
        self.times = []

    def args_of(self, program):
        return self.sim_args if program == self.sim else []

    def programs(self):
        found = sorted(p for p in (self.game / "tests").glob("tests_*")
                       if p.is_file() and os.access(p, os.X_OK))
        if not found:
            fail(f"the build made no test program in {self.game / 'tests'}")
        if not os.access(self.sim, os.X_OK):
            fail(f"the build made no simulation program {self.sim}")
        return found + [self.sim]

    def time_alone(self, programs):
        """Each program alone, every mutant off: it must pass, and its time sets its limit."""
        for program in programs:
            log = self.logs / f"run-{program.name}.log"
            started = time.monotonic()
            with open(log, "w") as sink:
                code = subprocess.run(["nice", "-n", "19"] + self.display + [str(program)] +
                                      self.args_of(program), cwd=self.game, stdout=sink,
                                      stderr=subprocess.STDOUT).returncode
            if code != 0:
                fail(f"{program.name} fails without any mutant; see {log}")
            self.plain_ms[program] = int((time.monotonic() - started) * 1000)

    def run_program(self, program, settings, label, done_before="SELECT NULL WHERE 0"):
        """mull-runner on one program, over the mutants the settings include, into the report. It
        skips the mutants an earlier program killed, and those the query names (the ones this
        program ran already); its rows for all of them are taken out again, as no test ran."""
        log = self.logs / f"run-{program.name}.log"
        timeout_ms = 3 * self.plain_ms[program] + 10000
        rows_before = self.report.last_row()
        earlier = (f"SELECT mutant_id FROM mutant WHERE rowid <= {rows_before} "
                   f"AND status IN ({KILLED_SQL}) UNION {done_before}")
        self.killed_list.write_text("".join(f"{r[0]}\n" for r in self.report.query(earlier)))
        started = time.monotonic()
        # TERM unset: mull then writes its progress a line at a time, which watch() reads.
        # LLVM_PROFILE_FILE unset: the runner names the coverage run's profile in that variable,
        # after the environment it hands on (reproc's strv_concat, vendor/reproc/reproc/src/
        # process.posix.c), so a caller's own would stand before it.
        # --include-not-covered: a mutant the program does not reach is written to the report as
        # not covered (status 8) instead of left out, so that the score knows it.
        env = {k: v for k, v in os.environ.items() if k not in ("TERM", "LLVM_PROFILE_FILE")}
        env.update(MULL_CONFIG=str(settings), LD_PRELOAD=self.preload,
                   KELVARIN_MUTANTS_KILLED=str(self.killed_list),
                   KELVARIN_MUTANTS_OWN_DISPLAY="1920x1080x24",
                   KELVARIN_MUTANTS_PROGRAM=str(program))
        with open(log, "a") as sink:
            process = subprocess.Popen(
                ["nice", "-n", "19"] + self.display + [
                    self.runner, "--workers", str(self.jobs), "--timeout", str(timeout_ms),
                    "--reporters", "SQLite", "--report-dir", str(self.report_dir),
                    "--report-name", "mutants", "--no-mutant-output", "--allow-surviving",
                    "--include-not-covered", str(program), "--"] + self.args_of(program),
                cwd=self.game, env=env, stdout=sink, stderr=subprocess.STDOUT)
            if watch(process, program.name, log) != 0:
                fail(f"mull-runner-15 failed on {program.name}; see {log}")
        held, reached, skipped = 0, 0, 0
        rows = self.report.query(
            f"""SELECT COUNT(*), COALESCE(SUM(status != {NOT_COVERED}), 0),
                COALESCE(SUM(status != {NOT_COVERED} AND mutant_id IN ({earlier})), 0)
            FROM mutant WHERE rowid > ?""", rows_before)
        if rows:
            held, reached, skipped = rows[0]
        self.report.execute(f"DELETE FROM mutant WHERE rowid > ? AND mutant_id IN ({earlier})",
                            rows_before)
        seconds = int(time.monotonic() - started)
        ran = reached - skipped
        alone = self.plain_ms[program]
        self.times.append(f"{label:<5} {program.name:<16} {seconds:5d} s  ran {ran:4d}  (done "
                          f"before: {skipped:4d}, reached: {reached:4d}, held: {held:4d})  alone: "
                          f"{alone} ms")
        say(f"{label} {program.name}: ran {ran} mutants in {seconds} s; of its {held}, it reaches "
            f"{reached}, {skipped} of them done before (alone: {alone} ms; limit {timeout_ms} ms)")
        return rows_before, self.report.last_row()

    def run(self):
        programs = self.programs()
        (self.out / "run.yml").write_text(settings_for(self.root, self.target))
        if self.report_dir.exists():
            shutil.rmtree(self.report_dir)
        self.report_dir.mkdir(parents=True)
        self.time_alone(programs)
        # The quick programs first: a mutant one of them kills is not run again by the slower
        # ones. The simulation last, as it cannot stop at its first failure.
        programs = sorted((p for p in programs if p != self.sim),
                          key=lambda p: self.plain_ms[p]) + [self.sim]
        started = time.monotonic()
        say(f"mutating {self.target}: first each folder's own test program, then "
            f"{len(programs)} programs, each run once per mutant it reaches")
        # First each folder's own test program over that folder's mutants: it is the one most
        # likely to kill them, and a slow program that reaches a folder it does not test should
        # not spend its runs on mutants the folder's own program would kill.
        own_rows = {}
        for folder in sorted(d for d in (self.root / "src").iterdir() if d.is_dir()):
            program = self.game / "tests" / f"tests_{folder.name}"
            if not os.access(program, os.X_OK):
                continue
            if self.target == "src":
                part = f"src/{folder.name}"
            elif (self.target + "/").startswith(f"src/{folder.name}/"):
                part = self.target
            else:
                continue
            settings = self.out / f"run-{folder.name}.yml"
            settings.write_text(settings_for(self.root, part))
            own_rows[program] = self.run_program(program, settings, "own")
        for program in programs:
            if program in own_rows:
                first, last = own_rows[program]
                self.run_program(program, self.out / "run.yml", "all",
                                 f"SELECT mutant_id FROM mutant WHERE rowid > {first} "
                                 f"AND rowid <= {last}")
            else:
                self.run_program(program, self.out / "run.yml", "all")
        say(f"ran the mutants in {int(time.monotonic() - started)} s; where the time went:")
        for line in self.times:
            print(f"    {line}")


# --- The scores and the report -------------------------------------------------------------------

def merged_results(report, root):
    """Each mutant's one result over every program: Killed when any program failed, crashed or
    ended early with it; Timeout when only a time-out killed it (the runner's limit is wall-clock
    time, reproc's deadline, so a busy machine can time out a harmless mutant: run those alone
    again); Survived when a program reached it and every one that did passed; NoCoverage when
    none reached it."""
    rows = report.query(f"""SELECT mutant_id, mutator, filename, line_number, column_number,
            end_line_number, end_column_number,
            MAX(status IN ({FAILED}, {CRASHED}, {ABNORMAL}, {FAIL_FAST})),
            MAX(status = {TIMED_OUT}), MIN(status = {NOT_COVERED})
        FROM mutant GROUP BY mutant_id""")
    results = {}
    for (mutant_id, mutator, filename, line, column, end_line, end_column, failed, timed_out,
         nowhere) in rows:
        status = ("Killed" if failed else "Timeout" if timed_out else
                  "NoCoverage" if nowhere else "Survived")
        path = os.path.relpath(filename, root)
        results[mutant_id] = dict(mutator=mutator, path=path, start=(line, column),
                                  end=(end_line, end_column), status=status)
    return results


def print_scores(results):
    """Each folder's score: killed (a time-out included) of its mutants; apart, those no program
    reaches and those only a time-out killed. The marked ones are in no count."""
    folders = collections.defaultdict(collections.Counter)
    for result in results.values():
        folder = os.path.dirname(result["path"])
        for key in (folder, "all"):
            folders[key]["total"] += 1
            folders[key][result["status"]] += 1
    say("score of each folder (killed / mutants; reached by no program; killed only by a "
        "time-out):")
    for name in sorted(folders, key=lambda f: (f == "all", f)):
        counts = folders[name]
        killed = counts["Killed"] + counts["Timeout"]
        total = counts["total"]
        print(f"  {name:<28} {killed:5d} / {total:<5d} {100 * killed / total:5.1f}%   not reached: "
              f"{counts['NoCoverage']:<4d} timed out: {counts['Timeout']}")


def write_report(results, ignored, owner, root, report_dir, target, viewer_js):
    """mutants.json (mutation-testing-elements' schema 1), mutants.js and index.html for a
    browser, and survivors.txt: each surviving or unreached mutant a line, as a compiler writes
    a warning, for an editor to step through."""
    files = collections.defaultdict(list)
    for mutant_id, result in sorted(results.items()):
        files[result["path"]].append(dict(
            id=mutant_id, mutatorName=result["mutator"], status=result["status"],
            location=dict(start=dict(line=result["start"][0], column=result["start"][1]),
                          end=dict(line=result["end"][0], column=result["end"][1]))))
    for mutant in sorted(ignored):
        mutator, path, line, column, end_line, end_column = mutant
        if not (path == target or path.startswith(target.rstrip("/") + "/")):
            continue
        mark = owner.get(mutant)
        reason = f"{mark.kind}: {mark.reason}" if mark and mark.kind else "no mark's reason"
        files[path].append(dict(
            id=f"{mutator}:{root / path}:{line}:{column}", mutatorName=mutator, status="Ignored",
            statusReason=reason,
            location=dict(start=dict(line=line, column=column),
                          end=dict(line=end_line, column=end_column))))
    document = dict(schemaVersion="1", thresholds=dict(high=80, low=60), files={
        path: dict(language="cpp", source=(root / path).read_text(errors="replace"),
                   mutants=mutants) for path, mutants in sorted(files.items())})
    (report_dir / "mutants.json").write_text(json.dumps(document, indent=1))
    (report_dir / "mutants.js").write_text(
        "window.kelvarinMutants = " + json.dumps(document) + ";\n")
    shutil.copy(viewer_js, report_dir / "mutation-test-elements.js")
    title = f"Kelvarin: mutants of {target}"
    (report_dir / "index.html").write_text(f"""<!DOCTYPE html>
<html lang="en">
<head>
  <meta charset="utf-8">
  <title>{title}</title>
  <script src="mutation-test-elements.js"></script>
  <script src="mutants.js"></script>
</head>
<body>
  <mutation-test-report-app title-postfix="{title}"></mutation-test-report-app>
  <script>
    const app = document.querySelector('mutation-test-report-app');
    app.report = window.kelvarinMutants;
    function updateTheme() {{ document.body.style.backgroundColor = app.themeBackgroundColor; }}
    app.addEventListener('theme-changed', updateTheme);
    updateTheme();
  </script>
</body>
</html>
""")
    with open(report_dir / "survivors.txt", "w") as sink:
        for result in sorted(results.values(), key=lambda r: (r["path"], r["start"])):
            if result["status"] in ("Survived", "NoCoverage"):
                line, column = result["start"]
                sink.write(f"{root / result['path']}:{line}:{column}: warning: "
                           f"{result['status']}: {result['mutator']}\n")


def inside(path, target):
    return path == target or path.startswith(target.rstrip("/") + "/")


def print_marks(marks, ignored, problems, target):
    """The marks of the part asked for, what they leave out by kind, and their faults. Returns
    the count of faults."""
    left_out = collections.Counter()
    for mutant, mark in ignored.items():
        if inside(mutant[1], target):
            left_out[mark.kind if mark else None] += 1
    count = sum(1 for ms in marks.values() for m in ms if inside(m.path, target))
    say(f"marks in {target}: {count}, leaving out {sum(left_out.values())} mutants ("
        + ", ".join(f"{k or 'no kind'} {n}" for k, n in sorted(left_out.items(),
                                                              key=lambda x: str(x[0]))) + ")")
    own = [p for p in problems if inside(p.split(":")[0], target)]
    for problem in own:
        print(f"  mark: {problem}")
    return len(own)


# --- The commands --------------------------------------------------------------------------------

def command_lint(args):
    root = Path(args.root).resolve()
    problems = [p for p in lint_problems(read_marks(root)) if inside(p.split(":")[0], args.target)]
    for problem in problems:
        print(problem)
    return 1 if problems else 0


def command_marks(args):
    root = Path(args.root).resolve()
    out = Path(args.out).resolve()
    (out / "logs").mkdir(parents=True, exist_ok=True)
    marks = read_marks(root)
    ignored = census(root, out, out / "game", args.jobs)
    owner, problems = judge_marks(marks, ignored)
    faults = print_marks(marks, {m: owner.get(m) for m in ignored}, problems, args.target)
    if args.list:
        for mutant in sorted(ignored):
            if inside(mutant[1], args.target):
                mark = owner.get(mutant)
                print(f"  {mutant[1]}:{mutant[2]}:{mutant[3]}: {mutant[0]}: "
                      f"{mark.kind if mark else '-'}: {mark.reason if mark else '-'}")
    return 1 if faults else 0


def command_run(args):
    run = Run(args)
    run.run()
    if not run.report.path.exists() or not run.report.query("SELECT COUNT(*) FROM mutant")[0][0]:
        fail(f"{run.target} holds no mutant: no program ran any; see the logs in {run.logs}")
    results = merged_results(run.report, run.root)
    print_scores(results)
    marks = read_marks(run.root)
    say(f"building the game's code once more without its marks, to list what they leave out "
        f"(log: {run.logs / 'census.log'})")
    ignored = census(run.root, run.out, run.game, run.jobs)
    owner, problems = judge_marks(marks, ignored)
    faults = print_marks(marks, {m: owner.get(m) for m in ignored}, problems, run.target)
    write_report(results, ignored, owner, run.root, run.report_dir, run.target, args.viewer)
    say(f"report: {run.report_dir / 'index.html'} (surviving mutants listed in "
        f"{run.report_dir / 'survivors.txt'})")
    if faults:
        fail(f"{faults} faults of the marks in {run.target}, printed above")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    lint = sub.add_parser("lint", help="the marks' form only, without mull")
    lint.add_argument("--root", default=Path(__file__).resolve().parents[2])
    lint.add_argument("--target", default="src")
    for name in ("marks", "run"):
        one = sub.add_parser(name)
        one.add_argument("--root", required=True)
        one.add_argument("--out", required=True)
        one.add_argument("--target", default="src")
        one.add_argument("--jobs", type=int, default=2)
        if name == "marks":
            one.add_argument("--list", action="store_true", help="every mutant left out, a line")
        else:
            for path in ("runner", "skipper", "own-display", "viewer"):
                one.add_argument(f"--{path}", required=True)
    args = parser.parse_args()
    return dict(lint=command_lint, marks=command_marks, run=command_run)[args.command](args)


if __name__ == "__main__":
    sys.exit(main())
