#!/usr/bin/env bash
# Debian's own checks of the package: lintian on the .deb, and on its files
# AppStream's validator (the metadata), desktop-file-validate (the two menu
# entries), man (the manual pages, which must render without a warning), and
# that the user guide is there with its pictures.
#   scripts/check-package.sh [FILE.deb]   default: the one scripts/package.sh made
# Every lintian error and warning fails; what lintian still says and why is
# in the README's packaging section.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package

if [ $# -ge 1 ]; then
    deb=$(realpath "$1")
else
    debs=(build-package/pontarel_*.deb)
    if [ ! -f "${debs[0]}" ]; then
        echo "no package in build-package/: run scripts/package.sh first" >&2
        exit 2
    fi
    deb=$(realpath "${debs[0]}")
fi

lintian --fail-on error,warning --display-info "$deb"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
appstreamcli validate --no-net --pedantic "$unpacked"/usr/share/metainfo/*.metainfo.xml
for entry in pontarel.desktop pontarel-brukerveiledning.desktop; do
    desktop-file-validate "$unpacked/usr/share/applications/$entry"
done
# The user guide, where `pontarel --brukerveiledning` looks for it, with
# every picture it shows.
guide="$unpacked/usr/share/pontarel/brukerveiledning"
if [ ! -s "$guide/index.html" ]; then
    echo "the package has no user guide: /usr/share/pontarel/brukerveiledning/index.html" >&2
    exit 1
fi
grep -o '<img[^>]* src="[^"]*"' "$guide/index.html" | sed 's/.* src="\([^"]*\)"/\1/' |
    while read -r picture; do
        if [ ! -s "$guide/$picture" ]; then
            echo "the user guide shows $picture, which the package lacks" >&2
            exit 1
        fi
    done
for page in "$unpacked"/usr/share/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "$(basename "$page"): $warnings" >&2
        exit 1
    fi
done
echo "package checks passed: $(basename "$deb")"
