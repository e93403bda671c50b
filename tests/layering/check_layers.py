#!/usr/bin/env python3
"""Reads every #include "..." line under a source folder and fails, naming the file, the line
and the include, when a file includes what its layer may not use. The layers and what each may
include are read from layers.txt in that folder (or the file given), whose every line is

    <folder>: <the folders below it that its files may include>

from the top layer down; a folder may always include its own files, and names only folders
that come after it, so the order itself runs downward.

Usage: check_layers.py <src folder> [layers file]
"""
import pathlib
import re
import sys

LAYER_LINE = re.compile(r"^([a-z]+):(.*)$")


def read_layers(path):
    """The folders each folder may include, or the lines that break the file's own rules."""
    allowed = {}
    problems = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        match = LAYER_LINE.match(line)
        if not match:
            problems.append(f"{path.name}:{number}: not a line of the form \"folder: folders\"")
            continue
        folder, uses = match.group(1), match.group(2).split()
        # The layers listed so far are all above this one.
        for used in uses:
            if used in allowed:
                problems.append(f"{path.name}:{number}: {folder} names {used}, a layer above it")
        allowed[folder] = {folder, *uses}
    for folder, uses in allowed.items():
        for used in sorted(uses - set(allowed)):
            problems.append(f"{path.name}: {folder} names {used}, which has no line")
    return allowed, problems


# Headers of libraries whose CMake find module names the folder holding them: FindOpenAL's
# OPENAL_INCLUDE_DIR is the folder of al.h and alc.h, which are then included by name alone.
LIBRARY_HEADERS = {"al.h", "alc.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def violations(src, allowed):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".hpp", ".cpp", ".h", ".inl"):
            continue
        relative = path.relative_to(src).as_posix()
        folders = allowed.get(relative.split("/", 1)[0])
        if folders is None:
            yield f"{relative}: lies in no known layer ({', '.join(sorted(allowed))})"
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = match.group(1)
            if included in LIBRARY_HEADERS:
                continue
            if "/" not in included:
                yield (f'{relative}:{number}: includes "{included}" without its folder; '
                       "name it from src/, as \"layer/File.hpp\"")
            elif included.split("/", 1)[0] not in folders:
                yield (f'{relative}:{number}: includes "{included}", which its layer may not '
                       f"use (it may use: {', '.join(sorted(folders))})")


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    src = pathlib.Path(sys.argv[1])
    layers = pathlib.Path(sys.argv[2]) if len(sys.argv) == 3 else src / "layers.txt"
    if not src.is_dir() or not layers.is_file():
        print(f"no source folder at {src} with its layers at {layers}", file=sys.stderr)
        return 2
    allowed, problems = read_layers(layers)
    for line in problems:
        print(f"layering: {line}")
    if problems:
        return 1
    found = list(violations(src, allowed))
    for line in found:
        print(f"layering: {line}")
    if found:
        print(f"layering: {len(found)} include(s) reach past their layer")
        return 1
    print(f"layering: every include under {src} runs downward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
