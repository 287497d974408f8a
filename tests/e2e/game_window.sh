# Shared by the scripts that drive the real game: the start-up question, the
# game window, captures of it and comparisons with the data folder's
# pictures. Source it after x_session.sh; the sourcing script sets `data`
# (a loose data folder) and `app_pid`.
window=""

# capture <file>: the game window's 640x480 frame
capture() {
  if command -v xwd >/dev/null; then
    xwd -id "$window" -silent 2>/dev/null | convert xwd:- -define png:compression-level=1 "png:$1" 2>/dev/null
  else
    import -window "$window" "$1" 2>/dev/null
  fi
}

# distance <screen region> <picture> [<picture region>]: RMS difference from 0
# to 1 between a region of the last capture ($work/now.png) and a picture of
# the data folder.
distance() {
  convert "$work/now.png" -crop "$1" +repage \( "$data/$2.bmp" -crop "${3:-$1}" +repage \) \
    -metric RMSE -compare -format "%[distortion]" info: 2>/dev/null || echo 1
}
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
# A region left alone is an exact copy (0.000); dim menu text over it already
# gives 0.06.
shows() { below "$(distance "$@")" 0.02; }     # the region is that picture
covers() { ! below "$(distance "$@")" 0.03; }  # something is drawn over it

# wait_question: polls the screen (into $work/now.png) until the start-up
# question box is on it; false after 20 s.
wait_question() {
  local n=0
  for _ in $(seq 40); do
    import -window root "$work/now.png" 2>/dev/null
    n=$(convert "$work/now.png" -format %k info: 2>/dev/null || echo 0)
    [ "$n" -gt 2 ] && return 0
    sleep 0.5
  done
  return 1
}

# find_game_window: answers the question with No (a window) and sets `window`
# to the 640x480 game window; false when none came up within 10 s.
# The question box and the game window have the same class; Esc goes to
# the box once it has the focus, and is sent again only while no game window
# has come up, as Esc on the game would end it.
find_game_window() {
  window=""
  local id attempt w h geometry
  for attempt in $(seq 20); do
    for id in $(xdotool search --onlyvisible --classname pellunato 2>/dev/null); do
      geometry=$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
      read -r w h <<<"${geometry:-0 0}"
      if [ "$w" -eq 640 ] && [ "$h" -eq 480 ]; then
        window=$id
      elif [ "$h" -gt 0 ] && [ "$h" -lt 300 ] && [ $((attempt % 4)) -eq 1 ]; then
        xdotool windowfocus --sync "$id" 2>/dev/null && sleep 0.3 && xdotool key Escape
      fi
    done
    [ -n "$window" ] && break
    sleep 0.5
  done
  [ -n "$window" ] || return 1
  xdotool windowfocus "$window" 2>/dev/null || true
}
