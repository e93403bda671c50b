#!/usr/bin/env bash
# The desktops stage of the test command: installs the common Linux desktops, starts each one
# headless in turn and plays the plain build's game on it (tests/desktops/play.sh): openbox and
# Xfce's xfwm4 on a virtual X server of one 1920 x 1080 monitor; GNOME's mutter, KDE's kwin and
# sway as Wayland compositors with Xwayland, each with one 1920 x 1080 monitor and then with two
# side by side, the primary one on the right; weston with Xwayland on one monitor. On every one
# the window must be whole and centred on the primary monitor and fullscreen exactly that
# monitor, and D must move the ship in both. Weston ignores where a program moves its window once
# it is shown: there the window may be anywhere, and only fullscreen is looked at closely.
# Must run as root (it installs packages, makes a user for sway, which refuses to run as root,
# and mounts its own X socket folder). The game is the plain build's (build/, made if missing).
# Usage: tests/desktops/run.sh [desktop[-monitors]...]   (all by default; openbox xfwm4 mutter kwin
# sway weston, or one of their games: openbox-1 xfwm4-1 mutter-1 mutter-2 kwin-1 kwin-2 sway-1
# sway-2 weston-1)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
here="$root/tests/desktops"
build="$root/build"

fail() {
    echo "FAIL: desktops: $*"
    exit 1
}

[ "$(id -u)" = 0 ] || fail "run it as root: it installs the desktops and makes a user for sway"

# Xwayland's servers want the X socket folder writable by all and sticky, which one left by
# another X server need not be; the stage runs with a folder of its own, seen only by what it
# starts, so it neither depends on the machine's nor leaves sockets in it.
if [ -z "${KELVARIN_DESKTOPS_INSIDE:-}" ]; then
    started=$SECONDS
    # kwin with the window frames KDE draws by default; kscreen-doctor and the Qt plugin it
    # talks to kwin through; gdbus for mutter.
    "$root/scripts/deps.sh" xfwm4 mutter kwin-wayland kwin-style-breeze libkf5screen-bin \
        qtwayland5 sway weston xwayland dbus-daemon libglib2.0-bin
    echo "desktops: installed in $((SECONDS - started)) s"
    # The plain build as the test command makes it (quick when it is up to date).
    [ -f "$build/CMakeCache.txt" ] ||
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARIN_WERROR=ON >/dev/null
    cmake --build "$build" -j2 --target kelvarin >/dev/null
    exec env KELVARIN_DESKTOPS_INSIDE=1 unshare --mount --propagation private "$0" "$@"
fi
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix

work="$build/desktops"
rm -rf "$work"
mkdir -p "$work"
export ALSOFT_DRIVERS=null
# The e2e rig's files stay inside the build folder.
export TMPDIR="$work"

# sway's own unprivileged user, with a folder it can reach wherever the checkout is.
sway_user=kelvarin-desktops
id "$sway_user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$sway_user"
sway_home="$(mktemp -d /tmp/kelvarin-sway.XXXXXX)"
chmod 755 "$sway_home"

# Each process a desktop is started with leads a process group of its own, which holds all it
# starts in turn (its session bus, its Xwayland): the groups are ended by their ids when the
# desktop is done with.
desktop_groups=()
# in_group <command...>: runs the command in the background as a new group's leader.
in_group() {
    setsid "$@" &
    desktop_groups+=($!)
}
stop_desktop() {
    local group _
    for group in "${desktop_groups[@]}"; do
        kill -- "-$group" 2>/dev/null || true
    done
    for group in "${desktop_groups[@]}"; do
        for _ in $(seq 1 50); do kill -0 -- "-$group" 2>/dev/null || break; sleep 0.1; done
        kill -KILL -- "-$group" 2>/dev/null || true
    done
    desktop_groups=()
    unset DISPLAY XAUTHORITY
}
trap 'stop_desktop; rm -rf "$sway_home"' EXIT

# wait_for <seconds> <what> <log> <command...>
wait_for() {
    local seconds="$1" what="$2" log="$3" _
    shift 3
    for _ in $(seq 1 $((seconds * 10))); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "--- $log (last lines) ---"
    tail -n 20 "$log"
    fail "$what did not come within $seconds s"
}

# A window manager is working on the X display: it has named its check window.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# monitors_are <n> <primary x>: xrandr lists n monitors, the primary (else the first) at x.
monitors_are() {
    local listed
    listed="$(xrandr --listmonitors)"
    [ "$(sed -n 's/^Monitors: //p' <<<"$listed")" = "$1" ] || return 1
    local primary
    primary="$(source "$root/tests/support/rig.sh" && primary_monitor)"
    [ "${primary%% *}" = "$2" ]
}

# private_runtime <name>: a fresh XDG_RUNTIME_DIR, only its owner's (as Wayland compositors want).
private_runtime() {
    export XDG_RUNTIME_DIR="$work/$1-runtime"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# A virtual X server of one 1920 x 1080 monitor and the window manager given.
start_on_xvfb() {
    local name="$1" log="$work/$1.log"
    shift
    local number="$work/$name.display"
    in_group Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$number" >"$log.xvfb" 2>&1
    wait_for 10 "Xvfb" "$log.xvfb" test -s "$number"
    DISPLAY=":$(cat "$number")"
    export DISPLAY
    in_group "$@" >"$log" 2>&1
    wait_for 30 "$name" "$log" wm_ready
}

start_openbox() { start_on_xvfb openbox openbox --sm-disable; }
# xfwm4 reads its settings from xfconf's daemon, which a session bus starts.
start_xfwm4() { start_on_xvfb xfwm4 dbus-run-session -- xfwm4 --compositor=off --sm-client-disable; }

# mutter <monitors>: its Xwayland display is named in its log, its authority file kept in its
# runtime folder; the primary is moved to the right monitor over D-Bus.
start_mutter() {
    local count="$1" log="$work/mutter-$1.log" monitors=() _
    private_runtime "mutter-$count"
    for _ in $(seq 1 "$count"); do monitors+=(--virtual-monitor 1920x1080); done
    local bus="$work/mutter-$count.bus"
    in_group dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$0"; exec "$@"' "$bus" \
        mutter --headless --wayland "${monitors[@]}" >"$log" 2>&1
    wait_for 30 "mutter's X display" "$log" grep -q "Using public X11 display" "$log"
    DISPLAY="$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$log" | head -n 1)"
    export DISPLAY
    XAUTHORITY="$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* | head -n 1)"
    export XAUTHORITY
    wait_for 30 "mutter" "$log" wm_ready
    [ "$count" = 2 ] || return 0
    local state serial
    state="$(DBUS_SESSION_BUS_ADDRESS="$(cat "$bus")" gdbus call --session \
        --dest org.gnome.Mutter.DisplayConfig --object-path /org/gnome/Mutter/DisplayConfig \
        --method org.gnome.Mutter.DisplayConfig.GetCurrentState)"
    serial="$(sed -n 's/^(uint32 \([0-9]*\),.*/\1/p' <<<"$state")"
    # Method 1 applies the layout for this session only: Meta-0 on the left, Meta-1 on the
    # right and primary.
    DBUS_SESSION_BUS_ADDRESS="$(cat "$bus")" gdbus call --session \
        --dest org.gnome.Mutter.DisplayConfig --object-path /org/gnome/Mutter/DisplayConfig \
        --method org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig "$serial" 1 \
        "[(0, 0, 1.0, 0, false, [('Meta-0', '1920x1080@60.000', @a{sv} {})]),
          (1920, 0, 1.0, 0, true, [('Meta-1', '1920x1080@60.000', @a{sv} {})])]" "@a{sv} {}" \
        >>"$log" 2>&1 || fail "mutter refused the monitors' layout (log: $log)"
    wait_for 10 "the primary monitor on the right" "$log" monitors_are 2 1920
}

# kwin <monitors>: the binary's file capability may be refused at exec in a container, so a copy
# without it runs; the programs it starts are told its X display.
start_kwin() {
    local count="$1" log="$work/kwin-$1.log"
    private_runtime "kwin-$count"
    local kwin="$work/kwin_wayland" env="$work/kwin-$count.env"
    [ -x "$kwin" ] || cp /usr/bin/kwin_wayland "$kwin"
    in_group dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$0.bus"; exec "$@"' "$env" \
        "$kwin" --virtual --xwayland --width 1920 --height 1080 --output-count "$count" \
        --socket kelvarin-kwin "sh -c 'env >$env.tmp && mv $env.tmp $env'" \
        >"$log" 2>&1
    wait_for 60 "kwin's X display" "$log" test -s "$env"
    DISPLAY="$(sed -n 's/^DISPLAY=//p' "$env")"
    export DISPLAY
    XAUTHORITY="$(sed -n 's/^XAUTHORITY=//p' "$env")"
    export XAUTHORITY
    wait_for 30 "kwin" "$log" wm_ready
    [ "$count" = 2 ] || return 0
    # kscreen-doctor asks its backend, started by the session bus, to make the change: the bus
    # hands it the compositor to talk to. (Run inside kscreen-doctor, that backend crashes on a
    # change: it looks the outputs up by numbers it gave out anew.)
    DBUS_SESSION_BUS_ADDRESS="$(cat "$env.bus")"
    export DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY=kelvarin-kwin QT_QPA_PLATFORM=wayland \
        KSCREEN_BACKEND=KWayland KSCREEN_BACKEND_INPROCESS=0
    dbus-update-activation-environment XDG_RUNTIME_DIR WAYLAND_DISPLAY QT_QPA_PLATFORM \
        KSCREEN_BACKEND >>"$log" 2>&1
    kscreen-doctor output.Virtual-1.priority.1 >>"$log" 2>&1 ||
        fail "kscreen-doctor could not make the right monitor primary (log: $log)"
    unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY QT_QPA_PLATFORM KSCREEN_BACKEND KSCREEN_BACKEND_INPROCESS
    wait_for 10 "the primary monitor on the right" "$log" monitors_are 2 1920
}

# sway <monitors>, as its own user; it names no primary monitor, so the first output it lists is
# put on the right. The game runs as root: the X server lets root's programs in.
start_sway() {
    local count="$1" log="$work/sway-$1.log" runtime="$sway_home/runtime-$1"
    mkdir -p "$runtime"
    chown "$sway_user" "$runtime"
    chmod 700 "$runtime"
    local config="$sway_home/config-$count" display="$runtime/display"
    {
        echo "xwayland enable"
        if [ "$count" = 2 ]; then
            echo "output HEADLESS-1 resolution 1920x1080 position 1920 0"
            echo "output HEADLESS-2 resolution 1920x1080 position 0 0"
        else
            echo "output HEADLESS-1 resolution 1920x1080 position 0 0"
        fi
        echo "exec sh -c 'echo \$DISPLAY >$display.tmp && mv $display.tmp $display'"
    } >"$config"
    chmod 644 "$config"
    in_group runuser -u "$sway_user" -- env -i -C / PATH="$PATH" XDG_RUNTIME_DIR="$runtime" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_HEADLESS_OUTPUTS="$count" sway -c "$config" >"$log" 2>&1
    wait_for 30 "sway's X display" "$log" test -s "$display"
    DISPLAY="$(cat "$display")"
    export DISPLAY
    unset XAUTHORITY
    wait_for 30 "sway's Xwayland" "$log" runuser -u "$sway_user" -- env -C / DISPLAY="$DISPLAY" \
        xhost +si:localuser:root
    wait_for 30 "sway" "$log" wm_ready
    wait_for 10 "sway's monitors" "$log" monitors_are "$count" "$( [ "$count" = 2 ] && echo 1920 || echo 0)"
}

# weston's headless backend makes no seat, so no keyboard, and its Xwayland ends at the first
# key pressed through XTest; on a virtual X server, its X11 backend takes the keyboard from it.
start_weston() {
    local log="$work/weston.log" number="$work/weston.xvfb-display"
    private_runtime weston
    in_group Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$number" \
        >"$log.xvfb" 2>&1
    wait_for 10 "Xvfb" "$log.xvfb" test -s "$number"
    DISPLAY=":$(cat "$number")" in_group weston --backend=x11-backend.so --use-pixman --xwayland \
        --width=1920 --height=1080 --socket=kelvarin-weston --log="$log" >"$log.out" 2>&1
    wait_for 30 "weston's X display" "$log" grep -q "xserver listening on display" "$log"
    DISPLAY="$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" | head -n 1)"
    export DISPLAY
    unset XAUTHORITY
    wait_for 30 "weston" "$log" wm_ready
}

# on <desktop> <monitors> [play.sh options]: one game on the desktop.
results=()
on() {
    local desktop="$1" count="$2" t0=$SECONDS
    shift 2
    local name="$desktop-$count"
    echo "== $desktop, $count monitor(s) =="
    case "$desktop" in
    openbox | xfwm4 | weston) "start_$desktop" ;;
    *) "start_$desktop" "$count" ;;
    esac
    echo "monitors: $(xrandr --listmonitors | tail -n +2 | xargs)"
    local status=0 out="$work/$name.play"
    "$here/play.sh" "$build" "$name" "$@" 2>&1 | tee "$out" || status=$?
    stop_desktop
    [ "$status" = 0 ] || fail "the game on $desktop with $count monitor(s)"
    results+=("$name ($((SECONDS - t0)) s): $(sed -n 's/^PASS: [^:]*: //p' "$out")")
}

# Which games to play: all, or those named on the command line, by desktop (mutter) or by
# desktop and monitors (mutter-2).
chosen=("$@")
want() {
    [ ${#chosen[@]} -eq 0 ] && return 0
    local name
    for name in "${chosen[@]}"; do
        [ "$name" = "$1" ] || [ "$name" = "$1-$2" ] && return 0
    done
    return 1
}

for game in openbox-1 xfwm4-1 mutter-1 mutter-2 kwin-1 kwin-2 sway-1 sway-2 weston-1; do
    desktop="${game%-*}"
    count="${game##*-}"
    want "$desktop" "$count" || continue
    # Weston leaves the window where the library put it.
    if [ "$desktop" = weston ]; then
        on weston 1 --any-window-place
    else
        on "$desktop" "$count"
    fi
done
printf '%s\n' "${results[@]}"
