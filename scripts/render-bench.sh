#!/usr/bin/env bash
# The render figures as on a two-core machine (the kind the game is measured
# on): Mesa's software renderer with two threads, the game and Xvfb held to
# two CPUs when there are more. One run's p99 is a handful of frames, so a
# busy moment moves it; this prints every run and the median of each figure.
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

pin=()
if [ "$(nproc)" -gt 2 ] && command -v taskset >/dev/null; then pin=(taskset -c 0,1); fi
echo "runs: $runs  cpus: ${pin[*]:-all $(nproc)}  LP_NUM_THREADS=2  $*"

keys=(render_frame_ms_p50 render_frame_ms_p99 first_frame_ms peak_rss_mb)
declare -A seen
for ((i = 1; i <= runs; i++)); do
  out=$(LP_NUM_THREADS=2 "${pin[@]}" xvfb-run -a -s '-screen 0 1280x720x24' \
    "$bin" --bench-frames 600 --prefs "$store/p.sqlite3" "$@" 2>/dev/null)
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
