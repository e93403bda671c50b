#!/usr/bin/env bash
# Installs the build into a fresh prefix, starts the installed launcher from an unrelated
# folder, and quits by keyboard: the game must find every resource. Runs on a display of its own
# through with_display.sh.
# Usage: install_test.sh <build dir>
build="$1"
source "$(dirname "${BASH_SOURCE[0]}")/../support/rig.sh"
# The plain build's window shows within seconds: twenty are ample.
RIG_WINDOW_SECONDS=20
rig_init install "$build"
scratch="$RIG_WORK"

prefix="$scratch/prefix"
id=io.github.kelvarin.Kelvarin
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
for f in bin/kelvarin libexec/kelvarin/kelvarin \
         share/kelvarin/Resources/Fonts/Reactor-Sans.ttf \
         share/kelvarin/Resources/Fonts/VCR_OSD_MONO.ttf \
         share/kelvarin/Resources/Sounds/pew2.wav \
         share/applications/$id.desktop \
         share/icons/hicolor/256x256/apps/$id.png \
         share/metainfo/$id.metainfo.xml \
         share/man/man6/kelvarin.6.gz \
         share/doc/kelvarin/copyright share/doc/kelvarin/changelog.gz; do
    [ -e "$prefix/$f" ] || { echo "FAIL: $f was not installed"; exit 1; }
done
# The package's launcher in games/ is for the package alone: a prefix gets one, in bin/.
[ ! -e "$prefix/games" ] || { echo "FAIL: a prefix install wrote games/"; exit 1; }
desktop-file-validate "$prefix/share/applications/$id.desktop" || exit 1
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" \
    >"$scratch/appstream.txt" 2>&1 || {
    echo "FAIL: appstreamcli validate"; cat "$scratch/appstream.txt"; exit 1; }

# A relocated prefix must work as well as the one installed into.
mv "$prefix" "$scratch/moved"
prefix="$scratch/moved"
mkdir "$scratch/elsewhere"
game_start --program "$prefix/bin/kelvarin" --cwd "$scratch/elsewhere" --sound null
sleep 0.5
# Escape skips the intro, the next one on the main page quits.
for _ in $(seq 1 10); do
    game_running || break
    key_tap Escape
    sleep 0.5
done
game_running && rig_fail "Escape did not end the game"
expect_exit_0 1 "Escape on the main page"
if grep -q "Couldn't load" "$GAME_OUT" "$GAME_ERR"; then
    rig_fail "the installed game could not find its resources: $(cat "$GAME_OUT" "$GAME_ERR")"
fi
rig_pass "installed, relocated, started from elsewhere and quit by keyboard"
