#!/usr/bin/env bash
# Speed figures of the ranking server on this machine:
#  - uploads per second through pellunato-ranking-load (20 clients x 500
#    uploads, one connection each) on SQLite with one server, and on
#    PostgreSQL with one and with two servers (needs scripts/with-postgres
#    around it, or PELLUNATO_TEST_PG_HOST/USER of a cluster);
#  - replay verification: seconds of playback per minute of replay, for a
#    short score-attack run and a whole story game.
#
# Usage: server/tools/benchmark.sh <build folder> [work folder]
set -euo pipefail
build=$(cd "$1" && pwd)
work=${2:-$(mktemp -d /tmp/pellunato-server-bench.XXXXXX)}
root="$(cd "$(dirname "$0")/../.." && pwd)"
server=$build/server/pellunato-ranking-server
load=$build/server/pellunato-ranking-load
send=$build/server/pellunato-send-replay
game=$build/game
. "$root/tests/server/server_process.sh"
mkdir -p "$work"

uploads() {  # label, servers...
  local label=$1; shift
  echo "uploads, $label: $("$load" --clients 20 --requests 500 "$@" | sed 's/.*: \([0-9]*\) uploads\/s.*/\1/') uploads/s"
}

rm -f "$work"/bench.sqlite*
start_server "$server" "$work/sqlite.log" --db "sqlite:$work/bench.sqlite" --rate-limit 0
uploads "SQLite, one server" "$server_url"
stop_servers

if [ -n "${PELLUNATO_TEST_PG_HOST:-}" ]; then
  conn="host=$PELLUNATO_TEST_PG_HOST user=$PELLUNATO_TEST_PG_USER"
  for n in 1 2; do
    psql -q "$conn dbname=postgres" -c "DROP DATABASE IF EXISTS pellunato_bench" \
         -c "CREATE DATABASE pellunato_bench" 2>/dev/null
    db="postgresql://$PELLUNATO_TEST_PG_USER@/pellunato_bench?host=$PELLUNATO_TEST_PG_HOST"
    urls=()
    for i in $(seq "$n"); do
      start_server "$server" "$work/pg$n-$i.log" --db "$db" --rate-limit 0
      urls+=("$server_url")
    done
    uploads "PostgreSQL, $n server(s)" "${urls[@]}"
    stop_servers
  done
else
  echo "uploads, PostgreSQL: skipped (no cluster; run under scripts/with-postgres)"
fi

if [ -f "$game/data/pellunato.dat" ]; then
  start_server "$server" "$work/verify.log" --db "sqlite:$work/bench.sqlite" --rate-limit 0 \
    --game-data "$game" --verify-seconds 3600
  for run in "score attack stage 1:--mode 1 --invuln 120" "whole story game:--mode 0 --invuln 999"; do
    label=${run%%:*}
    # The first playback tells the score; the timed one is the honest replay.
    # shellcheck disable=SC2086
    python3 "$root/tools/replay_verify/make_replay.py" "$work/replay.dat" ${run#*:}
    reached=$("$send" "$server_url" "$work/replay.dat" | sed -n 's/.*reaches \([0-9]*\).*/\1/p' || true)
    # shellcheck disable=SC2086
    python3 "$root/tools/replay_verify/make_replay.py" "$work/replay.dat" ${run#*:} --score "$reached"
    start=$(date +%s%N)
    answer=$("$send" "$server_url" "$work/replay.dat")
    end=$(date +%s%N)
    frames=$(sed -n 's/.*frames \([0-9]*\).*/\1/p' <<<"$answer")
    ms=$(( (end - start) / 1000000 ))
    echo "verification, $label: $frames frames ($(( frames / 3600 )) min of play) in $ms ms:" \
         "$(( ms * 3600 / frames )) ms per replay minute"
  done
  stop_servers
else
  echo "verification: skipped (no game data in $game)"
fi
