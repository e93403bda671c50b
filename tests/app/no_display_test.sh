#!/usr/bin/env bash
# Starts the program and the installed launcher where no display can be reached, as from an SSH
# session without one: each must say so in one line on its error output and exit with status 1,
# not abort in the window library.
# Usage: no_display_test.sh <path to kelvarin> <build dir>
set -u
program="$1"
build="$2"
expected="Kelvarin needs a graphical display; none could be opened (is DISPLAY set?)"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# A failure here must not leave a core file behind either.
ulimit -c 0

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A display number no server listens on.
unused_display() {
    local n=90
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    echo ":$n"
}

# check <what> <command> <the line expected> <environment changes...>
check() {
    local what="$1" command="$2" line="$3"
    shift 3
    local err="$scratch/stderr.txt" out="$scratch/stdout.txt"
    (cd "$scratch/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY "$@" "$command" >"$out" 2>"$err")
    local status=$?
    [ "$status" = 1 ] || fail "$what: exit status $status, expected 1"
    local lines
    lines="$(wc -l <"$err")"
    [ "$lines" = 1 ] || fail "$what: $lines lines on the error output, expected one"
    [ "$(head -n 1 "$err")" = "$line" ] || fail "$what: the error output is not \"$line\""
    if grep -qi "abort\|Failed to open X11 display" "$err" "$out"; then
        fail "$what: the window library's failure shows"
    fi
    if [ "$status" != 1 ] || [ "$lines" != 1 ]; then
        echo "--- error output of $what ---"
        cat "$err"
    fi
}

mkdir -p "$scratch/elsewhere"
# The program beside its Resources, and from a folder without them: the display is asked first.
check "kelvarin without DISPLAY" "$program" "$expected"
check "kelvarin with an empty DISPLAY" "$program" "$expected" DISPLAY=
bad="$(unused_display)"
check "kelvarin with DISPLAY=$bad, where no server listens" "$program" \
    "Kelvarin needs a graphical display; none could be opened at DISPLAY=$bad" DISPLAY="$bad"

# The launcher of an installed game. It sits in bin/, or in games/ as Debian places games.
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
launcher=""
for candidate in "$prefix/bin/kelvarin" "$prefix/games/kelvarin"; do
    [ -x "$candidate" ] && launcher="$candidate" && break
done
if [ -z "$launcher" ]; then
    fail "no launcher in $prefix/bin or $prefix/games"
else
    check "the installed launcher without DISPLAY" "$launcher" "$expected"
fi

if [ "$failures" != 0 ]; then
    exit 1
fi
echo "PASS: the program and the installed launcher say in one line that no display could be opened, and exit with 1"
