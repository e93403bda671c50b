# shellcheck shell=bash
# The build scripts' one-line messages, each led by the script's own name (release.sh quotes the
# last such line of a step that failed): say on the standard output, fail on the error output,
# ending the script.
script_name="$(basename "$0")"
say() { echo "$script_name: $*"; }
fail() {
    echo "$script_name: $*" >&2
    exit 1
}
