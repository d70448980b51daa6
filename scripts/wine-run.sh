#!/usr/bin/env bash
# Runs a program of the Windows build under Wine (the Windows preset's
# emulator: ctest runs every Windows test through it):
#   scripts/wine-run.sh PROGRAM.exe [ARGUMENTS...]
# The Wine prefix is the build's own (PONTAREL_WINEPREFIX, else
# ~/.cache/pontarel-windows/wine), made on first use without asking for Mono
# or Gecko, and with its user folders inside it. Its temporary directory is on
# drive Z: (the machine's /), so that a test working in its temporary
# directory reads the machine's absolute paths (/work/..., the fixtures, the
# programs it starts) as Z:\work\...
set -euo pipefail
export WINEPREFIX="${PONTAREL_WINEPREFIX:-$HOME/.cache/pontarel-windows/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
# Wine writes a file's Windows name to the Unix file system in the locale's
# character set: under the C locale the tests' «Ølen» could not be made.
export LC_ALL=C.UTF-8
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
wine=$(command -v wine || echo /usr/lib/wine/wine64)
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX/temp"
    "$wine" wineboot --init >/dev/null 2>&1
    # A new prefix links the user's Documents, Desktop and the like to the
    # real home; what runs here must never write there.
    for folder in "$WINEPREFIX"/drive_c/users/*/*; do
        if [ -L "$folder" ]; then
            rm "$folder"
            mkdir -p "$folder"
        fi
    done
    # Wine takes TEMP and TMP from the prefix's registry, not from the caller.
    temp="Z:$(printf '%s' "$WINEPREFIX/temp" | tr / '\\')"
    for name in TEMP TMP; do
        "$wine" reg add 'HKCU\Environment' /v "$name" /t REG_SZ /d "$temp" /f >/dev/null 2>&1
    done
    "$(dirname "$wine")/wineserver" -w 2>/dev/null || wineserver -w 2>/dev/null || true
fi
# Qt's offscreen platform, which the tests use, reads its fonts from one folder
# instead of asking Windows: the faces that stand in for Arial, Courier New
# and Tahoma where those are missing, as on Linux.
fonts="$WINEPREFIX/qt-fonts"
if [ ! -d "$fonts" ]; then
    rm -rf "$fonts.new" && mkdir -p "$fonts.new"
    cp /usr/share/fonts/truetype/liberation/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf "$fonts.new/"
    mv "$fonts.new" "$fonts"
fi
export QT_QPA_FONTDIR="${QT_QPA_FONTDIR:-Z:$(printf '%s' "$fonts" | tr / '\\')}"
# Wine keeps the caller's QT_* variables from Windows programs (they are
# meant for the machine's own Qt) and passes WINEQT_* on as QT_*: the tests'
# QT_QPA_PLATFORM=offscreen must reach them.
while IFS='=' read -r name _; do
    case "$name" in QT_*) export "WINE$name=${!name}" ;; esac
done < <(env)
exec "$wine" "$@"
