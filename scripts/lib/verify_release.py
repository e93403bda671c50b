"""Compares a release made here with a published one, for `release.sh --verify`.

A release is judged by its files: the source, the Debian package, the portable build and the
Windows zip, each against the sum the published SHA256SUMS gives it. The record of the inputs
(the .buildinfo) is not one of them: it names the machine it was made on, and is read field by
field. Its fields that decide the bytes (the commit, the version, the commit's time, the
sources and the fonts) must be this build's before anything is built; its tools are compared
and named, beside the verdict.

    verify_release.py <as> published <folder> <commit> <version> <epoch> <sums> <file...>
        before building: the folder's checksums (the file <sums>) name exactly the release's
        files, the record last, each present beside them has the bytes named, and the record
        is of this commit, version and time. Prints the recorded source versions,
        "<package>=<version> ...".
    verify_release.py <as> inputs <record> <this build's inputs>
        before building: the record's sources and fonts are the ones this build takes (the
        second file: input lines as the record writes them, without their indent).
    verify_release.py <as> verdict <folder> <dist> <sums> <file...>
        after building: each file's sum in dist/ against the published one, the record aside;
        then the inputs that differ: the tools, where every file is the same, or all of them.

The names of the files come from scripts/lib/release_files.sh, through release.sh.

Every line it prints is led by <as>, the calling script's name; a refusal or a file that differs
ends it with 1.
"""

import hashlib
import os
import re
import sys

# The inputs that decide what is built, checked before building; the rest are the machine's
# own tools, named where they differ.
DECIDING = ("source", "font")


class Refused(Exception):
    """A published release that cannot be verified: the reason, one line."""


def read_sums(path):
    """{name: sum} of a SHA256SUMS file, refusing one that is not a list of sums of files beside
    it, or names a file twice."""
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        raise Refused(f"{os.path.dirname(path)} has no {os.path.basename(path)}")
    sums = {}
    twice = []
    for line in lines:
        m = re.fullmatch(r"([0-9a-f]{64}) [ *]([^ /]+)", line)
        if not m:
            raise Refused(f"{path} has lines that are not the checksum of a file beside it")
        if m[2] in sums:
            twice.append(m[2])
        sums[m[2]] = m[1]
    if twice:
        raise Refused(f"{path} names a file twice: {' '.join(sorted(twice))}")
    return sums


def sha256(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def parse_input(line, where):
    """((kind, name), (version, details)) of an input line,
    "<kind> <name> <version> [<details>]"."""
    words = line.split(" ")
    if len(words) < 3 or "" in words:
        raise Refused(f"{where} is not an input")
    return (words[0], words[1]), (words[2], " ".join(words[3:]))


def add_input(inputs, line, where):
    key, value = parse_input(line, where)
    inputs.setdefault(key, []).append(value)


def read_record(path):
    """The record's fields before its inputs, and its inputs: {(kind, name): [(version,
    details)]}, one entry for each line of that kind and name."""
    fields, inputs = {}, {}
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except UnicodeDecodeError:
        raise Refused(f"{path} is not a record of inputs: it is not text")
    except FileNotFoundError:
        raise
    except OSError as e:
        raise Refused(f"could not read {path}: {e.strerror}")
    in_inputs = False
    for number, line in enumerate(lines, 1):
        if in_inputs:
            if not line.startswith(" "):
                raise Refused(f"{path}: line {number} is not an input")
            add_input(inputs, line[1:], f"{path}: line {number}")
        elif line == "Inputs:":
            in_inputs = True
        else:
            field, colon, value = line.partition(": ")
            if not colon:
                raise Refused(f"{path}: line {number} is not a field")
            fields[field] = value
    return fields, inputs


def read_inputs(path):
    """The inputs of a list of input lines, as the record writes them without its indent."""
    inputs = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f.read().splitlines(), 1):
            add_input(inputs, line, f"{path}: line {number}")
    return inputs


def differences(published, here, kinds=None):
    """[(kind, name, (published version, details), (here version, details))] for each input,
    of the kinds given or all, whose lines differ; a side without it has ("nothing", "")."""
    found = []
    for key in sorted(set(published) | set(here), key=lambda k: (k[1], k[0])):
        if kinds is not None and key[0] not in kinds:
            continue
        p, h = sorted(published.get(key, [])), sorted(here.get(key, []))
        if p != h:
            found.append((key[0], key[1], one_side(p), one_side(h)))
    return found


def one_side(entries):
    """(version, details) of one side's lines of an input, joined where it has several."""
    return ",".join(v for v, _ in entries) or "nothing", ",".join(d for _, d in entries)


def as_input_line(name, p, h):
    """ "<name>: published <version>, here <version>", or where only the details differ,
    "<name> <version>: published <details>, here <details>"."""
    if p[0] != h[0]:
        return f"{name}: published {p[0]}, here {h[0]}"
    return f"{name} {p[0]}: published {p[1]}, here {h[1]}"


def published_check(folder, commit, version, epoch, sums_name, files):
    record = files[-1]
    sums = read_sums(f"{folder}/{sums_name}")
    missing = sorted(set(files) - set(sums))
    extra = sorted(set(sums) - set(files))
    if missing or extra:
        parts = ([f"missing {' '.join(missing)}"] if missing else []) + (
            [f"extra {' '.join(extra)}"] if extra else []
        )
        raise Refused(
            f"{folder}/{sums_name} does not name the files of a release of version {version}: "
            + "; ".join(parts)
        )
    changed = []
    for name in files:
        try:
            if sha256(f"{folder}/{name}") != sums[name]:
                changed.append(name)
        except FileNotFoundError:
            pass
        except OSError as e:
            raise Refused(f"could not read {folder}/{name}: {e.strerror}")
    if changed:
        raise Refused(
            f"these files of {folder} are not the ones its {sums_name} names: {' '.join(changed)}"
        )
    try:
        fields, inputs = read_record(f"{folder}/{record}")
    except FileNotFoundError:
        raise Refused(f"{folder} has not the {record} its {sums_name} names")
    # The commit first: the other fields follow from it.
    if fields.get("Commit") != commit:
        made = fields.get("Commit", "that the record does not name")
        raise Refused(
            f"the release was made of commit {made}: check it out first (git checkout {made})"
        )
    for field, here in (("Version", version), ("Source-Date-Epoch", epoch)):
        if fields.get(field) != here:
            raise Refused(
                f"the record's {field} is {fields.get(field, 'missing')}, this commit's is {here}: "
                f"it is not the record of a release of this commit"
            )
    return " ".join(
        f"{name}={entries[0][0]}" for (kind, name), entries in sorted(inputs.items())
        if kind == "source" and len(entries) == 1
    )


def inputs_check(record, here_path):
    _, published = read_record(record)
    found = differences(published, read_inputs(here_path), DECIDING)
    if found:
        described = []
        for kind, name, p, h in found:
            line = as_input_line(name, p, h)
            # The build asks Debian for the recorded source versions: it takes another only
            # where Debian no longer serves the recorded one.
            if kind == "source" and p[0] != h[0]:
                line += " (Debian no longer serves the published one)"
            described.append(line)
        raise Refused(
            "the release was built from sources or fonts this machine does not have, so its "
            "files cannot be made again here: " + "; ".join(described)
        )


def tool_line(kind, name, p, h):
    """What a verified release was built with that this build was not: the versions, or where
    only the details after them differ, those. The system is the one each was built on."""
    with_ = "on" if kind == "system" else "with"
    if h[0] == "nothing":
        return f"built here without {name}; the release was built {with_} {name} {p[0]}"
    if p[0] == "nothing":
        return f"built here {with_} {name} {h[0]}; the release was built without it"
    if p[0] != h[0]:
        return f"built here {with_} {name} {h[0]}; the release was built {with_} {p[0]}"
    return f"built here {with_} {name} {h[0]} {h[1]}; the release was built {with_} {p[1]}"


def verdict(prog, folder, dist, sums_name, files):
    record = files[-1]
    published_sums = read_sums(f"{folder}/{sums_name}")
    here_sums = read_sums(f"{dist}/{sums_name}")
    _, published = read_record(f"{folder}/{record}")
    _, here = read_record(f"{dist}/{record}")
    products = [name for name in files if name != record]
    differing = [name for name in products if here_sums.get(name) != published_sums[name]]
    changed = differences(published, here)
    if not differing:
        absent = [name for name in products if not os.path.exists(f"{folder}/{name}")]
        note = (
            f" (not in {folder}, so compared with its published sum only: {' '.join(absent)})"
            if absent
            else ""
        )
        print(f"{prog}: verified: every file is the published one, byte for byte{note}")
        for kind, name, p, h in changed:
            print(f"{prog}: {tool_line(kind, name, p, h)}")
        return 0
    lines = [f"{prog}: these files differ from the published ones: {' '.join(differing)}"]
    if changed:
        lines.append(f"{prog}: the inputs differ:")
        lines += [f"  {as_input_line(name, p, h)}" for _, name, p, h in changed]
    else:
        lines.append(f"{prog}: the inputs are the same: the build is not reproducible")
    print("\n".join(lines), file=sys.stderr)
    return 1


def main(argv):
    prog, command, args = argv[1], argv[2], argv[3:]
    try:
        if command == "published":
            print(published_check(args[0], args[1], args[2], args[3], args[4], args[5:]))
            return 0
        if command == "inputs":
            inputs_check(args[0], args[1])
            return 0
        if command == "verdict":
            return verdict(prog, args[0], args[1], args[2], args[3:])
    except Refused as refusal:
        print(f"{prog}: {refusal}", file=sys.stderr)
        return 1
    print(f"{prog}: verify_release.py: no command {command}", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
