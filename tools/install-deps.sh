#!/usr/bin/env bash
# Installs the Debian packages the build, the content generator and the tests need
# (tools/packages.txt), and only the ones not installed yet: when nothing is missing
# it asks dpkg once and touches no package tool. A user other than root installs
# through sudo, after a line that says what is being installed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
mapfile -t packages < <(grep -v '^\s*#' "$here/packages.txt" | grep -v '^\s*$')
installed="$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${packages[@]}" 2> /dev/null |
    awk '$2 == "ii" { print $1 }' || true)"
missing=()
for package in "${packages[@]}"; do
    grep -qxF "$package" <<< "$installed" || missing+=("$package")
done
[ "${#missing[@]}" -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo > /dev/null; then
        echo "install-deps: ${#missing[@]} Debian packages are missing (${missing[*]});" \
            "install them as root, or install sudo" >&2
        exit 1
    fi
    as_root=(sudo)
fi
echo "install-deps: installing ${#missing[@]} missing Debian packages${as_root:+ through sudo}: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
