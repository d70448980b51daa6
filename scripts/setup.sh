#!/usr/bin/env bash
# Installs from Debian what one command needs on a Debian 12 machine:
#   scripts/setup.sh run       building and running the program (scripts/run.sh)
#   scripts/setup.sh test      and the test suite, screenshots (scripts/test.sh)
#   scripts/setup.sh bench     and Google Benchmark (scripts/bench.sh)
#   scripts/setup.sh fuzz      and clang with libFuzzer (scripts/fuzz.sh)
#   scripts/setup.sh package   and the Debian packaging tools (scripts/package.sh)
#   scripts/setup.sh [all]     everything above
#   scripts/setup.sh windows   the Windows build, its tests under Wine and its
#                              installer (scripts/windows.sh; not part of all)
# Safe to run again: packages already present are skipped, and nothing is
# fetched when all are there.
set -euo pipefail

run=(
    cmake ninja-build g++ pkg-config ccache
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # lrelease, which compiles the Norwegian words of Qt's own dialogs.
    qt6-l10n-tools
    fonts-liberation fonts-dejavu-core
    libglpk-dev
    # The print job asks CUPS itself through libcups.
    libcups2-dev
    # The user guide in HTML, written from its Markdown at build time.
    python3-markdown
)
# The print tests' own CUPS spooler and its admin tools; clang-format for the
# layout check; the accessibility bus, its Python client and a window manager
# for the test that reads the windows as a screen reader does.
test=(
    xvfb xauth poppler-utils desktop-file-utils cups-daemon cups-client clang-format
    dbus-daemon at-spi2-core python3-pyatspi openbox
)
bench=(libbenchmark-dev)
fuzz=(clang libclang-rt-dev)
# Packaging, and Debian's own checks of the package (scripts/check-package.sh).
package=(dpkg-dev file desktop-file-utils lintian appstream man-db)
# The Windows build: MinGW-w64 (and make for GLPK), the sources of Qt and GLPK (dpkg-source), Wine
# for the tests, the icon's pictures, NSIS for the installer, and a virtual
# display with a picture of it for the smoke run.
windows=(
    g++-mingw-w64-x86-64-posix make dpkg-dev
    wine wine64 xvfb xauth x11-utils imagemagick
    librsvg2-bin icoutils nsis
)

case "${1:-all}" in
    run) packages=("${run[@]}") ;;
    test) packages=("${run[@]}" "${test[@]}") ;;
    bench) packages=("${run[@]}" "${bench[@]}") ;;
    fuzz) packages=("${run[@]}" "${fuzz[@]}") ;;
    package) packages=("${run[@]}" "${package[@]}") ;;
    all) packages=("${run[@]}" "${test[@]}" "${bench[@]}" "${fuzz[@]}" "${package[@]}") ;;
    windows) packages=("${run[@]}" "${windows[@]}") ;;
    *)
        sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//' >&2
        exit 2
        ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
