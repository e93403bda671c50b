#!/usr/bin/env bash
# The Windows stage of the test command: builds the Windows release from this clone with
# scripts/windows.sh (its unit test programs too), unpacks the zip into a temporary folder and
# checks what is in it, runs the unit test programs under Wine, plays kelvarin.exe under Wine,
# and runs the benchmark under Wine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
here="$root/tests/windows"
out="${KELVARIN_WINDOWS_DIR:-$root/build-windows}"
game="$out/game"
prefix="$game/wine-prefix"

export KELVARIN_WINDOWS_TESTS=ON
# The game's own code builds without a warning for Windows too.
export KELVARIN_WERROR=ON
started=$SECONDS
"$root/scripts/windows.sh"
echo "windows: built in $((SECONDS - started)) s"

fail() {
    echo "FAIL: $*"
    exit 1
}

# --- The zip, as a player gets it ------------------------------------------------------------

zip_file="$(ls "$out/package/"kelvarin-*-win64.zip)"
work="$(mktemp -d "$out/test.XXXXXX")"
# The unpacked zip and what the tests wrote beside it go however the stage ends.
trap 'rm -rf "$work"' EXIT
unzip -q "$zip_file" -d "$work"
release="$work/$(basename "$zip_file" .zip)"
[ -d "$release" ] || fail "the zip does not unpack into one folder named like itself"
for f in kelvarin.exe OpenAL32.dll LICENSE.txt README.txt \
    Resources/Fonts/Reactor-Sans.ttf Resources/Fonts/Reactor-Sans.LICENSE.txt \
    Resources/Fonts/VCR_OSD_MONO.ttf Resources/Fonts/VCR_OSD_MONO.LICENSE.txt \
    licenses/SFML/license.md licenses/OpenAL-Soft/COPYING licenses/FreeType/FTL.TXT \
    licenses/libogg/COPYING licenses/libvorbis/COPYING licenses/FLAC/COPYING.Xiph \
    licenses/MinGW-w64-runtime/copyright licenses/GCC-runtime/copyright \
    licenses/SDL_GameControllerDB/LICENSE; do
    [ -s "$release/$f" ] || fail "the zip has no $f"
done
[ "$(find "$release/Resources/Sounds" -name '*.wav' | wc -l)" = 13 ] ||
    fail "the zip has not the thirteen sounds: $(ls "$release/Resources/Sounds")"
# The sounds are the native generator's bytes, and those of the Linux build when there is one.
native="$work/native-sounds"
"$out/host/kelvarin_sfxgen" "$native" >/dev/null
for reference in "$native" "$root/build/Resources/Sounds"; do
    [ -d "$reference" ] || continue
    diff -r "$reference" "$release/Resources/Sounds" >/dev/null ||
        fail "the zip's sounds differ from those in $reference"
    echo "PASS: the zip's sounds are byte for byte those in $reference"
done
# The fonts are those of Debian's font packages, as in the Linux build.
cmp -s "$release/Resources/Fonts/Reactor-Sans.ttf" "$game/Resources/Fonts/Reactor-Sans.ttf" ||
    fail "the zip's main font is not the build's"

# kelvarin.exe: a GUI program (no console window on a double-click) carrying its icon and its
# version, needing no DLL but Windows's own and OpenAL Soft's.
info="$("$here/pe_info.py" "$release/kelvarin.exe")"
echo "$info" | sed 's/^/kelvarin.exe: /'
grep -qx "subsystem=2" <<<"$info" || fail "kelvarin.exe is not a GUI program"
grep -qx "resources=3,14,16" <<<"$info" || fail "kelvarin.exe lacks its icon or version resource"
grep -qx "ProductName=Kelvarin" <<<"$info" || fail "kelvarin.exe's product name is not Kelvarin"
version="$("$root/scripts/version.sh")"
grep -qx "FileVersion=$version" <<<"$info" || fail "kelvarin.exe's version is not $version"
grep -q "^LegalCopyright=.*zlib" <<<"$info" || fail "kelvarin.exe does not name its licence"
foreign="$(sed -n 's/^dll=//p' <<<"$info" | grep -viE '^(kernel32|user32|gdi32|winmm|opengl32|advapi32|shell32|ole32|oleaut32|msvcrt|ws2_32|imm32|version|setupapi|dinput8|hid|OpenAL32)\.dll$' || true)"
[ -z "$foreign" ] || fail "kelvarin.exe needs DLLs a player does not have: $foreign"
echo "PASS: kelvarin.exe is a GUI program with its icon and version, needing only Windows's DLLs and OpenAL32.dll"

# --- The unit test programs, under Wine --------------------------------------------------------

# Tests that cannot run under Wine, each with the reason.
excluded=(
    # It starts kelvarin_bench itself, not through Wine: the benchmark is run under Wine with the
    # same check below.
    "Bench.RunsAndPrintsItsLine"
    # They run the sound generator, which is a program of the build machine: a Windows program
    # cannot start it. The sounds it wrote are compared byte for byte above instead.
    "SoundGenerator.WritesTheSameBytesOnEveryRunAsTheBuildDid"
    "SoundGenerator.FailsWhenItCannotWrite"
)
# A fresh Wine prefix takes a while: made before CTest lists the tests under Wine.
wine_started=$SECONDS
"$here/wine.sh" "$prefix"
echo "windows: Wine prefix ready in $((SECONDS - wine_started)) s"
exclude_regex="$(printf '^%s$|' "${excluded[@]}")"
exclude_regex="${exclude_regex%|}"
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
    "$here/unit_tests.sh" "$prefix" "$game" "$exclude_regex"

# --- kelvarin.exe played under Wine --------------------------------------------------------------

"$root/tests/support/with_display.sh" "$work" "$here/play.sh" "$release" "$prefix"

# --- The benchmark under Wine ----------------------------------------------------------------------

# Its lines end in CR LF there; the check reads them as the Linux program writes them. Wine's own
# processes are let end while the display is still there.
bench="$work/kelvarin_bench"
cat >"$bench" <<LAUNCHER
#!/usr/bin/env bash
set -o pipefail
"$here/wine.sh" "$prefix" "$game/kelvarin_bench.exe" "\$@" | tr -d '\r'
status=\$?
WINEPREFIX="$prefix" timeout 30 wineserver -w 2>/dev/null
exit \$status
LAUNCHER
chmod +x "$bench"
"$root/tests/support/with_display.sh" "$work" "$root/bench/bench_quick_test.sh" "$bench" "$game"

echo "windows: stage passed in $((SECONDS - started)) s"
