#!/usr/bin/env bash
# One picture of every screen and every vehicle, for review: each shot is
# the game's own --screenshot in a 1280x720 virtual screen, tiled by
# tools/contact-sheet into build/contact-sheet.png (or the path given).
#
# usage: scripts/contact-sheet.sh [OUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/contact-sheet.png}
bin=${PARKSHIFT:-build/release/app/parkshift}
tiler=${CONTACT_SHEET:-build/release/tools/contact-sheet/contact-sheet}
for f in "$bin" "$tiler"; do
  [ -x "$f" ] || { echo "build first: cmake --build --preset release ($f)" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shots=()
# When level 1's completion panel has counted up: the autopilot's own time
# to park (headless, the same frames) and nine seconds more, when the stars
# have popped and the buttons are in.
parked=$("$bin" --headless --autoplay --level 1 --prefs "$work/parked.sqlite3" 2>/dev/null |
  sed -n 's/.* completed in \([0-9.]*\) s.*/\1/p')
completedAt=$(awk -v t="${parked:-20}" 'BEGIN {print t + 9}')
# shoot NAME AT SCRIPT-LINES PARKSHIFT-OPTIONS...: a fresh store each shot
# (no script when the lines are empty: --autoplay takes none).
shoot() {
  local name=$1 at=$2 script=$3
  shift 3
  mkdir -p "$work/$name"
  local given=()
  if [ -n "$script" ]; then
    printf '%b' "$script" >"$work/$name/run.script"
    given=(--script "$work/$name/run.script")
  fi
  xvfb-run -a -s '-screen 0 1280x720x24' "$bin" --prefs "$work/$name/p.sqlite3" \
    --screenshot "$work/$name.png" --at "$at" "${given[@]}" "$@" \
    >"$work/$name/out.txt" 2>&1 || echo "shot $name failed: $(tail -1 "$work/$name/out.txt")" >&2
  shots+=("$work/$name.png")
}

toList='at 1.0 click playBtn_Menu\nat 2.0 click claimButton1\n'
toShowroom="${toList}at 3.5 click LevelButton1\n"
drive='at 0.6 click gearD\nat 0.7 press gasButton\n'

shoot splash 2.0 '' --scene Splash
shoot menu 1.5 '' --scene Menu
shoot levelList 3.0 "$toList" --scene Menu
shoot menuLoading 5.8 "${toShowroom}at 5.5 click playBtn_Player\n" --scene Menu
shoot levelLoading 0.1 '' --scene InGame --level 1
shoot topDown 1.5 'at 0.3 click cameraBtn\nat 0.6 click cameraBtn\n' --scene InGame --level 1
shoot braking 4.0 "${drive}at 2.8 release gasButton\nat 2.9 press brakeButton\n" \
  --scene InGame --level 1
shoot reversing 3.5 'at 0.6 click gearR\nat 0.7 press brakeButton\n' --scene InGame --level 1
shoot level8 6.0 "$drive" --scene InGame --level 8
shoot level16 6.0 "$drive" --scene InGame --level 16
# The autopilot parks in level 1's bay and the run goes on to the panel.
shoot completed "$completedAt" '' --scene InGame --level 1 --autoplay
shoot pause 3.0 'at 2.0 click pauseBtn\n' --scene InGame --level 1
shoot crash 10.4 'at 0.6 click gearD\nat 0.7 press gasButton\nat 0.7 press NOSButton\n' \
  --scene InGame --level 1
shoot failed 13.0 'at 0.6 click gearD\nat 0.7 press gasButton\nat 0.7 press NOSButton\nat 10.5 click closeSaveCrashBtn\n' \
  --scene InGame --level 1
for family in 1 2; do
  count=$([ "$family" = 1 ] && echo 7 || echo 5)
  for ((v = 1; v <= count; v++)); do
    shoot "vehicle$family-$v" 5.5 "$toShowroom" --scene Menu --family "$family" --vehicle "$v"
  done
done

mkdir -p "$(dirname "$out")"
"$tiler" "$out" 5 4 "${shots[@]}"
echo "wrote $out (${#shots[@]} shots)"
