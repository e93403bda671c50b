# shellcheck shell=bash
# Names what a build is made from, one input a line, "<kind> <name> <version> [<details>]", so
# that two builds' inputs can be compared line by line: the libraries' cache key is a hash of
# them (scripts/lib/third_party.sh) and a release records them in its .buildinfo
# (scripts/release.sh), which `release.sh --verify` compares with a published one.
# The sourcing script defines fail.

# inputs_sha256 <file>: the file's sha256; the script ends where it cannot be read.
inputs_sha256() {
    local sum
    sum="$(sha256sum <"$1")" || fail "could not read $1 to record it"
    echo "${sum%% *}"
}

# inputs_of_packages <package...>: "tool <package> <version>" for each installed Debian package.
inputs_of_packages() {
    local pkg v
    for pkg in "$@"; do
        v="$(dpkg-query -W -f='${Version}' "$pkg" 2>/dev/null)" ||
            fail "the package $pkg is not installed (scripts/deps.sh installs it)"
        echo "tool $pkg $v"
    done
}

# inputs_of_programs <program...>: the Debian package each program comes from, as above.
inputs_of_programs() {
    local program path pkg
    for program in "$@"; do
        path="$(command -v "$program")" || fail "$program is missing (scripts/deps.sh installs it)"
        path="$(readlink -f "$path")"
        # A merged /usr: dpkg may know the file under /bin rather than /usr/bin.
        pkg="$(dpkg -S "$path" 2>/dev/null || dpkg -S "${path#/usr}" 2>/dev/null)" ||
            fail "$path is not from a Debian package: its version cannot be recorded"
        inputs_of_packages "${pkg%%:*}"
    done
}

# inputs_of_file <kind> <file>: "<kind> <file's name> <version> <package> <sha256>", the
# version and package of the Debian package that installed it ("-" for none).
inputs_of_file() {
    local kind="$1" file="$2" pkg="-" v="-" owner sum
    if owner="$(dpkg -S "$(readlink -f "$file")" 2>/dev/null)"; then
        pkg="${owner%%:*}"
        v="$(dpkg-query -W -f='${Version}' "$pkg")" || fail "the version of $pkg could not be read"
    fi
    sum="$(inputs_sha256 "$file")"
    echo "$kind $(basename "$file") $v $pkg $sum"
}

# inputs_compare <published> <here>: one line for each input that differs between two lists,
# keyed by kind and name: "<name>: published <version>, here <version>", or, where only the
# details after the version differ, "<name> <version>: published <details>, here <details>".
inputs_compare() {
    awk '
        function rest(   r, i) { r = ""; for (i = 4; i <= NF; i++) r = r (i > 4 ? " " : "") $i; return r }
        { key = $1 " " $2; name[key] = $2 }
        NR == FNR { pv[key] = $3; pd[key] = rest(); next }
        { hv[key] = $3; hd[key] = rest() }
        END {
            for (key in name) {
                p = (key in pv) ? pv[key] : "nothing"
                h = (key in hv) ? hv[key] : "nothing"
                if (p != h) print name[key] ": published " p ", here " h
                else if (pd[key] != hd[key]) print name[key] " " p ": published " pd[key] ", here " hd[key]
            }
        }' "$1" "$2" | LC_ALL=C sort
}
