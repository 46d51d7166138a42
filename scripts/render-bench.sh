#!/usr/bin/env bash
# The render figures as on a two-core machine (the kind the game is measured
# on): Mesa's software renderer with two threads, the game and Xvfb held to
# two CPUs when there are more. One run's p99 is a handful of frames, so a
# busy moment moves it; this prints every run and the median of each figure.
#
# A level (--level N without --scene) is driven by the autopilot during the
# frames, as a player would; give --scene Menu for the menu. CPUS=all runs on
# every CPU, CPUS=0,3 on those; PARKSHIFT_SPREAD_RASTER=1 pins the raster
# threads, =0 leaves them free (unset: the game tries both and keeps one).
#
# usage: scripts/render-bench.sh [RUNS] [parkshift options, e.g. --level 8]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
shift || true
bin=${PARKSHIFT:-build/release/app/parkshift}
[ -x "$bin" ] || { echo "build first: cmake --build --preset release" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }

# A store of its own: the runs leave the player's progress alone.
store=$(mktemp -d)
trap 'rm -rf "$store"' EXIT

cpus=${CPUS:-0,1}
pin=()
threads=2
if [ "$cpus" = all ]; then
  threads=$(nproc)
elif [ "$(nproc)" -gt 2 ] && command -v taskset >/dev/null; then
  pin=(taskset -c "$cpus")
  threads=$(tr ',' '\n' <<<"$cpus" | wc -l)
fi
drive=()
if [[ " $* " == *" --level "* && " $* " != *" --scene "* ]]; then drive=(--autoplay); fi
echo "runs: $runs  cpus: ${pin[*]:-all $(nproc)}  LP_NUM_THREADS=$threads" \
  "PARKSHIFT_SPREAD_RASTER=${PARKSHIFT_SPREAD_RASTER:-unset (tried)}  ${drive[*]} $*"

keys=(render_frame_ms_p50 render_frame_ms_p99 first_frame_ms peak_rss_mb
  render_pass_ms_update render_pass_ms_world render_pass_ms_sky render_pass_ms_shadows
  render_pass_ms_translucent render_pass_ms_ui render_pass_ms_swap render_pass_ms_sum
  render_breakdown_frame_ms)
declare -A seen
for ((i = 1; i <= runs; i++)); do
  out=$(LP_NUM_THREADS=$threads "${pin[@]}" xvfb-run -a -s '-screen 0 1280x720x24' \
    "$bin" --bench-frames 600 --prefs "$store/p.sqlite3" "${drive[@]}" "$@" 2>/dev/null)
  line="run $i:"
  for k in "${keys[@]}"; do
    v=$(awk -v k="$k:" '$1 == k {print $2}' <<<"$out")
    seen[$k]+="$v "
    line+=" $k=$v"
  done
  echo "$line"
done
# "median M (min A, max B)" of the numbers given.
stats() {
  printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1}
    END {printf "median %s (min %s, max %s)\n", v[int((NR + 1) / 2)], v[1], v[NR]}'
}
for k in "${keys[@]}"; do
  # shellcheck disable=SC2086  # the figures are split on purpose
  echo "$k $(stats ${seen[$k]})"
done
