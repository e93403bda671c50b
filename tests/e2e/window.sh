#!/usr/bin/env bash
# The window as the window manager sees it, the credits intro with its sounds, then the main page.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init Window "$1"

game_start

expect_game_window
# Where the player looks: whole and centred on the screen, not where the library puts it.
expect_centred

# A title bar from the window manager, with a close action.
top="$(window_title_bar)"
[ "${top:-0}" -gt 0 ] || e2e_fail "the window has no title bar (frame extents: $(xprop -id "$WIN" _NET_FRAME_EXTENTS))"
xprop -id "$WIN" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_CLOSE ||
    e2e_fail "the window manager offers no close action for the window"

# Not resizable: the size hints pin both the smallest and the largest size to 1280 x 720, and
# the window manager refuses another size.
hints="$(xprop -id "$WIN" WM_NORMAL_HINTS)"
grep -q "minimum size: 1280 by 720" <<<"$hints" && grep -q "maximum size: 1280 by 720" <<<"$hints" ||
    e2e_fail "size hints do not fix the size at 1280x720: $hints"
xdotool windowsize "$WIN" 900 500
sleep 0.5
read -r width _ <<<"$(window_geometry)"
[ "$width" = 1280 ] || e2e_fail "the window could be resized to width $width"

# The three credits lines slide in one after the other (white, red, white) and stay until the
# main page replaces them after 300 steps. The last line is alone on screen with the others for
# only a second, so pictures are taken as fast as they come until the sound clock shows that the
# intro is well over, and looked at afterwards.
e2e_wait 10 "the intro's first sound" wav_past 0
shots=()
clocks=()
while [ ${#shots[@]} -lt 80 ]; do
    shot intro
    shots+=("$SHOT")
    clocks+=("$(wav_pos)")
    wav_past 8 && break
done
mapfile -t credits < <("$PYTHON" "$E2E_PY" credits "${shots[@]}")
mapfile -t pages < <("$PYTHON" "$E2E_PY" menu "${shots[@]}")
first_line=""; second_line=""; third_line=""; main_page=""
for i in "${!shots[@]}"; do
    read -r one two three <<<"${credits[$i]}"
    e2e_log "$(basename "${shots[$i]}") at ${clocks[$i]} s: credits $one $two $three, menu ${pages[$i]}"
    if [ "${pages[$i]}" = "intro -" ]; then
        [ -z "$first_line" ] && [ "$one" = 1 ] && first_line="$i"
        [ -z "$second_line" ] && [ "$one$two" = 11 ] && second_line="$i"
        [ -z "$third_line" ] && [ "$one$two$three" = 111 ] && third_line="$i"
    fi
    [ -z "$main_page" ] && [ "${pages[$i]}" = "main 0" ] && main_page="$i"
done
[ -n "$first_line" ] || e2e_fail "the first credits line never showed"
[ -n "$second_line" ] || e2e_fail "the red credits line never joined the first"
[ -n "$third_line" ] || e2e_fail "the third credits line never joined the other two"
[ -n "$main_page" ] && [ "$main_page" -gt "$third_line" ] ||
    e2e_fail "the main page with \"Play\" red did not follow the intro"
main_seen_at="${clocks[$main_page]}"
e2e_log "the main page came at ${main_seen_at} s on the sound clock"
# Five seconds of intro: its first update step opens the audio device and starts the clock.
awk -v t="$main_seen_at" 'BEGIN { exit !(t >= 3.5 && t <= 9) }' ||
    e2e_fail "the main page came at ${main_seen_at} s, expected about 5 s after the intro began"

# Sounds of the intro: one as it starts, one as the second line comes in (step 80) and one as
# the third does (step 220), 140 steps = 2.33 s after the second.
onsets="$("$PYTHON" "$E2E_PY" wav-onsets "$WAV")"
e2e_log "sounds start at: $onsets"
first="$(awk '{ print $1 }' <<<"$onsets")"
[ -n "$first" ] && awk -v t="$first" 'BEGIN { exit !(t < 1) }' ||
    e2e_fail "no sound at the start of the intro (sounds start at: $onsets)"
ding="$(awk '{ for (i = 2; i <= NF; i++) if ($i > 2 && $i < 6) { print $i; exit } }' <<<"$onsets")"
[ -n "$ding" ] || e2e_fail "no sound with the third credits line (sounds start at: $onsets)"
# The second one swells for a second; half a second in, the first one has already ended.
second="$(awk -v d="$ding" 'BEGIN { printf "%.3f", d - 140 / 60 }')"
expect_sound "$(plus "$second" 0.45)" "$(plus "$second" 0.9)" "the sound of the second credits line"

e2e_pass
