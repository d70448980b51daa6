#!/usr/bin/env bash
# Builds the program and starts its windows.
#
# Only what running needs is installed and built: the window program, not the
# command-line program or the tests (scripts/build.sh default pontarel-cli
# builds the former, scripts/test.sh both with the tests). It is built by the
# run preset into build-run/: optimised, without debug information and as a
# unity build, which on two cores shows the first window about a third sooner
# than the default build (see the README). The program
# keeps its reports in its working directory. It starts in the report
# directory ~/Pontarel, created when missing; inside the program
# "Velg rapportkatalog" moves to another one. Without a display the program
# says how to start it on a virtual one and ends with status 2.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
scripts/setup.sh run
scripts/build.sh run pontarel
# The program itself goes to ~/Pontarel, as it does from its menu entry.
exec "$root/build-run/src/app/pontarel" --default-directory
