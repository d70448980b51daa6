#!/usr/bin/env bash
# Runs a program of the Windows build under Wine (the Windows preset's
# emulator: ctest runs every Windows test through it):
#   scripts/wine-run.sh PROGRAM.exe [ARGUMENTS...]
# The Wine prefix is the build's own (PONTAREL_WINEPREFIX, else
# ~/.cache/pontarel-windows/wine), made on first use without asking for Mono
# or Gecko. The temporary directory is on drive Z: (the machine's /), so that
# a test working in its temporary directory reads the machine's absolute
# paths (/work/..., the fixtures, the programs it starts) as Z:\work\...
set -euo pipefail
export WINEPREFIX="${PONTAREL_WINEPREFIX:-$HOME/.cache/pontarel-windows/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
wine=$(command -v wine || echo /usr/lib/wine/wine64)
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
    "$(dirname "$wine")/wineserver" -w 2>/dev/null || wineserver -w 2>/dev/null || true
fi
tmp="${TMPDIR:-/tmp}/pontarel-wine-$(id -u)"
mkdir -p "$tmp"
export TEMP="Z:${tmp//\//\\}" TMP="Z:${tmp//\//\\}"
exec "$wine" "$@"
