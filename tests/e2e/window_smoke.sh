#!/usr/bin/env bash
# End-to-end check of the SDL kit on a real X server: starts its own Xvfb,
# runs kit_demo twice and drives it with xdotool like a player would.
#   1. Answers the start-up question with Enter (Yes: full screen), checks the
#      screen is filled by the scaled frame, has the demo save a screenshot
#      through the kit and checks its pixels (transparency, rotation, mirror,
#      brightness, every blend mode, text), switches to a window with W and
#      checks the letterboxed window, then ends it with Esc (exit code 0).
#   2. Answers with Esc (No: a window from the start), checks the window, and
#      ends it with Esc.
# Usage: window_smoke.sh <kit_demo binary> <folder for screenshots and logs>
set -euo pipefail

demo=$(realpath "$1")
work=${2:-$(mktemp -d)}
mkdir -p "$work"
shot="$(dirname "$demo")/demo_data/shot.bmp"
source "$(dirname "$0")/x_session.sh"

# expect_colours_at_least <what> <image> <geometry> <count>: a region that
# holds drawn detail (anti-aliased text) rather than one flat colour.
expect_colours_at_least() {
  checks=$((checks + 1))
  local n
  n=$(convert "$2" -crop "$3" +repage -format %k info:)
  [ "$n" -ge "$4" ] || fail "$1: region $3 has $n colours, expected at least $4"
}

start_demo() {  # start_demo <log name>
  : >"$work/$1.out"
  "$demo" >"$work/$1.out" 2>"$work/$1.err" &
  app_pid=$!
}

# wait_for_question: polls for the start-up question's light panel (a loaded
# machine may take a while to show it); keys sent before it is up are lost.
wait_for_question() {
  checks=$((checks + 1))
  local light=0
  for _ in $(seq 120); do
    # A window that closes while import walks the screen's windows fails it.
    import -window root "$work/question.png" 2>>"$work/tools.log" || { sleep 0.5; continue; }
    light=$(convert "$work/question.png" -fill black +opaque "rgb(236,236,236)" -format "%[fx:mean>0.01]" info:)
    [ "$light" = 1 ] && return 0
    sleep 0.5
  done
  fail "the start-up question is not on the screen"
}

game_window=""
focus_game_window() {
  game_window=$(timeout 10 xdotool search --sync --onlyvisible --classname kit_demo | tail -1) || true
  [ -n "$game_window" ] && xdotool windowfocus "$game_window" 2>/dev/null || true
  sleep 0.3
}

# screen_shows <name> <x> <y> <r> <g> <b>: a capture of the whole screen,
# kept as <name>.png, has that colour at (x,y).
screen_shows() {
  import -window root "$work/$1.png" && pixel_near "$work/$1.png" "${@:2}" 2
}

# window_drawn <name>: a capture of the game window, kept as <name>_window.png,
# is the frame at its natural size.
window_drawn() {
  [ -n "$game_window" ] && import -window "$game_window" "$work/$1_window.png" &&
    [ "$(identify -format '%w %h' "$work/$1_window.png")" = "640 480" ] &&
    pixel_near "$work/$1_window.png" 600 200 "${background[@]}" 2
}

# check_window <what> <name>: the game window holds the 640x480 frame at its
# natural size, with the desktop around it left black.
check_window() {
  # Without a window id, import would wait for a mouse click forever.
  if [ -z "$game_window" ]; then
    fail "$1: the game window was not found"
    return
  fi
  import -window root "$work/$2.png"
  import -window "$game_window" "$work/$2_window.png"
  checks=$((checks + 1))
  local size
  size=$(identify -format '%w %h' "$work/$2_window.png")
  [ "$size" = "640 480" ] || fail "$1: the window is $size, expected 640 480"
  expect_pixel "$1: desktop around the window" "$work/$2.png" 2 765 0 0 0 0
  expect_pixel "$1: frame at natural size" "$work/$2_window.png" 600 200 "${background[@]}" 2
  expect_pixel "$1: frame corner" "$work/$2_window.png" 1 1 "${background[@]}" 2
  expect_pixel "$1: frame box" "$work/$2_window.png" 420 345 80 160 255 2
}

# Frame colours of the demo (see platform/sdl/demo/kit_demo.cpp).
background=(24 32 64)

# --- run 1: Yes, full screen, then a window ---------------------------------
rm -f "$shot" "$(dirname "$demo")/save/settings.txt"  # a first start, whatever ran before
start_demo run1
wait_for_question
xdotool key Return
wait_for "$work/run1.out" "answer yes" 10 || fail "Enter did not answer Yes"
focus_game_window
if [ -n "$wm_pid" ]; then
  eventually 30 screen_shows fullscreen 10 10 "${background[@]}" || true
  # The 640x480 frame fills the 1024x768 screen (scale 1.6): its background
  # reaches the corner, and frame (600,200) lands on screen (960,320).
  expect_pixel "full screen corner" "$work/fullscreen.png" 10 10 "${background[@]}" 2
  expect_pixel "full screen scaled background" "$work/fullscreen.png" 960 320 "${background[@]}" 2
  expect_pixel "full screen scaled box" "$work/fullscreen.png" $((420 * 8 / 5)) $((345 * 8 / 5)) 80 160 255 2
fi

xdotool key p
if wait_for "$work/run1.out" "screenshot saved" 10 && [ -f "$shot" ]; then
  convert "$shot" "$work/kit_screenshot.png"
  f="$work/kit_screenshot.png"
  checks=$((checks + 1))
  [ "$(identify -format '%w %h %[bit-depth]' "$shot")" = "640 480 8" ] ||
    fail "screenshot is $(identify -format '%w x %h, %[bit-depth] bits' "$shot")"
  expect_pixel "background" "$f" 600 200 "${background[@]}" 0
  expect_pixel "24-bit black is transparent" "$f" 25 81 "${background[@]}" 0
  expect_pixel "arrow head" "$f" 48 96 255 208 32 0
  expect_pixel "opaque draw keeps black" "$f" 501 81 0 0 0 0
  expect_pixel "turned a quarter: head points down" "$f" 136 104 255 208 32 0
  expect_pixel "turned a quarter: tail up" "$f" 136 84 224 48 32 0
  expect_pixel "mirrored: head points left" "$f" 224 96 255 208 32 0
  expect_pixel "red brightness" "$f" 96 160 255 0 0 0
  expect_pixel "grid cell hole is transparent" "$f" 240 160 "${background[@]}" 0
  expect_pixel "grid cell colour" "$f" 254 154 64 255 64 0
  expect_pixel "32-bit alpha: clear corner" "$f" 50 249 230 140 40 0
  expect_pixel "alpha blend at half strength" "$f" 81 279 176 169 145 8
  expect_pixel "additive blend" "$f" 231 279 255 255 255 3
  expect_pixel "subtractive blend" "$f" 381 279 114 0 0 8
  expect_pixel "multiplicative blend" "$f" 531 279 112 111 40 8
  expect_pixel "alpha box over blue box" "$f" 450 370 168 208 127 4
  expect_pixel "outline box edge" "$f" 320 370 80 255 80 0
  expect_pixel "outline box inside" "$f" 360 370 "${background[@]}" 0
  expect_pixel "thick line" "$f" 100 411 255 80 80 0
  expect_colours_at_least "Japanese title text" "$f" 240x18+16+8 12
  expect_colours_at_least "large yellow text" "$f" 440x28+16+418 20
else
  fail "the kit did not save a screenshot"
fi

xdotool key w
focus_game_window
eventually 30 window_drawn window || true
check_window "switched to a window" window
xdotool key Escape
expect_exit_zero "run 1"

# --- run 2: No, a window from the start -----------------------------------
start_demo run2
wait_for_question
sleep 0.5
xdotool key Escape
wait_for "$work/run2.out" "answer no" 10 || fail "Esc did not answer No"
focus_game_window
eventually 30 window_drawn window_start || true
check_window "started in a window" window_start
xdotool key Escape
expect_exit_zero "run 2"

echo "window smoke: $checks checks, $failures failed (pictures in $work)"
echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
