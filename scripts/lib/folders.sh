# shellcheck shell=bash
# made_folder <path>: makes the folder (with its parents) and prints its absolute path, so that a
# folder given relative to where a build script was started still means the same after it
# changes folder or hands the path to CMake.
made_folder() {
    mkdir -p "$1" && (cd "$1" && pwd)
}
