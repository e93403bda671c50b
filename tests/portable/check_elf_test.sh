#!/usr/bin/env bash
# The ELF check passes the shipped program and library, and fails, naming the entry, on copies
# with one rule broken each by patchelf: a library a desktop may lack, the C++ runtime, a
# RUNPATH that points elsewhere, a sound library libopenal.so.1 would need.
# Usage: check_elf_test.sh <program> <libopenal.so.1> <scratch folder>
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$1"
openal="$2"
scratch="$3"

fail() {
    echo "FAIL: $*"
    exit 1
}

output="$("$here/check_elf.sh" "$program" "$openal")" || fail "the shipped files break a rule: $output"
echo "$output"

# <file to break> | <patchelf arguments> | <what the check must name>
plants=(
    "kelvarin|--add-needed libz.so.1|libz.so.1"
    "kelvarin|--add-needed libstdc++.so.6|libstdc++.so.6"
    "kelvarin|--set-rpath /usr/local/lib|/usr/local/lib"
    "libopenal.so.1|--add-needed libasound.so.2|libasound.so.2"
)
mkdir -p "$scratch"
for plant in "${plants[@]}"; do
    IFS='|' read -r which arguments named <<<"$plant"
    cp "$program" "$scratch/kelvarin"
    cp "$openal" "$scratch/libopenal.so.1"
    # shellcheck disable=SC2086 # the arguments are words of the table
    patchelf $arguments "$scratch/$which" ||
        fail "patchelf $arguments failed"
    if output="$("$here/check_elf.sh" "$scratch/kelvarin" "$scratch/libopenal.so.1")"; then
        fail "the check passed $which with patchelf $arguments"
    fi
    grep -F "FAIL:" <<<"$output" | grep -qF "$named" ||
        fail "the check failed $which with patchelf $arguments without naming $named: $output"
    echo "PASS: the check fails $which with patchelf $arguments, naming $named"
done
rm -rf "$scratch"
