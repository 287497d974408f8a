#!/usr/bin/env bash
# A whole game on the real binary, driven like a player would with xdotool,
# with a screenshot of every scene kept in the work folder:
#   run 1: the start-up question (No: a window), the splash, the notice about
#     the missing ranking file, the title, Start, character 0 on the ring, the
#     opening story skipped with X, stage 1 played with arrows and Z for a few
#     seconds, then left alone under fire until the last life is gone; the
#     continue screen declined, the game-over screen, the new-goods notice,
#     the name entry (the name E2E typed on the grid), the replay save menu
#     (slot 1), the title again and Esc.
#   run 2: the title's Replay item, slot 1 in the load menu, the playback
#     watched and fast-forwarded with C until the title comes back; then a
#     new story game ended with Space, its continue screen declined, which
#     leads straight back to the title (nothing counted, ranked or saved); Esc.
# Then the files under save/ are checked, and the saved replay is played
# headless by replay_verify, which must reach the score the real game saved.
#
# Every step waits for its scene by comparing a region of the game window
# with the scene's own background picture from the data folder (regions
# where the scene draws nothing else), so the test follows the layout and not
# a particular drawing of the art.
#
# Usage: full_game.sh <game folder> <work folder> [<loose game folder> [<replay_verify>]]
# The game folder holds pellunato with data/ and sound/ or with the packed
# archives; the loose game folder (default: the game folder) supplies the
# background pictures and the data for replay_verify.
set -uo pipefail

game=$(realpath "$1")
work=${2:-$(mktemp -d)}
loose=$(realpath "${3:-$1}")
replay_verify=${4:-}
data="$loose/data"
rm -rf "$work" && mkdir -p "$work/game/save"
cp "$game/pellunato" "$work/game/"
for entry in "$game"/*; do
  case "$(basename "$entry")" in pellunato|save) ;; *) ln -s "$entry" "$work/game/" ;; esac
done
save="$work/game/save"
source "$(dirname "$0")/x_session.sh"
started=$SECONDS

source "$(dirname "$0")/game_window.sh"
for picture in title continue text_bg wall waku syoukai; do
  [ -f "$(shown $picture)" ] || { echo "no $(shown $picture) to compare the scenes with"; exit 1; }
done


# A filled replay slot that the game did not write: a name, a score and a
# date, then an empty record. Slots 2..8 are made before the game starts, so
# the menus list them instead of showing the five-second notice of each
# missing slot; slot 1 stays missing for the game's own save.
le32() { printf '\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }
make_slot() {  # make_slot <k>
  {
    printf "SLOT%02d" "$1"; head -c 10 /dev/zero
    printf "$(le32 $((1000 * $1)))$(le32 1)$(le32 0)$(le32 3)$(le32 0)$(le32 2024)$(le32 1)$(le32 "$1")$(le32 0)"
    head -c 216000 /dev/zero
  } >"$save/replay_$(printf %02d "$1").dat"
}
for k in 2 3 4 5 6 7 8; do make_slot "$k"; done
md5sum "$save"/replay_0[2-8].dat >"$work/fillers.md5"

int_at() { od -A n -t d4 -j "$2" -N 4 "$1" | tr -d ' '; }      # int_at <file> <offset>
text_at() { dd if="$1" bs=1 skip="$2" count="$3" 2>/dev/null | tr '\0' '\n' | head -1; }  # up to a NUL

expect_equal() {  # expect_equal <what> <got> <expected>
  checks=$((checks + 1))
  [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"
}

# --- run 1: a story game lost on stage 1 ------------------------------------
start_game run1
# The splash and the notice about the missing ranking file last a fixed 120
# and 240 frames; a machine too busy to look in time misses them, which is
# only reported (the game-start test checks the splash, the file check below
# the new ranking file).
glimpse splash 10 splash_scene title_scene
glimpse ranking_file_notice 15 dark title_scene
wait_scene title 120 title_idle

to_stage_1

# Fly and shoot for a few seconds, then let go of everything: unmoving and
# silent, the ship loses its five lives to stage 1's first waves.
step="stage 1: flying"
xdotool keydown z keydown Right; sleep 0.7
xdotool keyup Right keydown Up; sleep 0.6
capture "$work/now.png" && stage_scene && keep stage_1_shooting
xdotool keyup Up keydown Left; sleep 0.9
xdotool keyup Left keydown Down; sleep 0.5
xdotool keyup Down keyup z
capture "$work/now.png"
stage_scene || abort "stage play is not on screen after the flight"

step="stage 1: losing the lives"
deadline=$((SECONDS + 1200))
next_look=$((SECONDS + 20))
while :; do
  kill -0 "$app_pid" 2>/dev/null || abort "the game ended by itself"
  capture "$work/now.png"
  continue_scene && break
  if [ $SECONDS -ge "$next_look" ] && stage_scene; then
    keep stage_1_under_fire
    next_look=$((SECONDS + 1000))
  fi
  [ $SECONDS -ge $deadline ] && abort "no continue screen within 1200 s of idling"
  sleep 1
done
keep continue
press Down
sleep 1 && capture "$work/now.png" && keep continue_no
press z
to_name_entry

# The grid starts on the end cell with an empty name (this player has none
# yet); E is cell 21, 2 is cell 2; left from column 5 of the last row wraps
# onto the end cell.
step="name entry: typing"
press_seen Up Left Left Left Left Left Left Left Left z Up Left Left Left z Right Right Right Down z
keep name_typed
press_seen Down Left Left Left Left Left Left
press z
wait_scene replay_save_menu 120 slot_menu_scene
press Down
sleep 0.7 && capture "$work/now.png" && keep replay_save_slot_1
press z
wait_scene title_after_game 90 title_idle
xdotool key Escape
expect_exit_zero "Esc on the title after the game"

step="files after the game"
size() { stat -c %s "$1" 2>/dev/null || echo missing; }
expect_equal "config.dat size" "$(size "$save/config.dat")" 424
expect_equal "config.dat: games played" "$(int_at "$save/config.dat" 136)" 1
expect_equal "name.dat" "$(cat "$save/name.dat" 2>/dev/null)" E2E
checksum_len=$(($(size "$save/rank_list2.dat") - 214400))
checks=$((checks + 1))
[ "$checksum_len" -ge 1 ] && [ "$checksum_len" -le 11 ] ||
  fail "rank_list2.dat is $(size "$save/rank_list2.dat") bytes: not 100 rows and a checksum"
rank_score=$(int_at "$save/rank_list2.dat" 4)
expect_equal "story ranking, first place: name" "$(text_at "$save/rank_list2.dat" 200 9)" E2E
expect_equal "story ranking, first place: character" "$(int_at "$save/rank_list2.dat" 32)" 0
expect_equal "story ranking, second place: empty" "$(int_at "$save/rank_list2.dat" $((2144 + 4)))" 0
replay="$save/replay_01.dat"
expect_equal "replay_01.dat size" "$(size "$replay")" 216052
if [ -f "$replay" ]; then
  replay_score=$(int_at "$replay" 16)
  expect_equal "replay: name" "$(text_at "$replay" 0 16)" E2E
  expect_equal "replay: score as ranked" "$replay_score" "$rank_score"
  expect_equal "replay: character, mode, settings" \
    "$(for o in 20 24 28 32; do int_at "$replay" $o; done | xargs)" "0 0 3 0"
  expect_equal "replay: date" "$(for o in 36 40 44; do int_at "$replay" $o; done | xargs)" \
    "$(date +'%Y %-m %-d')"
fi
checks=$((checks + 1))
md5sum --quiet -c "$work/fillers.md5" >/dev/null 2>&1 || fail "saving slot 1 changed another slot"

# --- run 2: the saved replay, and a game ended with Space ---------------------
md5sum "$save/rank_list2.dat" "$save/name.dat" "$replay" >"$work/records.md5"
start_game run2
wait_scene run2_title 120 title_idle
step="title: Replay"
title_choose 1
leave_holding z 90 title_scene
wait_scene replay_load_menu 90 slot_menu_scene
press Down
sleep 0.7 && capture "$work/now.png" && keep replay_load_slot_1
press z
wait_scene replay_playback 90 replay_scene
sleep 2 && capture "$work/now.png" && replay_scene && keep replay_playback_later
step="replay: fast forward"
xdotool keydown c
sleep 0.4 && capture "$work/now.png" && replay_scene && keep replay_fast_forward
wait_scene title_after_replay 360 title_idle
xdotool keyup c

# Space ends a story game: the continue screen, declined, leads back to the
# title without the game-over screen, the ranking or the replay save.
step="title: Start"
leave_holding z 90 title_scene
wait_scene character_select_again 90 ring_scene
press z
wait_scene opening_story_again 90 story_scene
press x
wait_scene stage_1_again 120 stage_scene
step="stage 1: Space"
press space
wait_scene continue_after_space 90 continue_scene
press Down z
wait_scene title_after_space 120 title_idle
xdotool key Escape
expect_exit_zero "Esc on the title after the game ended with Space"

step="files after run 2"
expect_equal "config.dat: games played after a game ended with Space" \
  "$(int_at "$save/config.dat" 136)" 1
checks=$((checks + 1))
# The ranking file read back at the second start (a checksum it did not
# accept would have been cleared and written anew), and nothing recorded for
# the replay or the game ended with Space.
md5sum --quiet -c "$work/records.md5" >/dev/null 2>&1 ||
  fail "the ranking, the name or replay slot 1 changed in run 2: $(md5sum -c "$work/records.md5" 2>&1 | grep -v ': OK' | xargs)"

# The same record played headless must reach the score the game saved.
if [ -n "$replay_verify" ] && [ -f "$replay" ]; then
  step="replay_verify"
  checks=$((checks + 1))
  if [ -x "$replay_verify" ]; then
    result=$("$replay_verify" "$loose" "$replay" 2>&1)
    echo "replay_verify: $result"
    verified=$(echo "$result" | sed -n 's/^score \([-0-9]*\) .* aborted \([01]\).*/\1 \2/p')
    [ "$verified" = "$replay_score 0" ] ||
      fail "replay_verify did not end the saved run with score $replay_score: $result"
  else
    fail "$replay_verify is not built"
  fi
fi

echo "full game: $checks checks, $failures failed, $((SECONDS - started)) s (pictures in $work)"
[ "$failures" -eq 0 ]
