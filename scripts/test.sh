#!/usr/bin/env bash
# Builds the program and runs the whole test suite.
#   scripts/test.sh                normal build
#   scripts/test.sh --asan         the same suite under AddressSanitizer and UBSan
#   scripts/test.sh [--asan] ARGS  ARGS go on to ctest, e.g. scripts/test.sh -R registry
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
preset=default
if [ "${1:-}" = "--asan" ]; then
    preset=asan
    shift
fi
scripts/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)" "$@"
