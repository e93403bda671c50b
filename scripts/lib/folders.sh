# shellcheck shell=bash disable=SC2034 # out and tp_dir are set for the sourcing script
# made_folder <path>: makes the folder (with its parents) and prints its absolute path, so that a
# folder given relative to where a build script was started still means the same after it
# changes folder or hands the path to CMake.
made_folder() {
    mkdir -p "$1" && (cd "$1" && pwd)
}

# build_folders <build folder> [folder of the libraries, default the build folder]: sets out and
# tp_dir (scripts/lib/third_party.sh's) to the two, made and absolute, with a logs folder in out.
build_folders() {
    out="$(made_folder "$1")"
    tp_dir="$(made_folder "${2:-$out}")"
    mkdir -p "$out/logs"
}
