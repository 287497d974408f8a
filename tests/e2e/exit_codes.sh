#!/usr/bin/env bash
# How the real game ends, as a launcher or a script sees it:
#   a broken install (no data marker, a marker of another version, a missing
#     picture): the file-error box naming the file, a line on stderr, code 1;
#   no display at all: a clear message and code 1, at once;
#   SIGTERM or SIGINT, while the start-up question waits or on the title:
#     code 0 at once, as for Esc.
# Every step waits for what it needs to see (a window of that name, the title
# picture in the game window) and then allows a generous deadline.
#
# Usage: exit_codes.sh <game folder> <work folder>
set -uo pipefail

game=$(realpath "$1")
work=${2:-$(mktemp -d)}
rm -rf "$work" && mkdir -p "$work"
data="$game/data"
[ -f "$data/title.bmp" ] || { echo "no $data/title.bmp to compare the title with"; exit 1; }

# game_copy <name> [<data file to drop> [<marker text>]]: a game folder whose
# data/ links every file of the real one, less the dropped file, with the
# marker replaced when asked.
game_copy() {
  local copy="$work/$1"
  mkdir -p "$copy/data" "$copy/save"
  cp "$game/pellunato" "$copy/"
  ln -s "$game/sound" "$copy/sound"
  for entry in "$data"/*; do
    [ "$(basename "$entry")" = "${2:-}" ] || ln -s "$entry" "$copy/data/"
  done
  if [ -n "${3:-}" ]; then
    rm -f "$copy/data/pellunato.dat"
    printf '%s\r\n' "$3" >"$copy/data/pellunato.dat"
  fi
  echo "$copy"
}

source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/game_window.sh"

start() {  # start <game folder> <log name>
  SDL_AUDIODRIVER=dummy "$1/pellunato" >"$work/$2.out" 2>"$work/$2.err" &
  app_pid=$!
}

# window_named <pattern> <seconds>: the id of the first visible window of
# the game whose title matches (grep -E), or nothing when none came up in
# time (or the game ended).
window_named() {
  local deadline=$((SECONDS + $2)) id
  while :; do
    for id in $(xdotool search --onlyvisible --classname pellunato 2>/dev/null); do
      xdotool getwindowname "$id" 2>/dev/null | grep -qE "$1" && { echo "$id"; return 0; }
    done
    kill -0 "$app_pid" 2>/dev/null && [ $SECONDS -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# answer <window> <key>: gives the box the focus and the key.
answer() {
  local deadline=$((SECONDS + 20))
  until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] || [ $SECONDS -ge $deadline ]; do
    xdotool windowfocus "$1" 2>/dev/null
    sleep 0.2
  done
  xdotool key "$2"
}

# wait_exit <seconds>: sets `code` to the game's exit code once it has
# ended, or to "running" (and ends it) when it is still there at the deadline.
wait_exit() {
  local deadline=$((SECONDS + $1))
  code=0
  while kill -0 "$app_pid" 2>/dev/null; do
    if [ $SECONDS -ge "$deadline" ]; then
      code=running
      kill -9 "$app_pid" 2>/dev/null
      wait "$app_pid" 2>/dev/null
      app_pid=""
      return
    fi
    sleep 0.1
  done
  wait "$app_pid" || code=$?
  app_pid=""
}

expect() {  # expect <what> <got> <wanted>
  checks=$((checks + 1))
  if [ "$2" = "$3" ]; then echo "ok:   $1"; else fail "$1: got $2, expected $3"; fi
}

expect_stderr() {  # expect_stderr <what> <log name> <text>
  checks=$((checks + 1))
  grep -qF -- "$3" "$work/$2.err" || fail "$1: stderr lacks '$3': $(head -3 "$work/$2.err" | xargs)"
}

# The start-up question's caption: the game's name in the game's language.
question='^(ぺるぬかたら ぽりむ|Pellunato)$'

# --- a broken install: the box names the file, OK ends with code 1 ----------
while IFS='|' read -r name dropped marker box_title stderr_text; do
  [ -z "$name" ] && continue
  folder=$(game_copy "$name" "$dropped" "$marker")
  start "$folder" "$name"
  box=$(window_named "$question" 30) || { fail "$name: no start-up question"; kill "$app_pid"; continue; }
  answer "$box" Escape  # No: a window
  box=$(window_named "$box_title" 30)
  if [ -z "$box" ]; then
    fail "$name: no box titled $box_title"
  else
    import -window root "$work/$name.png" 2>/dev/null
    answer "$box" Return
  fi
  wait_exit 30
  expect "$name: exit code" "$code" 1
  expect_stderr "$name" "$name" "$stderr_text"
done <<'EOF'
no_marker|pellunato.dat||data.pellunato\.dat|data\pellunato.dat: missing; expected a first line "pellunatov100"
wrong_marker||pellunatov099|data.pellunato\.dat|data\pellunato.dat: first line "pellunatov099"; expected "pellunatov100"
missing_picture|splash_aho.bmp||data.splash_aho\.bmp|data\splash_aho.bmp: cannot be read
EOF

# --- no display: a message and code 1 at once, no window anywhere -----------
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
  "$game/pellunato" >"$work/no_display.out" 2>"$work/no_display.err" &
app_pid=$!
wait_exit 30
expect "no display: exit code" "$code" 1
expect_stderr "no display" no_display "no display"

# --- a signal ends the program at once, with code 0 ---------------------------
signal_at_question() {  # signal_at_question <signal>
  local log="${1}_at_question"
  start "$game" "$log"
  window_named "$question" 30 >/dev/null || fail "$log: no start-up question"
  kill -"$1" "$app_pid"
  wait_exit 10
  expect "$log: exit code" "$code" 0
  checks=$((checks + 1))
  window_named 'ver 1\.01' 0 >/dev/null && fail "$log: the game started"
}

signal_at_title() {  # signal_at_title <signal>
  local log="${1}_at_title"
  start "$game" "$log"
  local box
  box=$(window_named "$question" 30) || { fail "$log: no start-up question"; return; }
  answer "$box" Escape
  window=$(window_named 'ver 1\.01' 30) || { fail "$log: no game window"; return; }
  local deadline=$((SECONDS + 60)) seen=""
  while [ $SECONDS -lt $deadline ] && kill -0 "$app_pid" 2>/dev/null; do
    capture "$work/now.png" && shows 120x100+0+0 title && { seen=yes; break; }
    sleep 0.3
  done
  [ -n "$seen" ] || { fail "$log: the title did not come"; kill -9 "$app_pid"; app_pid=""; return; }
  cp "$work/now.png" "$work/$log.png"
  kill -"$1" "$app_pid"
  wait_exit 10
  expect "$log: exit code" "$code" 0
}

signal_at_question TERM
signal_at_question INT
signal_at_title TERM
signal_at_title INT

echo "exit codes: $checks checks, $failures failed (logs in $work)"
[ "$failures" -eq 0 ]
