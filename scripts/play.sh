#!/usr/bin/env bash
# Builds the game (installing what is missing) and starts it. Arguments go
# to the game (see --help). With none it opens the game window when there
# is a display; without one it says how to play under xvfb-run or
# headless, then plays a short scripted tour headless and prints its trace.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target parkshift
if [ $# -eq 0 ]; then
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/release/app/parkshift
  fi
  cat >&2 <<'MSG'
No display here, so no game window. To play in a window anyway, or to run headless:
  xvfb-run -a build/release/app/parkshift --screenshot shot.png --at 3
  build/release/app/parkshift --headless --prefs /tmp/try.sqlite3 --script my.script --trace -
Playing the scripted tour headless now:
MSG
  set -- --headless --prefs "$(mktemp -d)/demo.sqlite3" --script scripts/demo.script --trace -
fi
exec build/release/app/parkshift "$@"
