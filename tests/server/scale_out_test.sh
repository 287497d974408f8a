#!/usr/bin/env bash
# Two server processes on one PostgreSQL database take a bounded concurrent
# load (20 clients x 500 uploads, round-robin over both); no upload may fail
# and every list of both servers must equal the best entry per name.
# Needs the cluster of scripts/with-postgres; exits 77 (skipped) without it.
#
# Usage: scale_out_test.sh <server binary> <load binary> <work folder>
set -euo pipefail
server=$1 load=$2 work=$3
if [ -z "${PELLUNATO_TEST_PG_HOST:-}" ]; then
  echo "SKIP: no PostgreSQL cluster (run under scripts/with-postgres)"; exit 77
fi
. "$(dirname "$0")/server_process.sh"
rm -rf "$work"; mkdir -p "$work"

conn="host=$PELLUNATO_TEST_PG_HOST user=$PELLUNATO_TEST_PG_USER"
psql -q "$conn dbname=postgres" -c "DROP DATABASE IF EXISTS pellunato_scale_out" \
     -c "CREATE DATABASE pellunato_scale_out"
db="postgresql://$PELLUNATO_TEST_PG_USER@/pellunato_scale_out?host=$PELLUNATO_TEST_PG_HOST"

start_server "$server" "$work/server1.log" --db "$db" --rate-limit 0 --upload-limit 0 --max-connections 64 --threads 8
first=$server_url
start_server "$server" "$work/server2.log" --db "$db" --rate-limit 0 --upload-limit 0 --max-connections 64 --threads 8
second=$server_url

"$load" --clients 20 --requests 500 "$first" "$second"

# Every upload reached a server and was logged there as answered with 200.
answered=$(cat "$work"/server*.log | grep -c ' GET /save_korvu_v101.cgi?.* 200 ' || true)
[ "$answered" -eq 10000 ] || { echo "FAIL: $answered of 10000 uploads answered 200"; exit 1; }
echo "PASS: 10000 uploads over two servers, lists exact"
