#!/usr/bin/env bash
# Many starts of the real game, each answering the start-up question at a
# random moment 0 to 1.5 s after the box is up, in turn by Enter, by Esc and
# by a click on "Yes" or on "No". Every start must show the title in the
# window the answer asked for (a 640x480 window, or the whole screen) and end
# with code 0 on Esc, with no X error on the game's stderr.
#
# The script's own X tools race the windows that open and close too: what
# they report goes to tools.log and they look again; only the game's exit
# code and its stderr count against a start.
#
# Usage: startup_answers.sh <game folder> <work folder> [<starts>]
set -uo pipefail

game=$(realpath "$1")
work=${2:-$(mktemp -d)}
starts=${3:-50}
rm -rf "$work" && mkdir -p "$work"
data="$game/data"
[ -f "$data/title.bmp" ] || { echo "no $data/title.bmp to compare the title with"; exit 1; }
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/game_window.sh"
: >"$tools_log"
started=$SECONDS
private_game_copy "$game"
read -r screen_w screen_h <<<"$(xdotool getdisplaygeometry)"

# title_in <window>: the window shows the title picture, the frame filling
# it (a 640x480 window, or the 4:3 screen).
title_in() {
  import -window "$1" "$work/now.png" 2>>"$tools_log" || return 1
  local d
  d=$(convert "$work/now.png" -resize '640x480!' -crop 120x100+0+0 +repage \
    \( "$data/title.bmp" -crop 120x100+0+0 +repage \) -metric RMSE -compare \
    -format '%[distortion]' info: 2>>"$tools_log") || return 1
  awk -v d="$d" 'BEGIN { exit !(d < 0.05) }'
}

# wait_title <seconds> <want: window|full>: sets `game_window` once the
# game's window of that kind shows the title.
wait_title() {
  local deadline=$((SECONDS + $1)) id w h
  while kill -0 "$app_pid" 2>/dev/null && [ $SECONDS -lt "$deadline" ]; do
    while read -r id w h; do
      [ -n "$id" ] || continue
      case "$2:$w:$h" in
        window:640:480 | "full:$screen_w:$screen_h") title_in "$id" && { game_window=$id; return 0; } ;;
      esac
    done <<<"$(game_windows)"
    sleep 0.3
  done
  return 1
}

# wait_end <seconds>: sets `code` to the game's exit code, or "running".
wait_end() {
  local deadline=$((SECONDS + $1)) running=""
  while kill -0 "$app_pid" 2>/dev/null && [ $SECONDS -lt "$deadline" ]; do sleep 0.2; done
  if kill -0 "$app_pid" 2>/dev/null; then
    running=1
    kill -9 "$app_pid" 2>/dev/null
  fi
  wait "$app_pid" 2>/dev/null
  code=$?
  [ -z "$running" ] || code=running
  app_pid=""
}

# The answers in turn; Enter takes the answer given last time, which the
# first start does not have (Yes, full screen, then).
ways=(click_No Return Escape click_Yes Return)
last=Yes
for start in $(seq "$starts"); do
  how=${ways[$(((start - 1) % ${#ways[@]}))]}
  case $how in click_Yes) want=Yes ;; click_No | Escape) want=No ;; Return) want=$last ;; esac
  log="$work/start_$start"
  SDL_AUDIODRIVER=dummy "$work/game/pellunato" >"$log.out" 2>"$log.err" &
  app_pid=$!
  checks=$((checks + 1))
  what="start $start ($how)"
  if ! wait_box 120; then
    kill -0 "$app_pid" 2>/dev/null && fail "$what: no question box after 120 s"
    wait_end 10
    [ "$code" = running ] || fail "$what: ended with code $code before the box was up: $(tail -3 "$log.err")"
    continue
  fi
  delay=$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", r / 32767 * 1.5 }')
  sleep "$delay"
  answer_box "$how"
  [ "$want" = Yes ] && kind=full || kind=window
  if ! wait_title 120 "$kind"; then
    if kill -0 "$app_pid" 2>/dev/null; then
      fail "$what, ${delay} s after the box: no title in a $kind after 120 s"
      kill "$app_pid"
      wait_end 10
    else
      wait_end 1
      fail "$what, ${delay} s after the box: ended with code $code before the title: $(tail -3 "$log.err")"
    fi
    continue
  fi
  last=$want
  xdotool key Escape 2>>"$tools_log"
  wait_end 30
  if [ "$code" != 0 ]; then
    fail "$what, ${delay} s after the box: Esc on the title ended with code $code: $(tail -3 "$log.err")"
  elif grep -q "X Error" "$log.err"; then
    fail "$what: an X error on stderr: $(grep -m1 -A2 "X Error" "$log.err")"
  fi
  echo "start $start: $how after $delay s, title in a $kind, code $code ($((SECONDS - started)) s)"
done

echo "X errors of the test's own tools (tried again): $(grep -c "X Error\|BadWindow" "$tools_log")"
echo "start-up answers: $starts starts, $failures failed, $((SECONDS - started)) s (logs in $work)"
[ "$failures" -eq 0 ]
