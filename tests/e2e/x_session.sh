# Shared by the end-to-end scripts: starts a private Xvfb (and openbox when
# installed), and offers small helpers to wait for output and read pixels.
# The sourcing script sets `work` (a folder for logs), may set `screen_size`
# (WIDTHxHEIGHT, 1024x768 when unset), may set `bare_x=1` for a server with
# no window manager (how a cabinet or a kiosk runs a game) and may set
# `app_pid` to the process the cleanup must end.
failures=0
checks=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# --- X server -------------------------------------------------------------
# Xvfb picks a free display itself and names it on the descriptor given with
# -displayfd: choosing one here from the lock files raced with tests started
# at the same moment, which then shared one server and one keyboard.
# -noreset: a server resets when its last client leaves and refuses
# connections for a moment meanwhile; the scripts' tools come and go all the
# time, and 6 in 100 that came right after another were refused.
display_file="$work/xvfb.display"
: >"$display_file"
Xvfb -displayfd 3 -screen 0 "${screen_size:-1024x768}x24" -nolisten tcp -noreset 3>"$display_file" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 150); do [ -s "$display_file" ] && break; sleep 0.2; done
[ -s "$display_file" ] || { echo "Xvfb did not name a display"; exit 1; }
display=":$(tr -d '[:space:]' <"$display_file")"
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
x_up=""
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && x_up=1 && break; sleep 0.2; done
[ -n "$x_up" ] || { echo "Xvfb did not start"; exit 1; }
# Openbox stands in for the player's desktop, unless the script asked for
# bare X.
wm_pid=""
if [ -n "${bare_x:-}" ]; then
  echo "bare X: no window manager"
elif command -v openbox >/dev/null; then
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  # Openbox manages the screen once it names itself on the root window.
  for _ in $(seq 150); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.2
  done
else
  echo "openbox is not installed: the full-screen checks are skipped"
fi

# --- helpers --------------------------------------------------------------
# private_game_copy <game folder>: $work/game, a private copy of the game
# folder, so a run writes only its own save/. The binary is copied (it finds
# its data next to its real path); the data is linked.
private_game_copy() {
  rm -rf "$work/game" && mkdir -p "$work/game/save"
  cp "$1/pellunato" "$work/game/"
  local entry
  for entry in "$1"/*; do
    case "$(basename "$entry")" in pellunato|save) ;; *) ln -s "$entry" "$work/game/" ;; esac
  done
}

# wait_for <file> <text> <seconds>
wait_for() {
  local deadline=$((SECONDS + $3))
  while [ $SECONDS -lt "$deadline" ]; do
    grep -q "$2" "$1" 2>/dev/null && return 0
    sleep 0.2
  done
  return 1
}

pixel() {  # pixel <image> <x> <y> -> "r g b"
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# pixel_near <image> <x> <y> <r> <g> <b> <tolerance>: the pixel is that
# colour within the tolerance; `near_got` holds what it is.
pixel_near() {
  local want=("$4" "$5" "$6") i d
  read -r -a near_got <<<"$(pixel "$1" "$2" "$3")"
  for i in 0 1 2; do
    d=$((near_got[i] - want[i]))
    [ "${d#-}" -le "$7" ] || return 1
  done
}

# expect_pixel <what> <image> <x> <y> <r> <g> <b> <tolerance>
expect_pixel() {
  checks=$((checks + 1))
  pixel_near "${@:2}" ||
    fail "$1: pixel ($3,$4) of $(basename "$2") is ${near_got[*]}, expected $5 $6 $7 (+-$8)"
}

# eventually <seconds> <command...>: runs the command until it succeeds, or
# fails after that many seconds (a busy machine draws late).
eventually() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt "$deadline" ] || return 1
    sleep 0.3
  done
}

# expect_exit_zero <what>: the app ends by itself (after Esc) with code 0.
expect_exit_zero() {
  checks=$((checks + 1))
  local code=0
  for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.2; done
  if kill -0 "$app_pid" 2>/dev/null; then
    fail "$1: still running after Esc"
    kill "$app_pid"
  else
    wait "$app_pid" || code=$?
    [ "$code" -eq 0 ] || fail "$1: exit code $code, expected 0"
  fi
  app_pid=""
}
