#!/usr/bin/env bash
# End-to-end start of the real game: answers the start-up question (No: a
# window), sees the splash and the scenes after it on screen, and quits with
# Esc, which must end the program with exit code 0.
# Usage: game_start.sh <game folder> <work folder>
# The game folder holds pellunato with data/ and sound/, or with the packed
# archives data.dat and sound.dat.
set -euo pipefail

game=$(realpath "$1")
work=${2:-$(mktemp -d)}
rm -rf "$work" && mkdir -p "$work"
source "$(dirname "$0")/x_session.sh"
private_game_copy "$game"

# colours_in <image> <geometry>: how many colours a region holds.
colours_in() { convert "$1" -crop "$2" +repage -format %k info:; }

SDL_AUDIODRIVER=dummy "$work/game/pellunato" >"$work/game.out" 2>"$work/game.err" &
app_pid=$!
# A loaded machine may take a while to show the question: poll for it.
checks=$((checks + 1))
for _ in $(seq 120); do
  import -window root "$work/question.png"
  [ "$(colours_in "$work/question.png" 1024x768+0+0)" -gt 2 ] && break
  sleep 0.5
done
[ "$(colours_in "$work/question.png" 1024x768+0+0)" -gt 2 ] || fail "no start-up question on screen"
xdotool key Escape  # No: run in a window

# The splash (or the title after it) fills the screen with colour; a busy
# machine may take a while to draw it.
checks=$((checks + 1))
n=0
deadline=$((SECONDS + 60))
until [ "$n" -gt 200 ] || [ $SECONDS -ge $deadline ]; do
  sleep 0.3
  import -window root "$work/splash.png"
  n=$(colours_in "$work/splash.png" 1024x768+0+0)
done
[ "$n" -gt 200 ] || fail "the splash screen looks blank ($n colours)"

sleep 4
import -window root "$work/after_splash.png"
checks=$((checks + 1))
kill -0 "$app_pid" 2>/dev/null || fail "the game ended by itself"

xdotool key Escape
expect_exit_zero "Esc"

echo "game start: $checks checks, $failures failed (pictures in $work)"
[ "$failures" -eq 0 ]
