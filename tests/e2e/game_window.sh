# Shared by the end-to-end scripts that drive the real game: finding its
# window, screenshots, the scenes told apart by their background pictures,
# key presses, and the start with its start-up question. The sourcing script
# has sourced x_session.sh and sets `work`, `data` (the data folder the
# scenes are compared with) and `started` (its start, in $SECONDS).

# --- steps, screenshots and scene checks ------------------------------------
step="set-up"
shots=0
window=""

# abort <why>: a step that the rest of the game cannot go past.
abort() {
  fail "$step: $*"
  [ -f "$work/now.png" ] && cp "$work/now.png" "$work/failed_$(echo "$step" | tr ' ' _).png"
  echo "$(basename "$0" .sh): stopped at step '$step' after $((SECONDS - started)) s, $failures failed (pictures in $work)"
  exit 1
}

capture() {  # capture <file>: the game window's 640x480 frame
  if command -v xwd >/dev/null; then
    xwd -id "$window" -silent 2>/dev/null | convert xwd:- -define png:compression-level=1 "png:$1" 2>/dev/null
  else
    import -window "$window" "$1" 2>/dev/null
  fi
}

keep() {  # keep <name>: the last capture becomes the numbered picture of a scene
  shots=$((shots + 1))
  cp "$work/now.png" "$work/$(printf %02d "$shots")_$1.png"
  echo "$(printf '%4d' $((SECONDS - started))) s  $(printf %02d "$shots")_$1.png"
}

# The game speaks the language of the locale (the first of LC_ALL,
# LC_MESSAGES and LANG that is set); in English it shows the worded pictures
# of data/en/ where there are some, so the scenes are compared with those.
locale=${LC_ALL:-${LC_MESSAGES:-${LANG:-}}}
case "$locale" in ja | ja_* | ja.* | ja@*) edition="" ;; *) edition="en/" ;; esac
shown() {  # shown <picture>: the file of the picture the game shows
  if [ -n "$edition" ] && [ -f "$data/$edition$1.bmp" ]; then
    echo "$data/$edition$1.bmp"
  else
    echo "$data/$1.bmp"
  fi
}

# distance <screen region> <picture> [<picture region>]: RMS difference from 0
# to 1 between a region of the last capture and a picture of the data folder.
distance() {
  convert "$work/now.png" -crop "$1" +repage \( "$(shown "$2")" -crop "${3:-$1}" +repage \) \
    -metric RMSE -compare -format "%[distortion]" info: 2>/dev/null || echo 1
}
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
# A region left alone is an exact copy (0.000); dim menu text over it already
# gives 0.06.
shows() { below "$(distance "$@")" 0.02; }     # the region is that picture
covers() { ! below "$(distance "$@")" 0.03; }  # something is drawn over it
dark() { below "$(convert "$work/now.png" -format "%[fx:mean]" info:)" 0.03; }
lit() { ! below "$(convert "$work/now.png" -crop "$1" +repage -format "%[fx:maxima]" info:)" 0.5; }  # lit <region>

# still: the frame has not changed since the capture before.
still() {
  local d
  d=$(compare -metric RMSE "$work/now.png" "$work/before.png" null: 2>&1 | sed -n 's/.*(\(.*\))/\1/p')
  cp "$work/now.png" "$work/before.png"
  below "${d:-1}" 0.005
}

# The scenes, each by what it alone leaves of its background.
splash_scene() { ! title_scene && [ "$(convert "$work/now.png" -format %k info:)" -gt 200 ]; }
title_scene() { shows 120x100+0+0 title; }
# The title after its logo intro (the logos' enlarged copies sweep the whole
# screen twice): nothing moves any more.
title_idle() { title_scene && still; }
ring_scene() { below "$(distance 512x180+64+300 syoukai 512x180+0+8)" 0.1; }  # character 0's profile
story_scene() { shows 120x100+0+0 text_bg; }
stage_scene() { shows 120x120+0+260 waku && shows 120x100+520+300 waku 120x100+120+300; }
replay_scene() { stage_scene && covers 80x34+24+430 waku; }  # with the fast-forward hint
continue_scene() { shows 120x100+0+0 continue; }
wall_scene() { shows 200x60+420+420 wall; }
game_over_scene() { wall_scene && covers 100x100+540+0 wall; }  # the totals box hides the corner
name_entry_scene() { wall_scene && shows 100x100+540+0 wall && covers 200x80+340+130 wall; }
slot_menu_scene() {
  wall_scene && shows 100x100+540+0 wall && shows 200x80+340+130 wall && covers 200x260+0+180 wall
}

# wait_scene <name> <seconds> <check>: polls the window until the check holds
# and keeps that picture.
wait_scene() {
  local name=$1 limit=$2 check=$3
  step=$name
  checks=$((checks + 1))
  local deadline=$((SECONDS + limit))
  while :; do
    kill -0 "$app_pid" 2>/dev/null || abort "the game ended by itself"
    capture "$work/now.png" && $check && { keep "$name"; return 0; }
    [ $SECONDS -ge "$deadline" ] && abort "not on screen after $limit s"
    sleep 0.3
  done
}

# glimpse <name> <seconds> <check> <check of a later scene>: keeps a picture
# of a short scene if it is seen before the later scene shows.
glimpse() {
  local name=$1 limit=$2 check=$3 later=$4
  local deadline=$((SECONDS + limit))
  while [ $SECONDS -lt "$deadline" ]; do
    capture "$work/now.png" || continue
    if $check; then
      keep "$name"
      return
    fi
    $later && break
    sleep 0.2
  done
  echo "note: the $name was not captured (it passed while the machine was busy)"
}

# press <key>...: each key down long enough for a loaded machine's frame,
# then released long enough for the menus to see every key up.
press() {
  local key
  for key in "$@"; do
    xdotool keydown "$key"; sleep 0.15; xdotool keyup "$key"; sleep 0.25
  done
}

# press_seen <key>...: for scenes that stand still until a key moves them
# (the name entry): each key is held until the picture changes, and the next
# one waits until the picture has settled again, so that a slow machine can
# neither merge two presses (a menu counts a press only after a frame with
# every key up) nor drop one.
same_as() {  # same_as <picture>: the last capture shows the same
  local d
  d=$(compare -metric RMSE "$work/now.png" "$1" null: 2>&1 | sed -n 's/.*(\(.*\))/\1/p')
  below "${d:-1}" 0.005
}
press_seen() {
  local key deadline
  for key in "$@"; do
    capture "$work/now.png" && cp "$work/now.png" "$work/pressed_on.png"
    xdotool keydown "$key"
    deadline=$((SECONDS + 30))
    until capture "$work/now.png" && ! same_as "$work/pressed_on.png"; do
      [ $SECONDS -ge $deadline ] && { xdotool keyup "$key"; abort "$key changed nothing in 30 s"; }
      sleep 0.2
    done
    xdotool keyup "$key"
    cp "$work/now.png" "$work/before.png"
    deadline=$((SECONDS + 30))
    until sleep 0.3 && capture "$work/now.png" && still; do
      [ $SECONDS -ge $deadline ] && abort "the picture did not settle after $key"
    done
  done
}

# The title's menu lights the chosen item's word and leaves the others dim;
# the items stand 32 pixels apart, START (0) at the top and QUIT (7) last.
# title_cursor: the lit item of the last capture, nothing when none is.
title_cursor() {
  local item share
  for item in 0 1 2 3 4 5 6 7; do
    share=$(convert "$work/now.png" -crop "120x26+44+$((180 + 32 * item))" +repage -colorspace gray \
              -threshold 75% -format "%[fx:mean]" info: 2>/dev/null)
    below "${share:-0}" 0.05 || { echo "$item"; return; }
  done
}

# title_choose <item>: presses Down until that item is lit. Each press waits
# for the light to move, so a press a busy machine lost is made again, and
# one counted twice only goes once more round the menu.
title_choose() {
  local item=$1 deadline=$((SECONDS + 90)) from moved
  while :; do
    capture "$work/now.png" && from=$(title_cursor) || from=
    [ "$from" = "$item" ] && return 0
    [ $SECONDS -ge $deadline ] && abort "the title's cursor did not reach item $item in 90 s"
    if [ -z "$from" ]; then sleep 0.3; continue; fi
    press Down
    moved=$((SECONDS + 5))
    while [ $SECONDS -lt $moved ] && capture "$work/now.png" && [ "$(title_cursor)" = "$from" ]; do
      sleep 0.2
    done
  done
}

# leave <key> <seconds> <check of the scene shown> [<seconds between presses>]:
# presses the key once and waits for that scene to go. On a loaded machine a
# scene may take many seconds to answer (the next scene loads its pictures
# while the last frame stays on screen), and a second press sent in that time
# would land in the next scene and pass it unseen; so a key is pressed again
# only where the scene may lose a press (the game-over screen ignores its
# first second of input), and only after the given time.
leave() {
  local key=$1 limit=$2 check=$3 again=${4:-0}
  local deadline=$((SECONDS + limit))
  while :; do
    press "$key"
    local pressed=$SECONDS
    while [ "$again" -eq 0 ] || [ $((SECONDS - pressed)) -lt "$again" ]; do
      capture "$work/now.png" && ! $check && return 0
      [ $SECONDS -ge "$deadline" ] && abort "$key did not leave the scene within $limit s"
      sleep 0.3
    done
  done
}

# leave_holding <key> <seconds> <check of the scene shown>: for a scene whose
# next scene is a menu (menus wait for every key to be released first): the
# key is held down until the scene goes, so that a machine too busy to run a
# frame during a short press cannot lose it. A menu whose first frame already
# saw the key down waits for it to be released, so a hold that has changed
# nothing in a few seconds is let go for a moment and the key held again.
leave_holding() {
  local key=$1 limit=$2 check=$3
  local deadline=$((SECONDS + limit)) held
  while :; do
    xdotool keydown "$key"
    held=$SECONDS
    while [ $((SECONDS - held)) -lt 5 ]; do
      if capture "$work/now.png" && ! $check; then
        xdotool keyup "$key"
        return 0
      fi
      [ $SECONDS -ge "$deadline" ] && { xdotool keyup "$key"; abort "$key did not leave the scene within $limit s"; }
      sleep 0.3
    done
    xdotool keyup "$key"
    sleep 0.5
    capture "$work/now.png" && ! $check && return 0
  done
}

# --- the start-up question, by the game's process --------------------------
# The script's X tools race windows that open and close (xdotool walking the
# window tree, import capturing one): what they report goes to tools_log and
# the caller looks again; the game's own exit code and stderr tell its faults.
tools_log=${tools_log:-$work/tools.log}

# game_windows: the game's visible windows, one "id width height" line each;
# a window that closed under the walk is left out.
game_windows() {
  local id geometry
  for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>>"$tools_log"); do
    geometry=$(xdotool getwindowgeometry --shell "$id" 2>>"$tools_log") || continue
    awk -F= -v id="$id" '/^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 } END { print id, w, h }' <<<"$geometry"
  done
}

# wait_box <seconds>: sets `box`, `box_w` and `box_h` once the question is up,
# painted (its light panel) and has the keyboard; false when the game ended
# or the time ran out.
wait_box() {
  local deadline=$((SECONDS + $1)) id w h
  box=""
  while kill -0 "$app_pid" 2>/dev/null && [ $SECONDS -lt "$deadline" ]; do
    while read -r id w h; do
      [ -n "$id" ] && [ "$h" -lt 300 ] || continue
      if [ "$(xdotool getwindowfocus 2>>"$tools_log")" != "$id" ]; then
        xdotool windowfocus "$id" 2>>"$tools_log"
        continue
      fi
      import -window "$id" "$work/box.png" 2>>"$tools_log" || continue
      [ "$(convert "$work/box.png" -format '%[pixel:p{5,5}]' info: 2>>"$tools_log")" = "srgb(236,236,236)" ] || continue
      box=$id box_w=$w box_h=$h
      return 0
    done <<<"$(game_windows)"
    sleep 0.1
  done
  return 1
}

# answer_box <how>: answers the question by a key (Return, Escape) or by a
# click on a button (click_Yes, click_No). The buttons are 96x30, 12 apart,
# 20 from the box's bottom-right corner, "Yes" left of "No" (on a desktop of
# up to 1080 lines).
answer_box() {
  local x
  case $1 in
    click_Yes) x=$((box_w - 20 - 96 - 12 - 48)) ;;
    click_No) x=$((box_w - 20 - 48)) ;;
    *) xdotool key "$1" 2>>"$tools_log"; return ;;
  esac
  xdotool mousemove --window "$box" "$x" $((box_h - 20 - 15)) click 1 2>>"$tools_log"
}

# wait_game_window <seconds>: sets `window` to the game's 640x480 window and
# gives it the focus; false when the game ended or the time ran out.
wait_game_window() {
  local deadline=$((SECONDS + $1)) id w h
  window=""
  while [ -z "$window" ]; do
    kill -0 "$app_pid" 2>/dev/null && [ $SECONDS -lt "$deadline" ] || return 1
    while read -r id w h; do [ "$w:$h" = 640:480 ] && window=$id; done <<<"$(game_windows)"
    sleep 0.3
  done
  xdotool windowfocus "$window" 2>>"$tools_log" || true
}

# start_game <log name> [<command>...]: starts the game (by default the copy
# in $work/game), answers the start-up question with No (Esc) once the box
# has the keyboard, and sets `window` to the game window.
start_game() {
  local log=$1
  shift
  [ $# -gt 0 ] || set -- "$work/game/pellunato"
  SDL_AUDIODRIVER=dummy "$@" >"$work/$log.out" 2>"$work/$log.err" &
  app_pid=$!
  step="$log: start-up question"
  wait_box 120 || abort "no question box: $(tail -2 "$work/$log.err")"
  import -window root "$work/now.png" 2>>"$tools_log"
  keep "${log}_question"
  answer_box Escape
  step="$log: game window"
  wait_game_window 120 || abort "no 640x480 game window: $(tail -2 "$work/$log.err")"
}

# to_stage_1 [<run>]: from the idle title, a story game with character 0
# (the red ship) to stage 1, its opening story skipped; the pictures kept on
# the way are named after the run when one is given.
to_stage_1() {
  local run=${1:+$1_}
  step="${run}title: Start"
  leave_holding z 90 title_scene
  wait_scene "${run}character_select" 90 ring_scene
  press z
  wait_scene "${run}opening_story" 90 story_scene
  press x
  wait_scene "${run}stage_1" 120 stage_scene
}

# to_name_entry: once "no" was chosen on the continue screen, the game-over
# totals and the new-goods notice, each left with Z, to the name entry.
to_name_entry() {
  wait_scene game_over 90 game_over_scene
  step="game over: leaving"
  leave z 90 game_over_scene 15
  wait_scene new_goods_notice 30 dark
  step="new goods: leaving"
  leave z 90 dark
  wait_scene name_entry 30 name_entry_scene
}

# ship_at: sets ship_x and ship_y to the middle of character 0's ship in the
# last capture; false when nothing looks like it in the column of the play
# area where the ship starts (it keeps to it when it flies only up and down,
# and stays upright then). The matched piece is the opaque middle of the
# ship's picture, so whatever the ship flies over, the ship itself matches
# within 0.03 RMS, while the best match elsewhere on stage 1 is above 0.2.
# Inside the bubble it wears after a hit it is not found.
ship_at() {
  local found
  [ -f "$work/ship_middle.png" ] || convert "$data/jiki.bmp" -crop 8x14+12+22 +repage "$work/ship_middle.png"
  convert "$work/now.png" -crop 64x480+288+0 +repage "$work/ship_column.png" || return 1
  # compare answers "<absolute> (<RMS 0..1>) @ <x>,<y>"
  found=$(compare -metric RMSE -subimage-search "$work/ship_column.png" "$work/ship_middle.png" null: 2>&1 |
    sed -n 's/.*(\([0-9.e-]*\)) @ \([0-9]*\),\([0-9]*\).*/\1 \2 \3/p')
  local distance x y
  read -r distance x y <<<"${found:-1 0 0}"
  below "$distance" 0.08 || return 1
  ship_x=$((288 + x + 4)) ship_y=$((y + 2))
}

# nudge <seconds> <test> <key>...: holds the keys together for a moment, again
# and again, until the ship seen after a nudge passes the test; false when it
# has not within the seconds. A nudge that no frame saw only costs a look.
nudge() {
  local limit=$1 test=$2
  shift 2
  local deadline=$((SECONDS + limit))
  checks=$((checks + 1))
  while [ $SECONDS -lt "$deadline" ]; do
    kill -0 "$app_pid" 2>/dev/null || abort "the game ended by itself"
    xdotool keydown "$@"; sleep 0.1; xdotool keyup "$@"
    capture "$work/now.png" && ship_at && $test && return 0
  done
  return 1
}

# region_change <region>: the RMS difference (0..1) of a region of the last
# capture from the capture before that this was asked about; nothing the
# first time. still_in and moving_in answer from it, both false the first time.
region_change() {
  convert "$work/now.png" -crop "$1" +repage "$work/region_now.png" || return
  [ -f "$work/region_before.png" ] &&
    compare -metric RMSE "$work/region_now.png" "$work/region_before.png" null: 2>&1 | sed -n 's/.*(\(.*\))/\1/p'
  mv -f "$work/region_now.png" "$work/region_before.png"
}
still_in() { local d; d=$(region_change "$1"); [ -n "$d" ] && below "$d" 0.005; }
moving_in() { local d; d=$(region_change "$1"); [ -n "$d" ] && ! below "$d" 0.005; }
