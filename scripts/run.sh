#!/usr/bin/env bash
# Builds the program and starts its windows.
#
# Only what running needs is installed and built: the two programs, pontarel
# and pontarel-cli, not the tests (scripts/test.sh builds those). The program
# keeps its reports in its working directory. It starts in the report
# directory ~/Pontarel, created when missing; inside the program
# "Velg rapportkatalog" moves to another one. Without a display the program
# says how to start it on a virtual one and ends with status 2.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
scripts/setup.sh run
scripts/build.sh default pontarel pontarel-cli
# The program itself goes to ~/Pontarel, as it does from its menu entry.
exec "$root/build/src/app/pontarel" --default-directory
