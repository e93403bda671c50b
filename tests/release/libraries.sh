#!/usr/bin/env bash
# Builds third-party libraries by the release's recipe (scripts/lib/third_party.sh) into a
# libraries' folder of its own, for the release test: with packages named, builds just those
# (the ones they link must be among them) and prints the folder they went into; without, prints
# the folder alone, whose name is the key of every input.
# Usage: libraries.sh <windows|portable> <libraries' folder> [package...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
jobs="${KELVARIN_JOBS:-$(nproc)}"
toolchain="$1"
shift

# shellcheck source=scripts/lib/messages.sh
source "$root/scripts/lib/messages.sh"

# shellcheck source=scripts/lib/third_party.sh
source "$root/scripts/lib/third_party.sh"
tp_folders "$1/out" "$1"
shift
tp_check_openal
tp_apt_setup
tp_read_versions >&2
if [ $# -gt 0 ]; then
    tp_build_libraries "$toolchain" "$@" >&2
else
    tp_inputs_or_fail "$toolchain"
    tp_prefix "$tp_inputs_list"
fi
echo "$prefix"
