#!/usr/bin/env bash
# Builds the program and runs the whole test suite.
#   scripts/test.sh          normal build
#   scripts/test.sh --asan   the same suite under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
preset=default
if [ "${1:-}" = "--asan" ]; then preset=asan; fi
scripts/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
