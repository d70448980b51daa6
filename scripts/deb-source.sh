#!/usr/bin/env bash
# Fetches and unpacks a Debian source package into a directory:
#   scripts/deb-source.sh PACKAGE VERSION DIR
# apt-get source needs a deb-src entry for the archive the machine already
# uses; one is added (as /etc/apt/sources.list.d/pontarel-deb-src.sources)
# when the machine has none.
set -euo pipefail
package=$1 version=$2 dir=$3

if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    sed -n '/^Types:/,/^$/p' /etc/apt/sources.list.d/debian.sources \
        | sed 's/^Types: deb$/Types: deb-src/' \
        | $sudo tee /etc/apt/sources.list.d/pontarel-deb-src.sources >/dev/null
    $sudo apt-get update -qq
fi
mkdir -p "$dir"
cd "$dir"
apt-get source --download-only "$package=$version" >&2
dpkg-source -x ./*.dsc >&2
