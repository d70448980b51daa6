#!/usr/bin/env bash
# Checks that every C++ source of the tree is laid out as .clang-format says;
# lists the files that are not and fails. `clang-format -i FILE` fixes one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run -Werror
