#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
jobs=$(nproc 2>/dev/null || echo 2)
ctest --preset release -j "$jobs"
