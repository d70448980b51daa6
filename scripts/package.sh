#!/usr/bin/env bash
# Builds the Debian package in Release, build-package/pontarel_<version>_<arch>.deb,
# and checks it with Debian's own tools (scripts/check-package.sh).
# Install it with   apt-get install ./build-package/pontarel_*.deb   (as root),
# which brings in the Qt libraries and fonts it depends on.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package
scripts/build.sh package
rm -f build-package/pontarel_*.deb
(cd build-package && cpack -G DEB)
# Debian's own checks (lintian, AppStream, the menu entry, the manual pages).
scripts/check-package.sh build-package/pontarel_*.deb
