#!/usr/bin/env bash
# The Windows release under Wine, on a private Xvfb:
#   - the floating-point numbers of stage play (trig tables, angles) equal
#     the Linux build's;
#   - replay_verify.exe plays a scripted story replay of each of the eight
#     characters, made on Linux, to the same score, world-state hash, frame
#     count and last stage as the Linux replay_verify (some scripted players
#     fall before stage 6: where a run ends must match too);
#   - config.dat, rank_list2.dat and a replay written on Windows are the
#     same bytes as on Linux, and each host loads the other's;
#   - the net ranking's HTTP GET over WinHTTP delivers a body byte for byte,
#     keeps at most its capacity, and reports an error page or a closed port
#     as a failure, like the Linux client;
#   - pellunato.exe starts, answers the start-up question, reaches the title
#     with sound off and ends on Esc with exit code 0.
# The game, replay and save folders have Japanese names: Windows takes such
# names only through its wide-character calls.
# Usage: run_tests.sh <release folder> <windows build folder> <native build folder>
set -euo pipefail
release=$(realpath "$1") build=$(realpath "$2") native=$(realpath "$3")
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$build/wine-tests"
rm -rf "$work" && mkdir -p "$work"
source "$root/tests/e2e/x_session.sh"

# A Wine prefix of our own, made once; no Mono or Gecko installers asked for.
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine reads the host's file names in the locale's character set: UTF-8, as
# on a player's desktop, whatever the machine running the tests was given.
export LC_ALL=C.UTF-8
wine wineboot --init >"$work/wineboot.log" 2>&1
wineserver --wait

# Output of a Windows console program, without its CR line ends.
run_windows() { wine "$@" | tr -d '\r'; }

# --- the host's numbers -----------------------------------------------------------
checks=$((checks + 1))
"$native/tests/windows/math_dump" >"$work/math_linux.txt"
run_windows "$build/tests/windows/math_dump.exe" >"$work/math_windows.txt"
if ! cmp -s "$work/math_linux.txt" "$work/math_windows.txt"; then
  fail "trig tables or angles differ between Linux and Windows (see $work/math_*.txt)"
fi

# --- whole-story replays of every character ------------------------------------------
# Both play on the native build's loose data, in a folder of their own so
# that their saves stay here.
replay_game="$work/リプレイ 遊び"
mkdir -p "$replay_game/save"
ln -s "$native/game/data" "$native/game/sound" "$replay_game/"
for character in 0 1 2 3 4 5 6 7; do
  checks=$((checks + 1))
  replay="$work/story_$character.dat"
  python3 "$root/tools/replay_verify/make_replay.py" "$replay" --character "$character" --mode 0 \
    --invuln 999
  linux=$("$native/tools/replay_verify/replay_verify" "$replay_game" "$replay" 2>>"$work/replays.err")
  windows=$(run_windows "$build/tools/replay_verify/replay_verify.exe" "$replay_game" "$replay" \
    2>>"$work/replays.err")
  echo "character $character: $linux"
  case "$linux" in
    "score "*" hash "*) ;;
    *) fail "character $character: the Linux playback gave no result" ;;
  esac
  [ "$linux" = "$windows" ] || fail "character $character: Windows played '$windows'"
done

# --- the player's files cross over ------------------------------------------------------
linux_exchange() { "$native/tests/windows/save_exchange" "$@"; }
windows_exchange() { run_windows "$build/tests/windows/save_exchange.exe" "$@"; }
saved_on_linux="$work/セーブ linux" saved_on_windows="$work/セーブ windows"
mkdir -p "$saved_on_linux" "$saved_on_windows"
linux_exchange write "$saved_on_linux"
windows_exchange write "$saved_on_windows"
for file in config.dat rank_list2.dat replay_01.dat; do
  checks=$((checks + 1))
  cmp -s "$saved_on_linux/save/$file" "$saved_on_windows/save/$file" ||
    fail "$file written on Windows differs from the Linux one"
done
linux_exchange read "$saved_on_linux" >"$work/linux-read-linux.txt"
windows_exchange read "$saved_on_windows" >"$work/windows-read-windows.txt"
linux_exchange read "$saved_on_windows" >"$work/linux-read-windows.txt"
windows_exchange read "$saved_on_linux" >"$work/windows-read-linux.txt"
for reading in linux-read-windows windows-read-linux windows-read-windows; do
  checks=$((checks + 1))
  cmp -s "$work/linux-read-linux.txt" "$work/$reading.txt" ||
    fail "$reading: the files load differently (see $work/$reading.txt)"
done
checks=$((checks + 1))
grep -q "^replay EXCHANGE 1234567 " "$work/linux-read-linux.txt" ||
  fail "the files did not load on Linux itself (see $work/linux-read-linux.txt)"

# --- HTTP through WinHTTP ---------------------------------------------------------------
# A local web server of Python's own serves a body with every byte value
# (Shift-JIS names hold bytes above 0x7F, and a list may hold zeros).
site="$work/site"
mkdir -p "$site"
python3 -c 'import sys; sys.stdout.buffer.write(bytes(range(256)) * 300)' >"$site/list.bin"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$site" >"$work/http.out" 2>"$work/http.err" &
http_pid=$!
port=""
deadline=$((SECONDS + 60))
while [ -z "$port" ] && [ $SECONDS -lt $deadline ]; do
  port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$work/http.out")
  [ -n "$port" ] || sleep 0.2
done
[ -n "$port" ] || fail "the local web server did not start (see $work/http.err)"
# fetch <url> <capacity> <expected "stored N"> [<expected body file>]
fetch() {
  checks=$((checks + 1))
  local said
  said=$(run_windows "$build/tests/windows/http_fetch.exe" "$1" "$2" "$work/fetched.bin")
  if [ "$said" != "$3" ]; then
    fail "GET $1 (capacity $2): $said, expected $3"
  elif [ -n "${4:-}" ] && ! cmp -s "$4" "$work/fetched.bin"; then
    fail "GET $1 (capacity $2): the body differs from what was served"
  fi
}
fetch "http://127.0.0.1:$port/list.bin" 100000 "stored 76800" "$site/list.bin"
head -c 1000 "$site/list.bin" >"$work/list_head.bin"
fetch "http://127.0.0.1:$port/list.bin" 1000 "stored 1000" "$work/list_head.bin"
fetch "http://127.0.0.1:$port/missing.bin" 1000 "stored -1"
kill "$http_pid" && wait "$http_pid" 2>/dev/null || true
fetch "http://127.0.0.1:$port/list.bin" 1000 "stored -1"

# --- the game starts and ends ----------------------------------------------------------
# The middle of the screen: inside the game's window and its boxes, clear of
# window titles, whose smoothed letters alone have many colours.
colours_in() { convert "$1" -crop 320x160+352+304 +repage -format %k info:; }
# wait_for_colours <picture> <more than> <seconds>: polls the screen.
wait_for_colours() {
  local deadline=$((SECONDS + $3))
  while [ $SECONDS -lt "$deadline" ]; do
    import -window root "$1"
    [ "$(colours_in "$1")" -gt "$2" ] && return 0
    sleep 0.5
  done
  return 1
}

game="$work/ゲーム フォルダ"
cp -r "$release" "$game"
(cd "$game" && SDL_AUDIODRIVER=dummy exec wine ./pellunato.exe) >"$work/game.out" 2>"$work/game.err" &
app_pid=$!
checks=$((checks + 1))
if wait_for_colours "$work/question.png" 1 180; then
  xdotool key n  # No: run in a window
else
  fail "no start-up question on screen"
fi
checks=$((checks + 1))
wait_for_colours "$work/title.png" 200 180 || fail "the splash and title never showed"
checks=$((checks + 1))
kill -0 "$app_pid" 2>/dev/null || fail "the game ended by itself"
xdotool key Escape
checks=$((checks + 1))
code=0
deadline=$((SECONDS + 60))
while kill -0 "$app_pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.2; done
if kill -0 "$app_pid" 2>/dev/null; then
  fail "still running a minute after Esc"
else
  wait "$app_pid" || code=$?
  [ "$code" -eq 0 ] || fail "exit code $code after Esc, expected 0"
fi
app_pid=""

echo "windows: $checks checks, $failures failed (pictures and logs in $work)"
[ "$failures" -eq 0 ]
