#!/usr/bin/env bash
# Installs the build into a fresh prefix, starts the installed launcher from an unrelated
# folder on a virtual X server, and quits by keyboard: the game must find every resource.
# Usage: install_test.sh <build dir>
set -u
build="$1"

if [ "${2:-}" != "--inside" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$build" --inside
fi

scratch="$(mktemp -d)"
log="$scratch/output.txt"
openbox >/dev/null 2>&1 &
wm=$!
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    kill "$wm" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
for f in bin/kelvarin libexec/kelvarin/kelvarin \
         share/kelvarin/Resources/Fonts/Reactor-Sans.ttf \
         share/kelvarin/Resources/Fonts/VCR_OSD_MONO.ttf \
         share/kelvarin/Resources/Sounds/pew2.wav \
         share/applications/kelvarin.desktop \
         share/icons/hicolor/256x256/apps/kelvarin.png; do
    [ -e "$prefix/$f" ] || { echo "FAIL: $f was not installed"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/kelvarin.desktop" || exit 1

# A relocated prefix must work as well as the one installed into.
mv "$prefix" "$scratch/moved"
prefix="$scratch/moved"
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere" || exit 1
ALSOFT_DRIVERS=null "$prefix/bin/kelvarin" >"$log" 2>&1 &
pid=$!

window=""
for _ in $(seq 1 200); do
    window="$(xdotool search --name '^Quarnet - Kelvarin$' 2>/dev/null | head -n 1)"
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no window"; cat "$log"; exit 1; }
xdotool windowactivate --sync "$window" >/dev/null 2>&1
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
