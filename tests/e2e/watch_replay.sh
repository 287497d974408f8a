#!/usr/bin/env bash
# The replay theatre on the desktop: pellunato --watch plays a scripted
# replay in its window without the start-up question, with C held (fast
# forward) once stage play shows, and prints at its end the very line
# replay_verify prints for the same file, then ends with exit code 0. A file
# that is no replay is refused with exit code 1 before any window opens.
# Usage: watch_replay.sh <game folder> <replay_verify> <work folder>
set -euo pipefail

game=$(realpath "$1")
verify=$(realpath "$2")
work=${3:-$(mktemp -d)}
rm -rf "$work" && mkdir -p "$work"
data=$game/data
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/game_window.sh"
started=$SECONDS
private_game_copy "$game"

replay="$work/story_1.dat"
python3 "$(dirname "$0")/../../tools/replay_verify/make_replay.py" "$replay" --character 1 --mode 0
expected=$("$verify" "$game" "$replay" 2>/dev/null)

step="refusing a file that is no replay"
checks=$((checks + 1))
head -c 100 "$replay" >"$work/short.dat"
code=0
"$work/game/pellunato" --watch "$work/short.dat" >"$work/short.out" 2>&1 || code=$?
[ "$code" -eq 1 ] && grep -q "no playable replay" "$work/short.out" ||
  fail "a short file gave exit code $code: $(cat "$work/short.out")"

step="watching"
SDL_AUDIODRIVER=dummy "$work/game/pellunato" --watch "$replay" >"$work/watch.out" 2>"$work/watch.err" &
app_pid=$!
for _ in $(seq 240); do
  window=$(xdotool search --onlyvisible --classname pellunato 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.5
done
[ -n "$window" ] || abort "no window came up"
wait_scene replay_playback 240 replay_scene
xdotool keydown c
checks=$((checks + 1))
wait_for "$work/watch.out" "^score " 600 || abort "no outcome line: $(cat "$work/watch.err")"
xdotool keyup c
expect_exit_zero "the end of the replay"
[ "$(cat "$work/watch.out")" = "$expected" ] ||
  fail "the theatre printed '$(cat "$work/watch.out")', replay_verify '$expected'"

echo "watch replay: $checks checks, $failures failed (pictures in $work)"
[ "$failures" -eq 0 ]
