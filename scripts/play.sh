#!/usr/bin/env bash
# Builds the game (installing what is missing) and starts it. Arguments go
# to the game (see --help). With none it opens the game window when there
# is a display; without one it says how to play under xvfb-run or
# headless, then plays a short scripted tour headless and prints its trace.
#
# For the run the studio server serves the build's studio folder on
# loopback (a free port), as the studio's own server would: the record of
# content/studio/config and the promotion pictures the build paints
# (tools/promo-art). It is stopped afterwards; the
# game finds it at PARKSHIFT_STUDIO_URL (http://127.0.0.1:PORT). Set
# PARKSHIFT_STUDIO_URL yourself to use another server and start none.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target parkshift studio-server studio-content

if [ -z "${PARKSHIFT_STUDIO_URL:-}" ]; then
  studio_out=$(mktemp)
  build/release/tools/studio-server/studio-server --root build/release/studio --port 0 >"$studio_out" &
  studio_pid=$!
  trap 'kill "$studio_pid" 2>/dev/null || true; rm -f "$studio_out"' EXIT
  for _ in $(seq 50); do
    grep -q '^listening on ' "$studio_out" && break
    kill -0 "$studio_pid" 2>/dev/null || break
    sleep 0.1
  done
  line=$(head -n 1 "$studio_out")
  if [[ $line == "listening on "* ]]; then
    export PARKSHIFT_STUDIO_URL="http://${line#listening on }"
    echo "studio server: $PARKSHIFT_STUDIO_URL (build/release/studio)" >&2
  else
    echo "studio server did not start; the game uses its packaged configuration" >&2
  fi
fi

if [ $# -eq 0 ]; then
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    build/release/app/parkshift
    exit
  fi
  cat >&2 <<'MSG'
No display here, so no game window. To play in a window anyway, or to run headless:
  xvfb-run -a build/release/app/parkshift --screenshot shot.png --at 3
  build/release/app/parkshift --headless --prefs /tmp/try.sqlite3 --script my.script --trace -
Playing the scripted tour headless now:
MSG
  set -- --headless --prefs "$(mktemp -d)/demo.sqlite3" --script scripts/demo.script --trace -
fi
# Not exec: the server is stopped when the game ends.
build/release/app/parkshift "$@"
