# shellcheck shell=bash
# Names what a build is made from, one input a line, "<kind> <name> <version> [<details>]", so
# that two builds' inputs can be compared line by line: the libraries' cache key is a hash of
# them (scripts/lib/third_party.sh) and a release records them in its .buildinfo
# (scripts/release.sh), which `release.sh --verify` compares with a published one
# (scripts/lib/verify_release.py).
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
