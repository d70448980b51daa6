#!/usr/bin/env bash
# Builds the program and runs the whole test suite.
#   scripts/test.sh                normal build
#   scripts/test.sh --asan         the same suite under AddressSanitizer and UBSan
#   scripts/test.sh --strict       the same suite, built with every warning an error (CI)
#   scripts/test.sh [--asan|--strict] ARGS
#                                  ARGS go on to ctest, e.g. scripts/test.sh -R registry
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
preset=default
case "${1:-}" in
    --asan) preset=asan && shift ;;
    --strict) preset=strict && shift ;;
esac
scripts/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)" "$@"
