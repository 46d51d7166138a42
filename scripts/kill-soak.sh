#!/usr/bin/env bash
# Kill soak of the progress store: N headless runs of the game on one store,
# one after the other, each killed with SIGKILL at a random moment. After each
# kill a copy of the store (with its WAL) must pass PRAGMA integrity_check, and
# every write the run's trace reports as finished must be in it. The trace is
# flushed line by line and a "pref" line is written only once the store took
# the write, so a traced write missing from the store is a lost one.
#
#   scripts/kill-soak.sh N [WORKDIR]     (default N 100, WORKDIR a fresh /tmp dir)
#
# Needs the release build (cmake --preset release && cmake --build --preset
# release) and the sqlite3 command-line tool. Prints one line per bad run and
# a summary; exits 1 when any run left a damaged store or lost a write.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-100}
work=${2:-$(mktemp -d /tmp/parkshift-soak.XXXXXX)}
exe=$PWD/build/release/app/parkshift
script=$PWD/scripts/demo.script
command -v sqlite3 >/dev/null || {
  echo "kill-soak: needs the sqlite3 command-line tool (apt-get install sqlite3)" >&2
  exit 2
}
[ -x "$exe" ] || {
  echo "kill-soak: build the release preset first ($exe is missing)" >&2
  exit 2
}
mkdir -p "$work"
store=$work/prefs.sqlite3
rm -f "$store" "$store"-wal "$store"-shm "$work"/before.db* "$work"/after.db*
# The state before the first run: an empty store.
schema="(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID"
sqlite3 "$work/before.db" "CREATE TABLE prefs $schema"

# The run's shape alternates: the scripted menu tour (daily reward, settings,
# a level) and the autopilot through levels 1..16 in turn.
game_args() {
  local i=$1
  if [ $((i % 2)) -eq 0 ]; then
    echo --script "$script"
  else
    echo --autoplay --level $(((i / 2) % 16 + 1))
  fi
}

now_ms() { date +%s%3N; }

# How long each kind of run takes when left alone, on a scratch store, so the
# kills fall anywhere from the start of the process to its end.
declare -A full_ms
calibrate() {
  local args=$1 scratch=$work/calibrate.sqlite3 t0
  rm -f "$scratch"*
  t0=$(now_ms)
  # shellcheck disable=SC2086 # the arguments are words on purpose
  "$exe" --headless $args --prefs "$scratch" >/dev/null 2>&1 || true
  full_ms[$args]=$(($(now_ms) - t0 + 5))
  rm -f "$scratch"*
}

# Compares the store copy after.db with before.db and the run's trace; prints
# "lost other": traced writes whose key holds an earlier state (lost), and
# keys holding a state nobody traced (a write that landed as the kill fell,
# before its trace line; not a loss).
compare() {
  local trace=$1
  sqlite3 :memory: <<SQL
.mode ascii
.separator "\037" "\n"
CREATE TABLE raw(line TEXT);
.import '$trace' raw
.mode list
.separator " "
ATTACH '$work/before.db' AS b;
ATTACH '$work/after.db' AS a;
CREATE TEMP TABLE ev AS
  SELECT rowid AS seq, json_extract(line, '\$.key') AS key,
         CASE WHEN json_extract(line, '\$.deletedAll') THEN 'all'
              WHEN json_extract(line, '\$.deleted') THEN 'del' ELSE 'set' END AS op,
         json_extract(line, '\$.value') AS value
  FROM raw WHERE json_valid(line) AND json_extract(line, '\$.ev') = 'pref';
CREATE TEMP TABLE cut AS SELECT coalesce(max(seq), 0) AS s, count(*) > 0 AS any FROM ev WHERE op = 'all';
-- Floats are traced as their shortest decimal and stored as doubles.
CREATE TEMP VIEW last AS
  SELECT e.key, e.seq, e.op, e.value FROM ev e
  WHERE e.op != 'all' AND e.seq > (SELECT s FROM cut)
    AND e.seq = (SELECT max(seq) FROM ev f WHERE f.key = e.key AND f.op != 'all');
-- What each key must hold: its last traced state, else absent after a
-- delete-all, else what it held before the run.
CREATE TEMP TABLE expected AS
  SELECT key, op = 'set' AS present, value FROM last
  UNION ALL
  SELECT key, NOT (SELECT any FROM cut), value FROM b.prefs WHERE key NOT IN (SELECT key FROM last);
CREATE TEMP TABLE actual AS SELECT key, 1 AS present, value FROM a.prefs;
CREATE TEMP TABLE states AS  -- every state a key held before the one it must hold
  SELECT key, 1 AS present, value FROM b.prefs
  UNION ALL SELECT e.key, e.op = 'set', e.value FROM ev e
    WHERE e.op != 'all' AND e.seq < coalesce((SELECT seq FROM last l WHERE l.key = e.key), 1e18)
  UNION ALL SELECT key, 0, NULL FROM ev WHERE op != 'all' AND key NOT IN (SELECT key FROM b.prefs)
  UNION ALL SELECT key, 0, NULL FROM last WHERE (SELECT any FROM cut);
CREATE TEMP TABLE wrong AS
  SELECT x.key, coalesce(y.present, 0) AS present, y.value FROM expected x LEFT JOIN actual y USING (key)
  WHERE x.present != coalesce(y.present, 0)
     OR (x.present AND NOT (x.value IS y.value OR (typeof(y.value) = 'real'
         AND abs(y.value - x.value) <= 1e-6 * max(1, abs(x.value)))));
SELECT
  (SELECT count(*) FROM wrong w WHERE EXISTS (SELECT 1 FROM states s WHERE s.key = w.key
     AND s.present = w.present AND (NOT w.present OR s.value IS w.value
       OR (typeof(w.value) = 'real' AND abs(w.value - s.value) <= 1e-6 * max(1, abs(s.value)))))),
  (SELECT count(*) FROM wrong w WHERE NOT EXISTS (SELECT 1 FROM states s WHERE s.key = w.key
     AND s.present = w.present AND (NOT w.present OR s.value IS w.value
       OR (typeof(w.value) = 'real' AND abs(w.value - s.value) <= 1e-6 * max(1, abs(s.value))))));
SELECT group_concat(key || '=' || coalesce(value, '(absent)'), ', ') FROM wrong;
SQL
}

start=$(now_ms)
killed=0 finished=0 corrupt=0 lost=0 other=0 writes=0
for ((i = 0; i < runs; i++)); do
  args=$(game_args "$i")
  [ -n "${full_ms[$args]:-}" ] || calibrate "$args"
  full=${full_ms[$args]}
  delay=$(((RANDOM * 32768 + RANDOM) % full))
  trace=$work/trace.jsonl
  : >"$trace"  # a run killed before it opens its trace traced nothing
  # shellcheck disable=SC2086
  "$exe" --headless $args --prefs "$store" --trace "$trace" >/dev/null 2>&1 &
  pid=$!
  sleep "$((delay / 1000)).$(printf %03d $((delay % 1000)))"
  if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); else finished=$((finished + 1)); fi
  wait "$pid" 2>/dev/null || true

  # Check a copy, so the next run meets the store (and its WAL) as the kill left it.
  rm -f "$work"/after.db*
  # A run killed early may leave no store, or an empty file: an empty store.
  if [ -e "$store" ]; then cp "$store" "$work/after.db"; fi
  for side in wal shm; do
    if [ -e "$store-$side" ]; then cp "$store-$side" "$work/after.db-$side"; fi
  done
  bad=""
  check=$(sqlite3 "$work/after.db" "PRAGMA integrity_check" 2>&1 || true)
  if [ "$check" != ok ]; then bad="integrity: $check"; fi
  # A store the game found damaged is moved aside and started afresh.
  if compgen -G "$store.broken-*" >/dev/null; then bad="$bad store moved aside"; fi
  sqlite3 "$work/after.db" "CREATE TABLE IF NOT EXISTS prefs $schema"
  if [ -n "$bad" ]; then
    corrupt=$((corrupt + 1))
    echo "run $i ($args, killed at ${delay} ms): $bad"
    mkdir -p "$work/corrupt-$i"
    cp "$store"* "$trace" "$work/corrupt-$i/" 2>/dev/null || true
  fi
  n=$(grep -c '"ev":"pref"' "$trace" || true)
  writes=$((writes + n))
  result=$(compare "$trace")
  read -r l o <<<"$(head -1 <<<"$result")"
  if [ "$l" -gt 0 ] || [ "$o" -gt 0 ]; then
    echo "run $i ($args, killed at ${delay} ms): $l lost, $o untraced: $(tail -1 <<<"$result")"
    mkdir -p "$work/lost-$i" && cp "$trace" "$work/before.db" "$work/after.db" "$work/lost-$i/"
  fi
  lost=$((lost + l))
  other=$((other + o))
  rm -f "$work"/before.db*
  sqlite3 "$work/after.db" "VACUUM INTO '$work/before.db'"
done
secs=$((($(now_ms) - start) / 1000))
echo "kill-soak: $runs runs ($killed killed, $finished ended first), $writes traced writes, \
corrupt $corrupt, lost $lost, untraced $other, ${secs} s; store $store"
[ "$corrupt" -eq 0 ] && [ "$lost" -eq 0 ]
