#!/usr/bin/env bash
# Builds the tests whose code runs on several threads (the test ad networks
# raising their events on threads of their own while the game's main thread
# ticks) under ThreadSanitizer (preset "tsan") and runs them; any report
# fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset tsan >/dev/null
cmake --build --preset tsan
TSAN_OPTIONS="halt_on_error=1 abort_on_error=1 ${TSAN_OPTIONS:-}" \
  build/tsan/tests/platform/adsim/ps_adsim_tests --gtest_brief=1
