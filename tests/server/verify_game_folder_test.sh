#!/usr/bin/env bash
# The real server verifying replays that reach the stage results (where the
# game saves its configuration) on a game folder of the test's own: the
# folder is the same afterwards, entry for entry, and once the server has
# stopped on SIGTERM nothing of its private copy is left in its temporary
# folder. Exits 77 (skipped) without game data.
#
# Usage: verify_game_folder_test.sh <server> <send-replay> <make_replay.py> <game folder> <work folder>
set -euo pipefail
server=$1 send=$2 make_replay=$3 game=$4 work=$5
[ -f "$game/data/pellunato.dat" ] || { echo "SKIP: no game data in $game"; exit 77; }
. "$(dirname "$0")/server_process.sh"
rm -rf "$work"; mkdir -p "$work/game" "$work/tmp"
fail() { echo "FAIL: $*"; exit 1; }

for dir in data sound; do ln -s "$(realpath "$game/$dir")" "$work/game/$dir"; done
state() { find "$work/game" -printf '%p %y %s %T@\n' | sort; }
before=$(state)

export TMPDIR="$work/tmp"
start_server "$server" "$work/server.log" --db "sqlite:$work/ranking.sqlite" --game-data "$work/game" \
  --rate-limit 0
compgen -G "$work/tmp/pellunato-verify-*" >/dev/null || fail "no private game folder under \$TMPDIR"

python3 "$make_replay" "$work/claim0.dat" --mode 1 --invuln 999 --name ACE
answer=$("$send" "$server_url" "$work/claim0.dat" || true)
reached=$(sed -n 's/.*its playback reaches \([0-9]*\).*/\1/p' <<<"$answer")
[ -n "$reached" ] || fail "no playback score in: $answer"
python3 "$make_replay" "$work/replay.dat" --mode 1 --invuln 999 --name ACE --score "$reached"
"$send" "$server_url" "$work/replay.dat" || fail "the honest replay was refused"
stop_servers

after=$(state)
[ "$before" = "$after" ] || fail "the game folder changed: $(diff <(echo "$before") <(echo "$after") || true)"
leftovers=$(ls -A "$work/tmp")
[ -z "$leftovers" ] || fail "left in the temporary folder after SIGTERM: $leftovers"
echo "PASS: two playbacks to the stage results left the game folder and the temporary folder as they were"
