#!/usr/bin/env bash
# PONTAREL for 64-bit Windows, made and tried on this Debian machine:
#   scripts/windows.sh             builds pontarel.exe and pontarel-cli.exe, runs the tests
#                                  under Wine, shows the main window under Wine, makes the
#                                  installer, installs it under Wine, starts the installed
#                                  program and uninstalls it; prints the installer's path
#   scripts/windows.sh --no-tests  builds and makes the installer only
# Everything comes from Debian (scripts/setup.sh windows): MinGW-w64, Wine, NSIS,
# and the sources of Qt and GLPK, built for Windows once per machine into
# ~/.cache/pontarel-windows (scripts/windows-qt.sh, scripts/windows-glpk.sh).
# The build is in build-windows/, the installer build-windows/PONTAREL-<version>-win64.exe,
# the picture of the main window build-windows/smoke/main-window.png.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
tests=1
case "${1:-}" in
"") ;;
--no-tests) tests=0 ;;
*)
    sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac
started=$(date +%s)

scripts/setup.sh windows
PONTAREL_WINDOWS_QT=$(scripts/windows-qt.sh)
PONTAREL_WINDOWS_GLPK=$(scripts/windows-glpk.sh)
export PONTAREL_WINDOWS_QT PONTAREL_WINDOWS_GLPK
build="$root/build-windows"
cmake --preset windows >/dev/null
cmake --build --preset windows

# The programs of the Windows build run under Wine in a prefix of the build's
# own, with its temporary folder on Z: (see scripts/wine-run.sh).
export PONTAREL_WINEPREFIX="$build/wine"
wine_run() { "$root/scripts/wine-run.sh" "$@"; }
wineserver_wait() { WINEPREFIX="$PONTAREL_WINEPREFIX" "$(dirname "$(command -v wine || echo /usr/lib/wine/wine64)")/wineserver" -w 2>/dev/null || WINEPREFIX="$PONTAREL_WINEPREFIX" wineserver -w || true; }
# The Windows path of a file in the prefix's drive C:.
prefix_path() { printf '%s\n' "$PONTAREL_WINEPREFIX/drive_c/$1"; }

# show_window SECONDS PICTURE PROGRAM.exe [ARGUMENTS...]: starts the window
# program under Wine on a virtual display, waits until its main window is
# there (at most SECONDS), saves a picture of the screen, and ends it.
show_window() {
    local seconds=$1 picture=$2
    shift 2
    local fb
    fb=$(mktemp -d)
    mkdir -p "$(dirname "$picture")"
    xvfb-run -a -s "-screen 0 1024x768x24 -fbdir $fb" bash -c '
        seconds=$1 fb=$2 picture=$3; shift 3
        "$@" &
        program=$!
        shown=1
        for _ in $(seq "$((seconds * 2))"); do
            if xwininfo -root -tree 2>/dev/null | grep -q "\"Skriv rapport for veteranserien\""; then
                shown=0
                break
            fi
            sleep 0.5
        done
        sleep 2
        convert "xwd:$fb/Xvfb_screen0" "$picture"
        kill "$program" 2>/dev/null || true
        wait "$program" 2>/dev/null || true
        exit "$shown"
    ' show-window "$seconds" "$fb" "$picture" "$@"
    local status=$?
    rm -rf "$fb"
    return "$status"
}

if [ "$tests" -eq 1 ]; then
    echo "== Tests under Wine"
    ctest --preset windows -j "$(nproc)"

    echo "== The main window under Wine"
    show_window 60 "$build/smoke/main-window.png" "$root/scripts/wine-run.sh" "$build/src/app/pontarel.exe"
    echo "Picture: $build/smoke/main-window.png"
fi

echo "== Installer"
(cd "$build" && cpack -G NSIS >/dev/null)
installer=$(ls "$build"/PONTAREL-*-win64.exe)

if [ "$tests" -eq 1 ]; then
    echo "== Installing, starting and uninstalling under Wine"
    user=$(basename "$(ls -d "$PONTAREL_WINEPREFIX"/drive_c/users/*/AppData/Local 2>/dev/null | sed 's:/AppData/Local$::' | grep -v /Public | head -n1)")
    installed=$(prefix_path "users/$user/AppData/Local/Programs/PONTAREL")
    documents=$(prefix_path "users/$user/Documents/Pontarel")
    rm -rf "$documents"
    wine_run "$installer" /S /CurrentUser
    wineserver_wait
    for file in pontarel.exe pontarel-cli.exe Avinstaller.exe README.md; do
        [ -f "$installed/$file" ] || { echo "Not installed: $installed/$file" >&2; exit 1; }
    done
    shortcut=$(ls "$PONTAREL_WINEPREFIX"/drive_c/users/"$user"/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs/"PONTAREL Veteranserierapport.lnk")
    echo "Start-menu entry: $shortcut"
    show_window 60 "$build/smoke/installed.png" "$root/scripts/wine-run.sh" "$installed/pontarel.exe" --default-directory
    [ -d "$documents" ] || { echo "The report folder was not made: $documents" >&2; exit 1; }
    echo "Report folder made: $documents"
    wine_run "$installed/Avinstaller.exe" /S /CurrentUser "_?=$(printf 'C:\\users\\%s\\AppData\\Local\\Programs\\PONTAREL' "$user")"
    wineserver_wait
    for file in pontarel.exe pontarel-cli.exe README.md; do
        [ ! -e "$installed/$file" ] || { echo "Left after uninstalling: $installed/$file" >&2; exit 1; }
    done
    [ ! -e "$shortcut" ] || { echo "Start-menu entry left after uninstalling" >&2; exit 1; }
    echo "Uninstalled."
fi

echo "Took $(( ($(date +%s) - started) / 60 )) min $(( ($(date +%s) - started) % 60 )) s."
echo "$installer"
