#!/usr/bin/env bash
# End-to-end start of the real game: answers the start-up question (No: a
# window), sees the splash and then the title on screen, and quits with Esc,
# which must end the program with exit code 0.
# Usage: game_start.sh <game folder> <work folder> [<loose game folder>]
# The game folder holds pellunato with data/ and sound/, or with the packed
# archives data.dat and sound.dat; the scenes are told apart by comparing
# the screen with the pictures of a loose game folder's data/ (by default
# the game folder's own).
set -euo pipefail

game=$(realpath "$1")
work=${2:-$(mktemp -d)}
rm -rf "$work" && mkdir -p "$work"
data=$(realpath "${3:-$game}")/data
[ -f "$data/title.bmp" ] || { echo "no $data/title.bmp to compare the title with"; exit 1; }
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/game_window.sh"
started=$SECONDS
private_game_copy "$game"

start_game game
glimpse splash 240 splash_scene title_scene
wait_scene title 240 title_scene

xdotool key Escape
expect_exit_zero "Esc"

echo "game start: $checks checks, $failures failed (pictures in $work)"
[ "$failures" -eq 0 ]
