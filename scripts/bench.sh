#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the test run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh bench
scripts/build.sh bench
for b in build-bench/bench/bench_*; do
    if [ -f "$b" ] && [ -x "$b" ]; then
        "$b" "$@"
    fi
done
