#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh default
# Until the windows land, the start shows the points calculator on an example.
exec build/src/cli/pontarel-cli points --gender menn --year 2023 --born 1971 --explain "100 m" 12,34
