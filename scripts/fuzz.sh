#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang, ASan, UBSan) and runs
# each for SECONDS (default 30), all at once. Seeds come from fuzz/corpus/
# and the shipped content; what a run finds goes to build/fuzz/work/ (its
# crashes/ emptied at the start of each run), never into the repository. Any
# crash, leak, UB report or hang fails the script and names the reproducer.
#
#   scripts/fuzz.sh [SECONDS]
#   FUZZ_TARGETS="level_file script"  only these targets
#   FUZZ_JOBS=N                       targets at once (default: up to 5 cores)
#   FUZZ_MAX_LEN=N                    longest input, for every target
#   FUZZ_FLAGS="-only_ascii=1 ..."    more libFuzzer flags
#   FUZZ_WORK=DIR                     where corpora, logs and crashes go (build/fuzz/work)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
all_targets=(level_file level_check script keys vehicles ads_record)
read -r -a targets <<<"${FUZZ_TARGETS:-${all_targets[*]}}"
cores=$(nproc 2>/dev/null || echo 2)
jobs=${FUZZ_JOBS:-$((cores < 5 ? cores : 5))}
read -r -a extra <<<"${FUZZ_FLAGS:-}"

scripts/install-deps.sh
if ! command -v clang++ >/dev/null; then
  # Never a silent pass: CI must not report green for fuzzers that never ran.
  echo "fuzz: clang++ is missing (scripts/install-deps.sh installs clang and libclang-rt-14-dev)" >&2
  exit 1
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# The files each target starts from besides its own fuzz/corpus/<target>/;
# libFuzzer only adds new inputs to the first directory it is given.
seeds_of() {
  case "$1" in
    level_file | level_check) echo content/levels ;;
    script) echo scripts ;;
    ads_record) echo content/studio/config ;;
    *) ;;
  esac
}
dict_of() {
  case "$1" in
    script) echo fuzz/script.dict ;;
    ads_record) echo fuzz/ads_record.dict ;;
    *) echo fuzz/json.dict ;;
  esac
}
# Level files run to 50 kB, and the game takes a configuration record up to
# 64 KiB; scripts are a few hundred lines at most.
max_len_of() {
  case "$1" in
    level_file | level_check | ads_record) echo 65536 ;;
    *) echo 16384 ;;
  esac
}

work=${FUZZ_WORK:-build/fuzz/work}
run_one() {
  local t=$1 dir=$work/$1
  rm -rf "$dir/crashes" "$dir/tmp" && mkdir -p "$dir/corpus" "$dir/crashes" "$dir/tmp"
  local seeds
  read -r -a seeds <<<"$(seeds_of "$t")"
  local rc=0
  # The targets write each input to a scratch file under TMPDIR.
  TMPDIR="$dir/tmp" "build/fuzz/fuzz/${t}_fuzz" "$dir/corpus" "fuzz/corpus/$t" "${seeds[@]}" \
    -dict="$(dict_of "$t")" -max_len="${FUZZ_MAX_LEN:-$(max_len_of "$t")}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/crashes/" "${extra[@]}" >"$dir/log" 2>&1 || rc=$?
  echo "$rc" >"$dir/rc"
}

echo "fuzzing ${targets[*]} for ${seconds}s each, $jobs at a time"
running=0
for t in "${targets[@]}"; do
  if [ ! -x "build/fuzz/fuzz/${t}_fuzz" ]; then
    echo "fuzz: no target ${t}_fuzz" >&2
    exit 1
  fi
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=0
for t in "${targets[@]}"; do
  dir=$work/$t
  rc=$(cat "$dir/rc" 2>/dev/null || echo missing)
  # The last status line: "#RUNS NEW cov: ..." (or "#RUNS: cov: ..." under -fork).
  last=$(grep -E '^#[0-9]+:?[[:space:]]' "$dir/log" | tail -1 || true)
  runs=$(grep -oE '^#[0-9]+' <<<"$last" | tr -d '#' || true)
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+(/[0-9]+[a-zA-Z]*)?' <<<"$last" || true)
  stats="${runs:-?} runs, $cov"
  if [ "$rc" = 0 ]; then
    echo "fuzz: $t ok: $stats"
    continue
  fi
  failed=1
  echo "fuzz: $t FAILED (exit $rc); log $dir/log"
  grep -E '^==[0-9]+==ERROR|runtime error|^SUMMARY' "$dir/log" | head -5 || true
  for f in "$dir"/crashes/*; do
    [ -e "$f" ] || continue
    echo "fuzz: reproducer $f (replay: build/fuzz/fuzz/${t}_fuzz $f)"
    # CI keeps only its log: small inputs are printed so they can be rebuilt.
    if [ "$(stat -c %s "$f")" -le 4096 ]; then echo "fuzz: base64: $(base64 -w0 "$f")"; fi
  done
done
exit "$failed"
