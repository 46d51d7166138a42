#!/usr/bin/env bash
# Plays every level with vehicle 1 of each family on the autopilot and
# writes the times used into docs/LEVELS.md under "## Autopilot timings".
# Run after a release build: cmake --build --preset release
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/app/parkshift
[ -x "$game" ] || { echo "build first: cmake --preset release && cmake --build --preset release" >&2; exit 2; }

table="| level | rally 1 | retro 1 |\n| --- | --- | --- |\n"
for level in $(seq 1 16); do
  row="| $level"
  for family in 1 2; do
    line=$("$game" --headless --autoplay --level "$level" --family "$family" --vehicle 1 2>/dev/null | tail -n 1 || true)
    if [[ $line =~ completed\ in\ ([0-9.]+)\ s ]]; then
      row+=" | ${BASH_REMATCH[1]} s"
    else
      row+=" | ${line#level $level }"
    fi
  done
  table+="$row |\n"
done

doc=docs/LEVELS.md
section="## Autopilot timings

Time used by the autopilot from the level's start to the completion panel
(the four-second parking check included), vehicle 1 of each family.
Written by scripts/level-timings.sh; do not edit by hand.

$(printf "%b" "$table")"
# Keep everything above the section; the section is always last.
keep=$(awk '/^## Autopilot timings$/ {exit} {print}' "$doc")
printf "%s\n\n%s\n" "$keep" "$section" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' > "$doc.tmp"
mv "$doc.tmp" "$doc"
echo "wrote $doc"
