#!/usr/bin/env bash
# The window as a player meets it: the size it opens at on the desktop,
# Alt+Enter and F11 to full screen and back, and a restart that remembers
# the window's size and the start-up answer (Enter takes the last one), and
# a remembered place that hangs over the desktop's edge moved back onto it.
# Usage: window_comfort.sh <game folder> <work folder> <screen WxH> <opening WxH>
set -euo pipefail

game=$(realpath "$1")
work=$2
screen_size=$3
opening=$4
rm -rf "$work" && mkdir -p "$work"
source "$(dirname "$0")/x_session.sh"
private_game_copy "$game"
[ -n "$wm_pid" ] || { echo "no window manager: nothing to check"; exit 0; }

# visible_window <name pattern> <seconds>: the id of a visible window.
visible_window() {
  local deadline=$((SECONDS + $2)) id
  while [ $SECONDS -lt "$deadline" ]; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ] && {
      echo "$id"
      return 0
    }
    sleep 0.2
  done
  return 1
}

size_of() { xdotool getwindowgeometry --shell "$1" | awk -F= '/^WIDTH/{w=$2}/^HEIGHT/{h=$2}END{print w "x" h}'; }

# expect_size <what> <window> <WxH>: waits up to 30 s for the window to take that size.
expect_size() {
  checks=$((checks + 1))
  local deadline=$((SECONDS + 30)) now
  while [ $SECONDS -lt "$deadline" ]; do
    now=$(size_of "$2")
    [ "$now" = "$3" ] && return 0
    sleep 0.2
  done
  fail "$1: the window is $now, expected $3"
}

# start_game <key that answers the question>: sets game_window, the id of
# the game's window, or ends the test.
start_game() {
  SDL_AUDIODRIVER=dummy "$work/game/pellunato" >>"$work/game.out" 2>>"$work/game.err" &
  app_pid=$!
  # The question's caption is the game's name; the game window adds "ver 1.01".
  visible_window "." 90 >/dev/null || { echo "FAIL: no start-up question"; exit 1; }
  sleep 0.5
  xdotool key "$1"
  game_window=$(visible_window "ver 1.01" 90) || { echo "FAIL: no game window"; exit 1; }
}

start_game Escape  # Escape answers No: a window
expect_size "opening on a $screen_size desktop" "$game_window" "$opening"
xdotool key F11
expect_size "F11 to full screen" "$game_window" "$screen_size"
xdotool key F11
expect_size "F11 back to the window" "$game_window" "$opening"
xdotool key alt+Return
expect_size "Alt+Enter to full screen" "$game_window" "$screen_size"
xdotool key alt+Return
expect_size "Alt+Enter back to the window" "$game_window" "$opening"

xdotool windowsize "$game_window" 700 525
expect_size "resized by the player" "$game_window" 700x525
xdotool key Escape
expect_exit_zero "Esc"
checks=$((checks + 1))
grep -qx "window_width = 700" "$work/game/save/settings.txt" && grep -qx "fullscreen = 0" "$work/game/save/settings.txt" ||
  fail "settings not saved: $(cat "$work/game/save/settings.txt" 2>/dev/null)"

start_game Return  # Enter takes the last answer: No
expect_size "the remembered size after a restart" "$game_window" 700x525
xdotool key Escape
expect_exit_zero "Esc after the restart"

# A place remembered on a larger desktop: the corner is on this one, the
# window would hang over its right and bottom edges.
screen_w=${screen_size%x*} screen_h=${screen_size#*x}
sed -i -e "s/^window_x = .*/window_x = $((screen_w - 100))/" \
  -e "s/^window_y = .*/window_y = $((screen_h - 100))/" "$work/game/save/settings.txt"
start_game Return
expect_size "the remembered size at the edge" "$game_window" 700x525
# The window manager frames it a moment later and the game then moves it
# fully in; xwininfo tells where its inside is on the screen.
inside_on_screen() {
  local info x y
  info=$(xwininfo -id "$game_window")
  x=$(awk '/Absolute upper-left X/{print $NF}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/{print $NF}' <<<"$info")
  placed="700x525 at $x,$y"
  [ $((x + 700)) -le "$screen_w" ] && [ $((y + 525)) -le "$screen_h" ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ]
}
checks=$((checks + 1))
placed=""
deadline=$((SECONDS + 30))
until inside_on_screen || [ $SECONDS -ge $deadline ]; do sleep 0.2; done
inside_on_screen || fail "the window hangs over the desktop's edge: $placed"
xdotool key Escape
expect_exit_zero "Esc at the edge"

echo "window comfort on $screen_size: $checks checks, $failures failed (logs in $work)"
[ "$failures" -eq 0 ]
