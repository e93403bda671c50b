# shellcheck shell=bash
# The files of a release of one version, beside its checksums, which name exactly these: the
# source, the Debian package, the portable Linux build, the Windows zip and the record of the
# inputs. Written here alone; release.sh makes and verifies them (and hands them to
# verify_release.py), the release tests check them. With "*" for the version, the names are
# patterns that a release of any version matches.

# The checksums' file.
# shellcheck disable=SC2034 # for the sourcing script
release_sums=SHA256SUMS

# release_record <version>: the record of the inputs.
release_record() { echo "kelvarin-$1.buildinfo"; }

# release_files <version>: the release's files, one a line, the record last.
release_files() {
    printf '%s\n' "kelvarin-$1.tar.gz" "kelvarin_$1_amd64.deb" "kelvarin-$1-linux-x86_64.tar.gz" \
        "kelvarin-$1-win64.zip"
    release_record "$1"
}
