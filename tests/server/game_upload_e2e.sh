#!/usr/bin/env bash
# The real game under Xvfb and a running ranking server: from the title to
# the ranking menu, "high-score upload" sends the first places of the seven
# local tables, then the story-mode net ranking is downloaded and shown. The
# server's lists must then hold exactly the game's first places. Pictures of
# the menu and the downloaded list stay in the work folder.
#
# Usage: game_upload_e2e.sh <game folder> <server binary> <work folder>
set -uo pipefail
game=$(realpath "$1") server=$2 work=$3
data="$game/data"
rm -rf "$work" && mkdir -p "$work"
source "$(dirname "$0")/../e2e/x_session.sh"
private_game_copy "$game"
save="$work/game/save"

# Local tables: story mode and stage 2 hold a first place, the rest are
# empty. 100 rows of 2144 bytes, then the checksum of table 6 (0) as text.
python3 - "$save/rank_list2.dat" <<'PY'
import struct, sys
rows = bytearray(2144 * 100)
def first_place(t, score, character, fps, name, date):
    struct.pack_into("<i", rows, 4 + 4 * t, score)
    struct.pack_into("<i", rows, 32 + 4 * t, character)
    struct.pack_into("<i", rows, 60 + 4 * t, fps)
    rows[200 + 9 * t:200 + 9 * t + len(name)] = name
    rows[263 + 12 * t:263 + 12 * t + len(date)] = date
first_place(0, 123450, 3, 59, b"E2E", b"2026/12/14")
first_place(2, 6789, 5, 60, b"E2E_2", b"2026/12/13")
open(sys.argv[1], "wb").write(bytes(rows) + b"0")
PY
printf E2E >"$save/name.dat"

. "$(dirname "$0")/server_process.sh"
start_server "$server" "$work/server.log" --db "sqlite:$work/ranking.sqlite" || exit 1
echo "$server_url" >"$save/url.txt"
trap 'cleanup; stop_servers' EXIT

started=$SECONDS
source "$(dirname "$0")/../e2e/game_window.sh"
ranking_menu() { shows 200x60+420+420 wall; }
uploads_logged() { [ "$(grep -c ' GET /save_korvu_v101.cgi?.* 200 ' "$work/server.log")" -ge 7 ]; }
list_fetched() { grep -q ' GET /korvu_v101_00.log 200 ' "$work/server.log"; }
# until_seen <what> <seconds> <check>: polls (capturing the window) until the check holds.
until_seen() {
  step=$1
  local deadline=$((SECONDS + $2))
  while [ $SECONDS -lt "$deadline" ]; do
    kill -0 "$app_pid" 2>/dev/null || abort "the game ended"
    capture "$work/now.png" && $3 && return 0
    sleep 0.3
  done
  abort "not seen after $2 s"
}
settled() { capture "$work/now.png" && still; }

start_game game "$work/game/pellunato"
until_seen "title" 120 title_idle
press Down Down Down z
until_seen "ranking menu" 60 ranking_menu
cp "$work/now.png" "$work/ranking_menu.png"
press Down Down Down z  # high-score upload
until_seen "seven uploads" 120 uploads_logged
until_seen "upload notice" 60 dark  # 60 frames alone on black; keys are not read
until_seen "ranking menu after the notice" 60 ranking_menu
press Up z              # net ranking, story mode
until_seen "story-mode list downloaded" 120 list_fetched
until_seen "the list drawn" 60 settled
cp "$work/now.png" "$work/net_ranking.png"
press x
xdotool key Escape
expect_exit_zero "Esc"

checks=$((checks + 2))
list() { curl -sf "${server_url}korvu_v101_0$1.log" | head -2 | tr '\n' '|'; }
[ "$(list 0)" = "123450,E2E,3,59,2026/12/14|0,,0,0,|" ] || fail "story list: $(list 0)"
[ "$(list 2)" = "6789,E2E_2,5,60,2026/12/13|0,,0,0,|" ] || fail "stage 2 list: $(list 2)"
for t in 1 3 4 5 6; do
  checks=$((checks + 1))
  [ "$(list $t)" = "0,,0,0,|0,,0,0,|" ] || fail "list $t is not empty: $(list $t)"
done
echo "game upload: $checks checks, $failures failed (pictures in $work)"
[ "$failures" -eq 0 ]
