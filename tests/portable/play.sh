#!/usr/bin/env bash
# The portable program played inside a minimal root with the end-to-end tests' rig, which runs on
# this machine (window manager, keystrokes, screenshots) and reads the sound the program's
# OpenAL Soft writes into the rig's scratch folder. The root has the display's socket folder and
# the scratch folder (the display's authority file, OpenAL's settings, the sound capture) bound
# in at the same paths.
# Runs on a display of its own through tests/support/with_display.sh.
# Usage: play.sh <root> <the unpacked folder, as a path inside the root> <stage folder>
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export KELVARIN_ROOT="$1"
folder="$2"
stage="$3"

# The rig's build folder: what a failed run saw and heard is kept there.
mkdir -p "$stage"
e2e_init PortablePlay "$stage"

# Through the link in /usr/local/bin, started from /: the folder with a space is found by itself.
export KELVARIN_ROOT_CWD=/ KELVARIN_ROOT_PROGRAM=/usr/local/bin/kelvarin
game_start --program "$here/in_root.sh" --cwd "$stage"
expect_round_to_close

# Started by its own path from another folder: the menu with its fonts, and a clean close.
KELVARIN_ROOT_CWD=/tmp KELVARIN_ROOT_PROGRAM="$folder/kelvarin"
game_start --program "$here/in_root.sh" --cwd "$stage" --sound null
key Escape
expect_menu 10 main 0
game_close_request
expect_exit_0 15 "the close request on the main page"
expect_resources_loaded

e2e_pass
