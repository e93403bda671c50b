#!/usr/bin/env bash
# The portable program runs on any desktop Linux only if it asks for nothing a desktop may lack:
#   - its NEEDED libraries are glibc's, libGL, libX11, libXrandr, libXcursor, libudev and the
#     libopenal.so.1 that ships beside it (no libstdc++ or libgcc_s: those are linked in);
#   - it finds that libopenal.so.1 through RUNPATH (or RPATH) $ORIGIN, and nothing else;
#   - libopenal.so.1 itself needs only glibc's libraries;
#   - neither asks for a glibc symbol version newer than Debian 12's glibc (2.36).
# Prints every rule broken, naming the file and the entry, and exits 1; exits 0 when all hold.
# Usage: check_elf.sh <program> <libopenal.so.1>
set -uo pipefail
program="$1"
openal="$2"

glibc_libs=(libc.so.6 libm.so.6 libpthread.so.0 libdl.so.2 librt.so.1 ld-linux-x86-64.so.2)
program_libs=("${glibc_libs[@]}" libGL.so.1 libX11.so.6 libXrandr.so.2 libXcursor.so.1
    libudev.so.1 libopenal.so.1)
newest_glibc=2.36

failures=0
broken() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# dynamic_entries <file> <tag>: the values of one kind of dynamic entry, one a line.
dynamic_entries() {
    readelf -d -W "$1" | sed -n "s/.*($2) *[A-Za-z ]*: \[\(.*\)\]$/\1/p"
}

# check_needed <file> <allowed...>
check_needed() {
    local file="$1" lib
    shift
    local allowed=" $* "
    for lib in $(dynamic_entries "$file" NEEDED); do
        case "$allowed" in
        *" $lib "*) ;;
        *) broken "$(basename "$file") needs $lib, which is not on the allow-list" ;;
        esac
    done
}

# check_glibc_versions <file>: the GLIBC_ versions the file asks for.
check_glibc_versions() {
    local file="$1" v
    for v in $(readelf -V -W "$1" | grep -o 'Name: GLIBC_[0-9.]*' | sed 's/Name: GLIBC_//' | sort -uV); do
        if [ "$(printf '%s\n%s\n' "$v" "$newest_glibc" | sort -V | tail -n1)" != "$newest_glibc" ]; then
            broken "$(basename "$file") asks for GLIBC_$v, newer than Debian 12's glibc $newest_glibc"
        fi
    done
}

for f in "$program" "$openal"; do
    readelf -h "$f" >/dev/null 2>&1 || {
        echo "FAIL: $f is not an ELF file"
        exit 1
    }
done

check_needed "$program" "${program_libs[@]}"
check_needed "$openal" "${glibc_libs[@]}"
runpath="$({ dynamic_entries "$program" RUNPATH; dynamic_entries "$program" RPATH; } | paste -sd' ')"
# shellcheck disable=SC2016 # $ORIGIN is the loader's word, not the shell's.
[ "$runpath" = '$ORIGIN' ] ||
    broken "$(basename "$program")'s RUNPATH/RPATH is \"$runpath\", expected \$ORIGIN alone"
check_glibc_versions "$program"
check_glibc_versions "$openal"

[ "$failures" = 0 ] || exit 1
echo "PASS: $(basename "$program") and $(basename "$openal") need only the allow-list's libraries and glibc $newest_glibc"
