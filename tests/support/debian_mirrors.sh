# shellcheck shell=bash
# The Debian mirrors this machine's apt uses, for roots made with mmdebstrap: sets `archive` and
# `security` (empty when apt has no security source). Sourced by the scripts that make roots.
# shellcheck disable=SC2034 # archive and security are for the script that sources this
debian_mirrors() {
    local host_suite
    host_suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    archive="$(apt-get indextargets --format '$(SITE)' "Codename: $host_suite" | head -n 1)"
    security="$(apt-get indextargets --format '$(SITE)' "Codename: $host_suite-security" | head -n 1)"
}
