#!/usr/bin/env bash
# Builds the game (installing what is missing) and starts it. Arguments go
# to the game (see --help). With none, and until the desktop window is
# built, it plays a short scripted tour headless and prints what happens.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target parkshift
if [ $# -eq 0 ]; then
  set -- --headless --prefs "$(mktemp -d)/demo.sqlite3" --script scripts/demo.script --trace -
fi
exec build/release/app/parkshift "$@"
