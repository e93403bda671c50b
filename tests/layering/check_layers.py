#!/usr/bin/env python3
"""Reads every #include "..." line under a source folder and fails, naming the file, the line
and the include, when a file includes what its layer may not use.

    app (the shell)  ->  play, menu  ->  screens  ->  entities  ->  platform, resources, messaging

The screens (play, menu) reach the shell only through the screen interface and its registry,
which live in screens/, a layer of their own below them.

Usage: check_layers.py <src folder>
"""
import pathlib
import re
import sys

SCREEN_DOOR = {"screens/State.hpp", "screens/StateManager.hpp"}
FOUNDATIONS = {"platform", "resources", "messaging"}

# The folders each folder may include.
ALLOWED = {
    "messaging": {"messaging"},
    "resources": {"resources"},
    "platform": {"platform"},
    "entities": {"entities"} | FOUNDATIONS,
    "screens": {"screens", "entities"} | FOUNDATIONS,
    "play": {"play", "screens", "entities"} | FOUNDATIONS,
    "menu": {"menu", "screens", "entities"} | FOUNDATIONS,
    "app": {"app", "play", "menu", "screens", "entities"} | FOUNDATIONS,
}

# Headers of libraries whose CMake find module names the folder holding them: FindOpenAL's
# OPENAL_INCLUDE_DIR is the folder of al.h and alc.h, which are then included by name alone.
LIBRARY_HEADERS = {"al.h", "alc.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def rules_for(relative):
    return ALLOWED.get(relative.split("/", 1)[0])


def violations(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".hpp", ".cpp", ".h", ".inl"):
            continue
        relative = path.relative_to(src).as_posix()
        rules = rules_for(relative)
        if rules is None:
            yield f"{relative}: lies in no known layer ({', '.join(sorted(ALLOWED))})"
            continue
        folders = rules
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
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    src = pathlib.Path(sys.argv[1])
    if not src.is_dir():
        print(f"no source folder at {src}", file=sys.stderr)
        return 2
    found = list(violations(src))
    for line in found:
        print(f"layering: {line}")
    if found:
        print(f"layering: {len(found)} include(s) reach past their layer")
        return 1
    print(f"layering: every include under {src} runs downward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
