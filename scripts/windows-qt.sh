#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows from Debian's own qt6-base source,
# once per machine, into a cache outside the repository:
#   scripts/windows-qt.sh            prints the cached Qt's prefix, building it first when missing
#   scripts/windows-qt.sh --cached   prints it when it is there; fails, building nothing, when not
# The cache is keyed by the Qt version and the options below, so changing
# either builds a new one beside the old.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
toolchain="$here/cmake/mingw-w64-x86_64.cmake"

qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/[+-].*//')"
options=(
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    # Debian's source leaves out the tablet header wintab.h.
    -DFEATURE_tabletevent=OFF
    # OpenGL stays on: the 6.4 Windows platform plugin does not compile without it.
    -DINPUT_openssl=no -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_doubleconversion=OFF
    -DCMAKE_BUILD_TYPE=Release
)
key="$(printf '%s\n' "$qt_version" "${options[@]}" "$(sha256sum "$toolchain" | cut -c1-16)" | sha256sum | cut -c1-12)"
cache="${PONTAREL_WINDOWS_CACHE:-$HOME/.cache/pontarel-windows}"
prefix="$cache/qt-$qt_version-static-$key"

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
if [ "${1:-}" = --cached ]; then
    echo "No Qt for Windows in $prefix" >&2
    exit 1
fi

work="$cache/work-$key"
mkdir -p "$work"
src="$(ls -d "$work"/qt6-base-*/ 2>/dev/null | head -n1 || true)"
if [ -z "$src" ]; then
    "$here/scripts/deb-source.sh" qt6-base "$(dpkg-query -W -f='${Version}' qt6-base-dev)" "$work"
    src="$(ls -d "$work"/qt6-base-*/ | head -n1)"
fi

echo "Building static Qt $qt_version for Windows in $work (about 75 minutes on two cores)" >&2
cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${options[@]}" >&2
cmake --build "$work/build" --parallel "$(nproc)" >&2
cmake --install "$work/build" >&2
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
