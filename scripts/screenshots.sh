#!/usr/bin/env bash
# Renders the screenshot gallery into docs/screenshots (or the directory given):
# every window and panel of the program in its meaningful states, and the
# first page of a printed report.
#
#   scripts/screenshots.sh [OUTPUT-DIRECTORY]
#
# Builds only what it needs in build/, renders the windows on a virtual
# display (xvfb-run) and prints a sample report with pontarel-cli into a PDF,
# whose first page pdftoppm turns into printed-report.png.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="$(realpath -m "${1:-docs/screenshots}")"
mkdir -p "$out"

renderers=(
    tests/app/pontarel-screenshots
    tests/registry/pontarel-registry-screenshots
    tests/entry/pontarel-entry-screenshots
    tests/entry/pontarel-season-screenshots
    tests/editor/pontarel-editor-screenshots
    tests/output/pontarel-standings-screenshots
)
# A build directory that exists keeps its own configuration.
if [ -f build/CMakeCache.txt ]; then
    cmake -S . -B build >/dev/null
else
    cmake --preset default >/dev/null
fi
cmake --build build -j2 --target pontarel-cli \
    pontarel-screenshots pontarel-registry-screenshots \
    pontarel-entry-screenshots pontarel-season-screenshots pontarel-editor-screenshots \
    pontarel-standings-screenshots

sample="$(mktemp -d)"
trap 'rm -rf "$sample"' EXIT

# One virtual display for all renderers; the entry renderer leaves its sample
# report (RAPPORT.VSR and the five group files of report 1) in $sample.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    set -euo pipefail
    out="$1"; sample="$2"; shift 2
    for renderer in "$@"; do
        if [ "$renderer" = build/tests/entry/pontarel-entry-screenshots ]; then
            "$renderer" "$out" "$sample"
        else
            "$renderer" "$out"
        fi
    done
' render "$out" "$sample" "${renderers[@]/#/build/}"

build/src/cli/pontarel-cli print-report --dir "$sample" 1 --pdf "$sample/RAPPORT.PDF"
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$sample/RAPPORT.PDF" "$out/printed-report"
echo "$out/printed-report.png"
echo "Screenshots in ${out#"$root"/}"
