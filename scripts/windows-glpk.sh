#!/usr/bin/env bash
# Builds GLPK (the team split's solver) as a static library for 64-bit
# Windows from Debian's own glpk source, once per machine, into the same
# cache as the Windows Qt:
#   scripts/windows-glpk.sh          prints the cached GLPK's prefix, building it first when missing
# Debian has no MinGW build of GLPK; its source builds as it is.
set -euo pipefail

version="$(dpkg-query -W -f='${Version}' libglpk-dev)"
compiler=x86_64-w64-mingw32-gcc-posix
options=(--host=x86_64-w64-mingw32 --disable-shared --enable-static)
# __WOE__ is GLPK's own switch to the Windows C library (strerror_s, gmtime_s).
cflags="-O2 -D__WOE__"
key="$(printf '%s\n' "$version" "${options[@]}" "$cflags" "$($compiler -dumpfullversion)" | sha256sum | cut -c1-12)"
cache="${PONTAREL_WINDOWS_CACHE:-$HOME/.cache/pontarel-windows}"
prefix="$cache/glpk-${version%%-*}-static-$key"

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$cache/work-glpk-$key"
rm -rf "$work"
mkdir -p "$work"
"$(dirname "$0")/deb-source.sh" glpk "$version" "$work"
src="$(ls -d "$work"/glpk-*/ | head -n1)"
echo "Building GLPK $version for Windows in $work (a few minutes)" >&2
(cd "$src" && ./configure "${options[@]}" CC="$compiler" CFLAGS="$cflags" --prefix="$prefix" >&2 \
    && make -j "$(nproc)" >&2 && make install >&2)
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
