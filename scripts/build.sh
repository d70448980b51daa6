#!/usr/bin/env bash
# Configures and builds one flavour of the tree (default, asan, bench, fuzz or
# package), all of it or only the targets named:
#   scripts/build.sh default                       everything of the default preset
#   scripts/build.sh default pontarel pontarel-cli only the two programs
# Compiles through ccache when it is installed, so a rebuild after a change,
# or after removing the build directory, reuses what was compiled before.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
shift || true

configure=()
if command -v ccache >/dev/null; then
    configure+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# A build directory made with another generator (trees before Ninja used make)
# is configured afresh; what was compiled is found again through ccache.
binary_dir=build
[ "$preset" = default ] || binary_dir="build-$preset"
if [ -f "$binary_dir/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$binary_dir/CMakeCache.txt"; then
    rm -rf "$binary_dir/CMakeCache.txt" "$binary_dir/CMakeFiles"
fi
cmake --preset "$preset" "${configure[@]}" >/dev/null

targets=()
if [ $# -gt 0 ]; then targets=(--target "$@"); fi
cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
