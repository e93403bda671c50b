#!/usr/bin/env bash
# Installs the build into a fresh prefix, starts the installed launcher from an unrelated
# folder, and quits by keyboard: the game must find every resource. Runs on a display of its own
# through with_display.sh.
# Usage: install_test.sh <build dir>
set -u
build="$1"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"

scratch="$(mktemp -d)"
log="$scratch/output.txt"
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    [ -n "${X_WM_PID:-}" ] && kill "$X_WM_PID" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
x_start_window_manager "$scratch/openbox.log"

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
cd "$scratch/elsewhere" || exit 1
ALSOFT_DRIVERS=null "$prefix/bin/kelvarin" >"$log" 2>&1 &
pid=$!

x_find_game_window || { echo "FAIL: no window"; cat "$log"; exit 1; }
xdotool windowactivate --sync "$X_WINDOW" >/dev/null 2>&1
sleep 0.5
# Escape skips the intro, the next one on the main page quits.
for _ in $(seq 1 10); do
    kill -0 "$pid" 2>/dev/null || break
    xdotool key Escape
    sleep 0.5
done
if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: Escape did not end the game"
    exit 1
fi
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; cat "$log"; exit 1; }
if grep -q "Couldn't load" "$log"; then
    echo "FAIL: the installed game could not find its resources:"
    cat "$log"
    exit 1
fi
echo "PASS: installed, relocated, started from elsewhere and quit by keyboard"
