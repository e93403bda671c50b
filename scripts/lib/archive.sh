# shellcheck shell=bash
# How the portable Linux tarball is packed (scripts/portable.sh, and tests/release when it packs
# that tarball again): names in order, no owner, fixed modes (whatever the umask), no name or time
# in the gzip header; the same files give the same bytes. The release's other archives are packed
# elsewhere: the source tarball by git archive, the Debian package and the Windows zip by CPack.

# pack_tree <parent> <folder> <tarball> [tar options...]: packs <parent>/<folder> into a .tar.gz.
# The release passes --mtime=@SOURCE_DATE_EPOCH; without it the files' own times are kept.
pack_tree() {
    local parent="$1" folder="$2" tarball="$3"
    shift 3
    tar --sort=name --owner=0 --group=0 --numeric-owner --format=gnu --mode=u+rwX,go=rX \
        "$@" -C "$parent" -cf - "$folder" | gzip -9n >"$tarball"
}
