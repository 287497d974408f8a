#!/usr/bin/env bash
# Speed figures of the ranking server on this machine:
#  - list reads and uploads per second and the median and 99th percentile
#    time of one, through pellunato-ranking-load (16 clients from 127.0.0.2
#    and up, one connection per request) on SQLite: alone, and with 200
#    slow clients from 127.0.0.1 and 16 from 127.0.1.x trickling request
#    heads (server/tools/slow_clients.py);
#  - the server's resident memory before and after a flood of 10 MB of
#    header lines;
#  - uploads per second on PostgreSQL with one and with two servers (needs
#    scripts/with-postgres around it, or PELLUNATO_TEST_PG_HOST/USER);
#  - replay verification: frames played per second and seconds of playback
#    per minute of replay, for a short score-attack run and a whole story
#    game.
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

unlimited=(--rate-limit 0 --upload-limit 0)
figures() {  # label, load options and servers...
  local label=$1; shift
  echo "$label: $("$load" --clients 16 --requests 500 --from 127.0.0.2 "$@" | sed 's/.*: \(.*\); lists.*/\1/')"
}
uploads() {  # label, servers...
  local label=$1; shift
  echo "uploads, $label: $("$load" --clients 20 --requests 500 "$@" | sed 's/.*: \([0-9]*\) uploads\/s.*/\1/') uploads/s"
}
rss_kb() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$1/status"; }

rm -f "$work"/bench.sqlite*
start_server "$server" "$work/sqlite.log" --db "sqlite:$work/bench.sqlite" "${unlimited[@]}"
port=${server_url#http://127.0.0.1:}; port=${port%%/*}
others=(); for i in $(seq 1 16); do others+=("127.0.1.$i:1"); done
slow_log=$work/slow.log; : >"$slow_log"
beside_slow_clients() {  # label, load options and servers... (the figures with 216 slow clients)
  nice -n 19 python3 "$root/server/tools/slow_clients.py" 127.0.0.1 "$port" 127.0.0.1:200 "${others[@]}" \
    >>"$slow_log" &
  local slow=$!
  sleep 3  # the slow clients connect and start trickling
  figures "$@"
  kill "$slow"; wait "$slow" || true
}
# The uploads fill the table first, so both list read figures read the same
# full lists (those of an empty table are quicker to read).
figures "SQLite, uploads" "$server_url"
figures "SQLite, list reads" --reads "$server_url"
beside_slow_clients "SQLite, list reads beside 216 slow clients" --reads "$server_url"
beside_slow_clients "SQLite, uploads beside 216 slow clients" "$server_url"
cat "$slow_log"

before=$(rss_kb "${server_pids[-1]}")
python3 - "$port" <<'PY'
import socket, sys, threading
def flood(megabytes):
    try:
        with socket.create_connection(("127.0.0.1", int(sys.argv[1])), source_address=("127.0.0.9", 0)) as s:
            s.sendall(b"GET / HTTP/1.1\r\nHost: flood\r\n")
            for _ in range(megabytes * 100):
                s.sendall(b"X-Flood: " + b"f" * 10475 + b"\r\n")
    except OSError:
        pass  # the server closed it after its head limit
floods = [threading.Thread(target=flood, args=(1,)) for _ in range(10)] + [threading.Thread(target=flood, args=(10,))]
for f in floods: f.start()
for f in floods: f.join()
PY
echo "resident memory around a 10 MB header flood (and 10 more of 1 MB): $before kB before," \
     "$(rss_kb "${server_pids[-1]}") kB after"
stop_servers

if [ -n "${PELLUNATO_TEST_PG_HOST:-}" ]; then
  conn="host=$PELLUNATO_TEST_PG_HOST user=$PELLUNATO_TEST_PG_USER"
  for n in 1 2; do
    psql -q "$conn dbname=postgres" -c "DROP DATABASE IF EXISTS pellunato_bench" \
         -c "CREATE DATABASE pellunato_bench" 2>/dev/null
    db="postgresql://$PELLUNATO_TEST_PG_USER@/pellunato_bench?host=$PELLUNATO_TEST_PG_HOST"
    urls=()
    for i in $(seq "$n"); do
      start_server "$server" "$work/pg$n-$i.log" --db "$db" "${unlimited[@]}" --max-connections 64
      urls+=("$server_url")
    done
    uploads "PostgreSQL, $n server(s)" "${urls[@]}"
    stop_servers
  done
else
  echo "uploads, PostgreSQL: skipped (no cluster; run under scripts/with-postgres)"
fi

if [ -f "$game/data/pellunato.dat" ]; then
  start_server "$server" "$work/verify.log" --db "sqlite:$work/bench.sqlite" "${unlimited[@]}" --replay-limit 0 \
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
         "$(( frames * 1000 / ms )) frames/s, $(( ms * 3600 / frames )) ms per replay minute"
  done
  stop_servers
else
  echo "verification: skipped (no game data in $game)"
fi
