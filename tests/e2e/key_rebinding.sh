#!/usr/bin/env bash
# A key binding made on the keyboard screen, as a player makes it:
#   run 1: the title's Config item, the key configuration, its keyboard row;
#     on the keyboard screen UP's first key (the Up arrow) becomes H; the
#     screen is left with X, which saves, and Esc ends the game. The settings
#     file must then name H and W (the second key, left alone) for UP.
#   run 2: a story game to stage 1, where H moves the ship up; then the Up
#     and Down arrows held together move it down: were the Up arrow still
#     bound, the two directions would cancel and the ship would stand still.
#     Moving up and down keeps the ship upright, so it is found by its picture.
# Every step waits for its scene, every key for the picture to answer it.
# Usage: key_rebinding.sh <game folder> <work folder>
set -uo pipefail

game=$(realpath "$1")
work=$2
data="$game/data"
rm -rf "$work" && mkdir -p "$work"
source "$(dirname "$0")/x_session.sh"
private_game_copy "$game"
settings="$work/game/save/settings.txt"
started=$SECONDS
source "$(dirname "$0")/game_window.sh"
for picture in title wall waku syoukai text_bg jiki; do
  [ -f "$(shown $picture)" ] || { echo "no $(shown $picture) to compare the scenes with"; exit 1; }
done

# The configuration menu over its wall picture, the key configuration and
# the keyboard screen on black; the keyboard screen alone has a heading in
# its top left corner. The idle checks wait for the row highlight to settle
# as well, so that the next key's answer is told from it.
config_scene() { shows 200x100+420+260 wall; }
key_config_scene() { dark && ! lit 160x24+40+24; }
keyboard_scene() { dark && lit 160x24+40+24; }
config_idle() { config_scene && still; }
key_config_idle() { key_config_scene && still; }
keyboard_idle() { keyboard_scene && still; }

# --- run 1: UP's first key becomes H -----------------------------------------
start_game run1
wait_scene title 120 title_idle
step="title: Config"
press_seen Down Down
leave_holding z 90 title_scene
wait_scene config_menu 90 config_idle
step="config menu: key configuration"
press_seen Down Down
leave z 90 config_scene
wait_scene key_config 90 key_config_idle
step="key configuration: keyboard"
press_seen Down Down Down Down
leave z 90 key_config_scene
wait_scene keyboard 90 keyboard_idle
step="keyboard: UP"
press_seen z  # the cursor starts on UP's first key
keep keyboard_waiting_for_a_key
press_seen h
keep keyboard_up_on_h
step="keyboard: leaving"
leave x 90 keyboard_scene
wait_scene key_config_after_keyboard 90 key_config_idle
xdotool key Escape
expect_exit_zero "Esc on the key configuration"

checks=$((checks + 1))
grep -qx "key_up = H W" "$settings" ||
  fail "settings.txt does not bind UP to H and W: $(grep key_up "$settings" 2>/dev/null || echo no line)"

# --- run 2: the ship answers H and no longer the Up arrow --------------------
start_game run2
wait_scene run2_title 120 title_idle
to_stage_1 run2

step="stage 1: H"
capture "$work/now.png" && ship_at || abort "no ship in the play area"
start_y=$ship_y
risen() { [ $((start_y - ship_y)) -ge 40 ]; }
nudge 60 risen h || abort "H did not move the ship up (it stays at $ship_x,$ship_y)"
keep ship_risen_on_h

step="stage 1: the Up and Down arrows together"
risen_y=$ship_y
sunk() { [ $((ship_y - risen_y)) -ge 20 ]; }
nudge 60 sunk Up Down || abort "the Up arrow still steers: with Down it keeps the ship at $ship_x,$ship_y"
keep ship_down_on_both_arrows

xdotool key Escape
expect_exit_zero "Esc in stage play"
echo "key rebinding: $checks checks, $failures failed in $((SECONDS - started)) s (pictures in $work)"
[ "$failures" -eq 0 ]
