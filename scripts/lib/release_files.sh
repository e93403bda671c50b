# shellcheck shell=bash
# The files of a release of one version, beside its SHA256SUMS, which names exactly these: the
# source, the Debian package, the portable Linux build, the Windows zip and the record of the
# inputs. Written here alone; release.sh makes and verifies them, the release test checks them.
# release_files <version>: their names, one a line.
release_files() {
    printf '%s\n' "kelvarin-$1.tar.gz" "kelvarin_$1_amd64.deb" "kelvarin-$1-linux-x86_64.tar.gz" \
        "kelvarin-$1-win64.zip" "kelvarin-$1.buildinfo"
}
