#!/usr/bin/env bash
# The player's files when the game folder cannot be written (installed by
# root, a read-only medium): the game runs as an unprivileged user from a
# read-only copy of the game folder and keeps its files in that user's data
# folder instead.
#   run 1: the player's name file in the game folder's read-only save/ is
#     copied over, a new ranking file is written into
#     ~/.local/share/pellunato/save without a word, and the screen says
#     where the files are now kept until a button (C) is pressed; in the
#     configuration the effect volume goes up one step, and in the key
#     configuration Shot moves to button 3 (C); Esc there ends the program,
#     which keeps both changes.
#   run 2: nothing more is said about the folder, the ranking file is found
#     (not written again), Z no longer confirms on the title but C does, and
#     the replay load menu opens at once on an empty save folder (no notice
#     per empty slot); Esc.
# Usage: save_folder.sh <game folder> <work folder>
set -uo pipefail

game=$(realpath "$1")
work=${2:-$(mktemp -d)}
data="$game/data"
[ -f "$data/title.bmp" ] && [ -f "$data/wall.bmp" ] || { echo "no pictures in $data to compare the scenes with"; exit 1; }
[ -d "$work" ] && chmod -R u+w "$work"  # the game folder of the run before is read-only
rm -rf "$work" && mkdir -p "$work/game" "$work/home"
cp "$game/pellunato" "$work/game/"
for entry in "$game"/*; do
  case "$(basename "$entry")" in pellunato|save) ;; *) ln -s "$entry" "$work/game/" ;; esac
done
mkdir "$work/game/save"
printf OLDNAME >"$work/game/save/name.dat"
chmod 0555 "$work/game/save" "$work/game"
# root writes anywhere: the game runs as nobody, with a home of its own.
player=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$work/home"
  chmod o+x "$work"
  player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
user_save="$work/home/.local/share/pellunato/save"
run_game=("${player[@]}" env -u XDG_DATA_HOME HOME="$work/home" "$work/game/pellunato")

source "$(dirname "$0")/x_session.sh"
started=$SECONDS
source "$(dirname "$0")/game_window.sh"

# Words alone on a black screen: the message about the save folder.
message_scene() {
  below "$(convert "$work/now.png" -crop 100x100+520+0 +repage -format "%[fx:mean]" info:)" 0.01 &&
    ! below "$(convert "$work/now.png" -crop 576x100+32+160 +repage -format "%[fx:mean]" info:)" 0.005
}
int_at() { od -A n -t d4 -j "$2" -N 4 "$1" 2>/dev/null | tr -d ' '; }  # int_at <file> <offset>
expect_equal() {  # expect_equal <what> <got> <expected>
  checks=$((checks + 1))
  [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"
}
# wait_file <file> <seconds>: the game has written it.
wait_file() {
  local deadline=$((SECONDS + $2))
  until [ -f "$1" ]; do
    kill -0 "$app_pid" 2>/dev/null || abort "the game ended by itself"
    [ $SECONDS -ge $deadline ] && abort "no $(basename "$1") after $2 s"
    sleep 0.3
  done
}

# --- run 1 ---------------------------------------------------------------------
start_game run1 "${run_game[@]}"
step="run1: ranking file"
wait_file "$user_save/rank_list2.dat" 120
checks=$((checks + 1))
grep -q "saving in $user_save (the game folder cannot be written)" "$work/run1.err" ||
  fail "stderr does not name the per-user save folder: $(cat "$work/run1.err")"
expect_equal "name.dat copied from the game folder" "$(cat "$user_save/name.dat")" OLDNAME
wait_scene saves_moved 120 message_scene
leave c 60 message_scene
wait_scene title 120 title_idle

step="configuration"
press Down Down z
wait_scene configuration 40 wall_scene
press Right          # effect volume 16 -> 20
press Down Down z    # key configuration
step="key configuration"
sleep 1 && capture "$work/now.png" && keep key_configuration
press Down c         # Shot on button 3
xdotool key Escape
expect_exit_zero "Esc in the key configuration"

step="files after run 1"
checks=$((checks + 1))
expect_equal "the game folder's save/ untouched" "$(ls "$work/game/save")" name.dat
expect_equal "key.dat: Shot" "$(int_at "$user_save/key.dat" 0)" 64
expect_equal "key.dat: Slow" "$(int_at "$user_save/key.dat" 4)" 32
expect_equal "config.dat: effect volume" "$(int_at "$user_save/config.dat" 0)" 20
rank_inode=$(stat -c %i "$user_save/rank_list2.dat")

# --- run 2 ---------------------------------------------------------------------
start_game run2 "${run_game[@]}"
wait_scene run2_title 120 title_idle
expect_equal "rank_list2.dat found, not written anew" "$(stat -c %i "$user_save/rank_list2.dat")" "$rank_inode"

step="title: Z is no confirm any more"
press z
sleep 2 && capture "$work/now.png"
title_scene || abort "Z still confirms: the key configuration was not read back"
step="title: Replay with C"
press Down
replay_asked=$SECONDS
press c
# With all eight slots empty the menu used to wait out eight five-second
# notices (40 s at full speed); now it opens at once. The limit leaves room
# for a busy machine.
wait_scene replay_load_menu 30 slot_menu_scene
echo "the replay load menu opened $((SECONDS - replay_asked)) s after C"
xdotool key Escape
expect_exit_zero "Esc in the replay load menu"

echo "save folder: $checks checks, $failures failed, $((SECONDS - started)) s (pictures in $work)"
[ "$failures" -eq 0 ]
