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
wineserver_bin=$(dirname "$(command -v wine || echo /usr/lib/wine/wine64)")/wineserver
[ -x "$wineserver_bin" ] || wineserver_bin=wineserver
wineserver_wait() { WINEPREFIX="$PONTAREL_WINEPREFIX" "$wineserver_bin" -w || true; }
# Ends every program of the prefix and its server. The prefix's desktop
# (explorer.exe) picks the display driver once, when it starts: a desktop left
# over from the tests or a silent install, started without a display, would
# make every later window of the prefix invisible.
wineserver_end() {
    WINEPREFIX="$PONTAREL_WINEPREFIX" "$wineserver_bin" -k 2>/dev/null || true
    wineserver_wait
}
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
    wineserver_end
    xvfb-run -a -s "-screen 0 1024x768x24 -fbdir $fb" bash -c '
        seconds=$1 fb=$2 picture=$3 end_wine=$4; shift 4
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
        # Nothing of the prefix outlives this display.
        WINEPREFIX="$PONTAREL_WINEPREFIX" "$end_wine" -k 2>/dev/null || true
        WINEPREFIX="$PONTAREL_WINEPREFIX" "$end_wine" -w 2>/dev/null || true
        exit "$shown"
    ' show-window "$seconds" "$fb" "$picture" "$wineserver_bin" "$@"
    local status=$?
    rm -rf "$fb"
    return "$status"
}

# The prefix is made once, before tests running side by side would each start making it.
"$root/scripts/wine-run.sh" cmd /c ver >/dev/null

if [ "$tests" -eq 1 ]; then
    echo "== Tests under Wine"
    if ! ctest --preset windows -j "$(nproc)"; then
        # Each test's report is in a file beside it (see tests/CMakeLists.txt).
        echo "What the failed tests reported:" >&2
        grep -l '^FAIL!' "$build"/tests/*/test_*.txt 2>/dev/null | while read -r log; do
            echo "== $log"
            grep -A4 '^FAIL!' "$log"
        done >&2
        exit 1
    fi

    echo "== The main window under Wine"
    show_window 60 "$build/smoke/main-window.png" "$root/scripts/wine-run.sh" "$build/src/app/pontarel.exe"
    echo "Picture: $build/smoke/main-window.png"
fi

echo "== Installer"
(cd "$build" && cpack -G NSIS >/dev/null)
installer=$(ls "$build"/PONTAREL-*-win64.exe)

# try_installer MODE FOLDER MENU: installs silently for MODE (CurrentUser or
# AllUsers), checks the files and the Start-menu entry, starts the installed
# program in its report folder under Documents (made when missing) and sees
# its main window, uninstalls and checks that nothing of it is left.
try_installer() {
    local mode=$1 installed=$2 menu=$3
    local documents
    documents=$(prefix_path "users/$wine_user/Documents/Pontarel")
    # Never the machine's own home (scripts/wine-run.sh makes the folders real).
    [ ! -L "$(dirname "$documents")" ] || { echo "Documents is a link out of the prefix" >&2; return 1; }
    rm -rf "$documents"
    "$root/scripts/wine-run.sh" "$installer" /S "/$mode"
    wineserver_wait
    for file in pontarel.exe pontarel-cli.exe Avinstaller.exe README.md \
        brukerveiledning/index.html brukerveiledning/screenshots/mainwindow.png; do
        [ -f "$installed/$file" ] || { echo "Not installed: $installed/$file" >&2; return 1; }
    done
    local shortcut="$menu/PONTAREL Veteranserierapport.lnk"
    local guide="$menu/PONTAREL brukerveiledning.lnk"
    [ -f "$shortcut" ] || { echo "No Start-menu entry: $shortcut" >&2; return 1; }
    [ -f "$guide" ] || { echo "No Start-menu entry: $guide" >&2; return 1; }
    show_window 60 "$build/smoke/installed-$mode.png" "$root/scripts/wine-run.sh" \
        "$installed/pontarel.exe" --default-directory
    [ -d "$documents" ] || { echo "The report folder was not made: $documents" >&2; return 1; }
    "$root/scripts/wine-run.sh" "$installed/Avinstaller.exe" /S "/$mode"
    wineserver_wait
    [ ! -e "$installed" ] || { echo "Left after uninstalling: $installed" >&2; return 1; }
    [ ! -e "$shortcut" ] || { echo "Left after uninstalling: $shortcut" >&2; return 1; }
    [ ! -e "$guide" ] || { echo "Left after uninstalling: $guide" >&2; return 1; }
    echo "$mode: installed in $installed, started in $documents, uninstalled."
}

if [ "$tests" -eq 1 ]; then
    echo "== Installing, starting and uninstalling under Wine"
    wine_user=$(basename "$(ls -d "$PONTAREL_WINEPREFIX"/drive_c/users/*/AppData | grep -v /Public/ | head -n1 | xargs dirname)")
    try_installer CurrentUser "$(prefix_path "users/$wine_user/AppData/Local/Programs/PONTAREL")" \
        "$(prefix_path "users/$wine_user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs")"
    try_installer AllUsers "$(prefix_path "Program Files/PONTAREL")" \
        "$(prefix_path "ProgramData/Microsoft/Windows/Start Menu/Programs")"
fi

echo "Took $(( ($(date +%s) - started) / 60 )) min $(( ($(date +%s) - started) % 60 )) s."
echo "$installer"
