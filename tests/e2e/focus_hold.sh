#!/usr/bin/env bash
# Stage play while the player looks at another window: a small window of
# another program takes the focus during stage 1; the stage holds (the PAUSE
# mark over the held frame, the play area unchanged look after look), and
# when the game window has the focus again, play goes on.
# Usage: focus_hold.sh <game folder> <work folder>
set -uo pipefail

game=$(realpath "$1")
work=$2
data="$game/data"
rm -rf "$work" && mkdir -p "$work"
source "$(dirname "$0")/x_session.sh"
private_game_copy "$game"
started=$SECONDS
source "$(dirname "$0")/game_window.sh"
for picture in title waku syoukai text_bg; do
  [ -f "$(shown $picture)" ] || { echo "no $(shown $picture) to compare the scenes with"; exit 1; }
done
thief_pid=""
trap '[ -n "$thief_pid" ] && kill "$thief_pid" 2>/dev/null; cleanup' EXIT

play_area=400x480+120+0
# The held frame is marked by dark lines over every other row of the play
# area, the rows between still showing the stage, and the word PAUSE in its
# middle.
row_brightest() { convert "$work/now.png" -crop "400x1+120+$1" +repage -format "%[fx:maxima]" info:; }
pause_mark() { below "$(row_brightest 100)" 0.05 && ! below "$(row_brightest 101)" 0.1 && lit 60x16+290+232; }
held() { stage_scene && pause_mark; }
playing() { stage_scene && ! pause_mark && moving_in $play_area; }

# give_focus <window>: as a click on it would; without a window manager the
# focus is set directly.
give_focus() {
  # xdotool asks for the active window before openbox has named it: that
  # complaint is no failure.
  if [ -n "$wm_pid" ]; then xdotool windowactivate --sync "$1" 2>/dev/null; else xdotool windowfocus --sync "$1"; fi
}

start_game run
wait_scene title 120 title_idle
to_stage_1 run
wait_scene stage_1_playing 60 playing

step="another window takes the focus"
LC_ALL=C xmessage -name focus_thief -geometry -0-0 "elsewhere" &
thief_pid=$!
thief=""
deadline=$((SECONDS + 60))
until thief=$(xdotool search --onlyvisible --classname focus_thief 2>/dev/null | head -1) && [ -n "$thief" ]; do
  [ $SECONDS -ge $deadline ] && abort "the other window did not come up"
  sleep 0.2
done
give_focus "$thief"
wait_scene stage_1_held 60 held

step="stage 1 held"
capture "$work/now.png" && region_change $play_area >/dev/null
for look in 1 2 3 4; do
  sleep 0.3
  checks=$((checks + 1))
  capture "$work/now.png"
  held || fail "look $look: the PAUSE mark went while the other window has the focus"
  still_in $play_area || { keep held_but_moving; fail "look $look: the play area changed while held"; }
done

give_focus "$window"
wait_scene stage_1_resumed 60 playing

xdotool key Escape
expect_exit_zero "Esc in stage play"
echo "focus hold: $checks checks, $failures failed in $((SECONDS - started)) s (pictures in $work)"
[ "$failures" -eq 0 ]
