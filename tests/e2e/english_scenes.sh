#!/usr/bin/env bash
# The English edition on the real binary: the game started with an English
# locale walks the scenes of the full-game test, plus the manual, the shop and
# the music room, and keeps a screenshot of each in the work folder:
#   the start-up question, the splash, the title, the manual, the shop, the
#   music room, Start, character 0 on the ring, the opening story (once its
#   text shows) skipped with X, stage 1 flown for a few seconds and then left
#   alone until the last life is gone, the continue screen declined, the
#   game-over screen, the new-goods notice, the name entry (the stored name
#   taken as it is), the replay save menu left without saving, the title
#   again and Esc.
#
# Each scene is waited for as in the full-game test (a region of the window
# compared with the scene's background picture). Where the scene leaves a
# worded part of its picture uncovered, that part must be the English
# picture's (data/en) and must differ from the Japanese one: a game or an
# archive that fell back to the Japanese pictures fails here.
#
# Usage: english_scenes.sh <game folder> <work folder> [<loose game folder>]
# The game folder holds pellunato with data/ and sound/ or with the packed
# archives; the loose game folder (default: the game folder) supplies the
# pictures the scenes are compared with.
set -uo pipefail

game=$(realpath "$1")
work=${2:-$(mktemp -d)}
loose=$(realpath "${3:-$1}")
data="$loose/data"
rm -rf "$work" && mkdir -p "$work"
unset LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
source "$(dirname "$0")/x_session.sh"
private_game_copy "$game"
started=$SECONDS
source "$(dirname "$0")/game_window.sh"
for picture in manual shop music continue syoukai; do
  [ -f "$data/en/$picture.bmp" ] || { echo "no $data/en/$picture.bmp: the English pictures are not built"; exit 1; }
done

# english <region> <picture>: the region of the last capture is the English
# picture's and not the Japanese one's (their lettering differs there).
english() {
  shows "$1" "$2" &&
    ! below "$(convert "$work/now.png" -crop "$1" +repage \( "$data/$2.bmp" -crop "$1" +repage \) \
      -metric RMSE -compare -format "%[distortion]" info: 2>/dev/null || echo 1)" 0.03
}
manual_scene() { english 300x50+0+0 manual; }                # the heading
shop_scene() { english 170x44+296+16 shop; }                 # the heading beside the money panel
music_scene() { english 300x44+36+368 music; }               # the key hints under the list
continue_in_english() { english 200x22+92+200 continue; }     # the advice panel's tab
# The story window once the first line is written into it.
story_text_scene() { story_scene && covers 560x24+44+314 text_bg; }

# --- the title and the menus it opens -----------------------------------------
start_game en
glimpse splash 10 splash_scene title_scene
wait_scene title 120 title_idle

step="title: Manual"
title_choose 4
leave_holding z 90 title_scene
wait_scene manual 60 manual_scene
leave z 60 manual_scene
wait_scene title_after_manual 60 title_idle

step="title: Shop"
title_choose 5
leave_holding z 90 title_scene
wait_scene shop 60 shop_scene
leave x 60 shop_scene
wait_scene title_after_shop 60 title_idle

step="title: Music"
title_choose 6
leave_holding z 90 title_scene
wait_scene music_room 60 music_scene
leave x 60 music_scene
wait_scene title_after_music 60 title_idle

# --- a story game lost on stage 1 ------------------------------------------------
step="title: Start"
# From Music the menu wraps past Quit to Start.
title_choose 0
leave_holding z 90 title_scene
wait_scene character_select 90 ring_scene
press z
wait_scene opening_story 90 story_scene
wait_scene opening_story_text 60 story_text_scene
press x
wait_scene stage_1 120 stage_scene

step="stage 1: flying"
xdotool keydown z keydown Right; sleep 0.7
xdotool keyup Right keydown Up; sleep 0.6
capture "$work/now.png" && stage_scene && keep stage_1_shooting
xdotool keyup Up z

step="stage 1: losing the lives"
deadline=$((SECONDS + 1200))
until capture "$work/now.png" && continue_scene; do
  kill -0 "$app_pid" 2>/dev/null || abort "the game ended by itself"
  [ $SECONDS -ge $deadline ] && abort "no continue screen within 1200 s of idling"
  sleep 1
done
wait_scene continue 30 continue_in_english
press Down z
to_name_entry
step="name entry: the stored name"
leave z 90 name_entry_scene
wait_scene replay_save_menu 120 slot_menu_scene
step="replay save menu: not saving"
leave z 90 slot_menu_scene
wait_scene title_after_game 90 title_idle
xdotool key Escape
expect_exit_zero "Esc on the title after the game"

echo "english scenes: $checks checks, $failures failed, $((SECONDS - started)) s (pictures in $work)"
[ "$failures" -eq 0 ]
