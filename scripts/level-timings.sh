#!/usr/bin/env bash
# Plays every level with every vehicle of both families on the autopilot and
# writes the times used into docs/LEVELS.md under "## Autopilot timings".
# Run after a release build: cmake --build --preset release
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/app/parkshift
[ -x "$game" ] || { echo "build first: cmake --preset release && cmake --build --preset release" >&2; exit 2; }

rally=7
retro=5
levels=16

# One cell: "level family vehicle time-or-failure", the runs side by side.
cell() {
  local line
  line=$("$game" --headless --autoplay --level "$1" --family "$2" --vehicle "$3" 2>/dev/null | tail -n 1 || true)
  if [[ $line =~ completed\ in\ ([0-9.]+)\ s ]]; then
    echo "$1 $2 $3 ${BASH_REMATCH[1]} s"
  else
    echo "$1 $2 $3 ${line#level "$1" }"
  fi
}
export -f cell
export game
results=$(for level in $(seq 1 $levels); do
  for v in $(seq 1 $rally); do echo "$level 1 $v"; done
  for v in $(seq 1 $retro); do echo "$level 2 $v"; done
done | xargs -P "$(nproc)" -n 3 bash -c 'cell "$@"' _)

header="| level"
rule="| ---"
for v in $(seq 1 $rally); do header+=" | rally $v"; rule+=" | ---"; done
for v in $(seq 1 $retro); do header+=" | retro $v"; rule+=" | ---"; done
table="$header |\n$rule |\n"
for level in $(seq 1 $levels); do
  row="| $level"
  for family in 1 2; do
    count=$rally
    [ "$family" = 2 ] && count=$retro
    for v in $(seq 1 "$count"); do
      value=$(awk -v l="$level" -v f="$family" -v n="$v" \
        '$1 == l && $2 == f && $3 == n { $1 = $2 = $3 = ""; sub(/^ +/, ""); print }' <<<"$results")
      row+=" | ${value:-not run}"
    done
  done
  table+="$row |\n"
done

doc=docs/LEVELS.md
section="## Autopilot timings

Time used by the autopilot from the level's start to the completion panel
(the four-second parking check included), every vehicle of both families.
Written by scripts/level-timings.sh; do not edit by hand.

$(printf "%b" "$table")"
# Keep everything above the section; the section is always last.
keep=$(awk '/^## Autopilot timings$/ {exit} {print}' "$doc")
printf "%s\n\n%s\n" "$keep" "$section" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' > "$doc.tmp"
mv "$doc.tmp" "$doc"
echo "wrote $doc"
