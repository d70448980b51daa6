#!/usr/bin/env bash
# Configures and builds one flavour of the tree: default, asan or bench.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
