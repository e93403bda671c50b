#!/usr/bin/env python3
"""Reads every #include "..." line under a source folder and fails, naming the file, the line
and the include, when a file includes what its layer may not use.

    app (the shell)  ->  play, menu  ->  entities  ->  platform, resources, messaging

The screens reach the shell only through its screen interface and registry, app/State.hpp and
app/StateManager.hpp, which themselves include nothing of the game but each other.

Usage: check_layers.py <src folder>
"""
import pathlib
import re
import sys

SCREEN_DOOR = {"app/State.hpp", "app/StateManager.hpp"}
FOUNDATIONS = {"platform", "resources", "messaging"}

# What each folder may include: whole folders, and single files of other folders.
ALLOWED = {
    "messaging": ({"messaging"}, set()),
    "resources": ({"resources"}, set()),
    "platform": ({"platform"}, set()),
    "entities": ({"entities"} | FOUNDATIONS, set()),
    "play": ({"play", "entities"} | FOUNDATIONS, SCREEN_DOOR),
    "menu": ({"menu", "entities"} | FOUNDATIONS, SCREEN_DOOR),
    "app": ({"app", "play", "menu", "entities"} | FOUNDATIONS, set()),
}
# The door itself belongs below the screens.
DOOR_FILES = {"app/State.hpp", "app/StateManager.hpp", "app/StateManager.cpp"}
DOOR_ALLOWED = (set(), SCREEN_DOOR)

# Headers of libraries whose CMake find module names the folder holding them: FindOpenAL's
# OPENAL_INCLUDE_DIR is the folder of al.h and alc.h, which are then included by name alone.
LIBRARY_HEADERS = {"al.h", "alc.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def rules_for(relative):
    if relative in DOOR_FILES:
        return DOOR_ALLOWED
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
        folders, files = rules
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
            elif included.split("/", 1)[0] not in folders and included not in files:
                may = sorted(folders) + sorted(files)
                yield (f'{relative}:{number}: includes "{included}", which its layer may not '
                       f"use (it may use: {', '.join(may) or 'nothing of the game'})")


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
