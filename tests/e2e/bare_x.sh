#!/usr/bin/env bash
# The game on an X server with no window manager, as a cabinet or a kiosk
# runs it. The whole 640x480 frame must show in whatever the window really
# is, placed as the game places it (as large as fits with its shape kept, a
# whole multiple when that loses little, centred), with black around it:
#   run 1: Yes (Enter at a first start): the window covers the screen; F11
#     makes it a 640x480 window, F11 again covers the screen; Esc, code 0.
#   run 2: No (Esc): a 640x480 window; Esc, code 0.
# Usage: bare_x.sh <game folder> <work folder> <screen WxH>
set -uo pipefail

game=$(realpath "$1")
work=${2:-$(mktemp -d)}
screen_size=$3
bare_x=1
rm -rf "$work" && mkdir -p "$work"
data="$game/data"
[ -f "$data/title.bmp" ] || { echo "no $data/title.bmp to compare the title with"; exit 1; }
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/game_window.sh"
started=$SECONDS
private_game_copy "$game"

# placement <width> <height>: "w h x y" of the frame in a window of that size.
placement() {
  awk -v W="$1" -v H="$2" 'BEGIN {
    fit = W / 640 < H / 480 ? W / 640 : H / 480
    whole = int(fit)
    scale = (whole >= 1 && whole / fit >= 0.75) ? whole : fit
    w = int(640 * scale + 0.5); h = int(480 * scale + 0.5)
    print w, h, int((W - w) / 2), int((H - h) / 2)
  }'
}

# The title once its logo intro is over, in the frame cut out of the window
# and brought back to 640x480: the sky along the top edge (both top corners)
# and the hills at the bottom-left corner are the title picture's own.
frame_size=""
framed_title() {
  local w h x y
  import -window "$window" "$work/window.png" 2>>"$tools_log" || return 1
  read -r w h x y <<<"$(placement ${frame_size/x/ })"
  convert "$work/window.png" -crop "${w}x$h+$x+$y" +repage -resize '640x480!' "$work/now.png" &&
    below "$(distance 640x60+0+0 title)" 0.04 && below "$(distance 200x40+0+440 title)" 0.04 && still
}

# window_is <WxH>: the game window has that size.
window_is() { [ "$(xdotool getwindowgeometry --shell "$window" 2>>"$tools_log" | awk -F= '/^WIDTH/{w=$2}/^HEIGHT/{h=$2}END{print w "x" h}')" = "$1" ]; }

# check_frame <name> <WxH>: the window takes that size and shows the whole
# title; the rest of the window is black.
check_frame() {
  step=$1
  checks=$((checks + 1))
  eventually 60 window_is "$2" || abort "the window is not $2"
  frame_size=$2
  eventually 120 framed_title || abort "no whole title in the window after 120 s"
  keep "$1"
  cp "$work/window.png" "$work/$(printf %02d "$shots")_$1_window.png"
  local w h x y
  read -r w h x y <<<"$(placement ${2/x/ })"
  if [ "$x" -gt 0 ]; then
    expect_pixel "$1: black left of the frame" "$work/window.png" $((x / 2)) $((y + h / 2)) 0 0 0 0
    expect_pixel "$1: black right of the frame" "$work/window.png" $((x + w + x / 2)) $((y + h / 2)) 0 0 0 0
  fi
  if [ "$y" -gt 0 ]; then
    expect_pixel "$1: black above the frame" "$work/window.png" $((x + w / 2)) $((y / 2)) 0 0 0 0
  fi
}

# start_answered <log> <key>: starts the game, answers the question with the
# key and sets `window` to the game's window.
start_answered() {
  SDL_AUDIODRIVER=dummy "$work/game/pellunato" >"$work/$1.out" 2>"$work/$1.err" &
  app_pid=$!
  step="$1: start-up question"
  wait_box 120 || abort "no question box"
  answer_box "$2"
  step="$1: game window"
  local deadline=$((SECONDS + 120)) id w h
  window=""
  while [ -z "$window" ]; do
    kill -0 "$app_pid" 2>/dev/null || abort "the game ended by itself: $(tail -2 "$work/$1.err")"
    [ $SECONDS -lt "$deadline" ] || abort "no game window after 120 s"
    while read -r id w h; do [ -n "$id" ] && [ "$h" -ge 480 ] && window=$id; done <<<"$(game_windows)"
    sleep 0.3
  done
}

start_answered run1 Return
check_frame full_screen "$screen_size"
xdotool key F11
check_frame window_after_f11 640x480
xdotool key F11
check_frame full_screen_again "$screen_size"
xdotool key Escape
expect_exit_zero "run 1: Esc"

start_answered run2 Escape
check_frame window 640x480
xdotool key Escape
expect_exit_zero "run 2: Esc"

echo "bare X $screen_size: $checks checks, $failures failed, $((SECONDS - started)) s (pictures in $work)"
[ "$failures" -eq 0 ]
