#!/usr/bin/env bash
# The layering check must fail on a tree with upward includes, naming each file and include,
# and must not flag the includes each layer is allowed; the game's own layers are the rules.
# A list of layers that itself runs upward fails too.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
layers="$here/../../src/layers.txt"
output="$(python3 "$here/check_layers.py" "$here/upward/src" "$layers")"
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status, expected 1"; echo "$output"; exit 1; }

expected=(
    'entities/Ship.hpp:2: includes "app/Game.hpp"'
    'play/Arena.cpp:2: includes "menu/MenuState.hpp"'
    'menu/Page.cpp:2: includes "app/Game.hpp"'
    'messaging/Bus.hpp:2: includes "entities/Ship.hpp"'
    'platform/Pad.hpp:2: includes "resources/SoundBank.hpp"'
    'screens/State.hpp:2: includes "app/Game.hpp"'
    'screens/State.hpp:3: includes "entities/Ship.hpp"'
    'resources/Sound.cpp:3: includes "Sound.hpp" without its folder'
)
for line in "${expected[@]}"; do
    grep -qF "layering: $line" <<<"$output" || { echo "FAIL: not reported: $line"; echo "$output"; exit 1; }
done
reported="$(grep -c '^layering: .*: includes' <<<"$output")"
[ "$reported" -eq "${#expected[@]}" ] || {
    echo "FAIL: $reported reports for ${#expected[@]} upward includes (an allowed one was flagged?)"
    echo "$output"
    exit 1
}

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
printf '%s\n' "entities: platform" "platform: entities" >"$scratch/layers.txt"
output="$(python3 "$here/check_layers.py" "$here/upward/src" "$scratch/layers.txt")"
status=$?
if [ "$status" -ne 1 ] ||
    ! grep -qF "layering: layers.txt:2: platform names entities, a layer above it" <<<"$output"; then
    echo "FAIL: a layer allowed to include one above it was not named (exit status $status)"
    echo "$output"
    exit 1
fi
echo "PASS: every upward include was named, no allowed one, and an upward rule too"
