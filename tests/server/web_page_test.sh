#!/usr/bin/env bash
# The web leaderboard in headless Chromium on a server with entries in all
# seven tables, a hostile-looking name and a verified replay: the DOM holds
# the seven tables, the escaped name and the replay link; screenshots at
# desktop and phone width show the table panels (two columns on the
# desktop, one on the phone). Exits 77 (skipped) without chromium or game
# data. The screenshots stay in the work folder for a look.
#
# Usage: web_page_test.sh <server> <send-replay> <make_replay.py> <game folder> <work folder>
set -euo pipefail
server=$1 send=$2 make_replay=$3 game=$4 work=$5
command -v chromium >/dev/null || { echo "SKIP: no chromium"; exit 77; }
command -v convert >/dev/null || { echo "SKIP: no ImageMagick"; exit 77; }
[ -f "$game/data/pellunato.dat" ] || { echo "SKIP: no game data in $game"; exit 77; }
. "$(dirname "$0")/server_process.sh"
rm -rf "$work"; mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

start_server "$server" "$work/server.log" --db "sqlite:$work/ranking.sqlite" --game-data "$game" \
  --rate-limit 0 --upload-limit 0
upload() { curl -sf -o /dev/null "${server_url}save_korvu_v101.cgi?$1" || fail "upload $1"; }
for t in 0 1 2 3 4 5 6; do
  for p in 1 2 3; do upload "$(( (7 - t) * 1000 + p * 37 ))&P${t}_$p&$(( (t + p) % 8 ))&59&2026/12/1$p&$t&0"; done
done
upload "99999&A%3CB%3E&3&60&2026/12/14&0&0"
upload "88888&Nanasi&7&58&2026/12/14&0&0"

# A replay whose header claims what its playback reaches: the server's
# refusal of a claim of 0 tells that score.
python3 "$make_replay" "$work/claim0.dat" --mode 1 --invuln 3 --name ACE
answer=$("$send" "$server_url" "$work/claim0.dat" || true)
reached=$(sed -n 's/.*its playback reaches \([0-9]*\).*/\1/p' <<<"$answer")
[ -n "$reached" ] || fail "no playback score in: $answer"
python3 "$make_replay" "$work/replay.dat" --mode 1 --invuln 3 --name ACE --score "$reached"
"$send" "$server_url" "$work/replay.dat" || fail "the honest replay was refused"
upload "$reached&ACE&2&60&2026/12/13&1&0"

browse() {
  local profile
  profile=$(mktemp -d "$work/profile.XXXXXX")
  chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$profile" "$@" "$server_url" 2>>"$work/chromium.log"
}
browse --dump-dom >"$work/dom.html"
[ "$(grep -c '<section id="table-' "$work/dom.html")" -eq 7 ] || fail "not seven tables"
grep -q '<td>A&lt;B&gt;</td>' "$work/dom.html" || fail "the name A<B> is not escaped"
grep -q '<td>A<B>' "$work/dom.html" && fail "the name A<B> came through raw"
grep -q '<a href="replays/1.dat"' "$work/dom.html" || fail "no link to the verified replay"
grep -q 'ｶﾞﾛ&amp;ﾍﾞﾗ' "$work/dom.html" || fail "no character name"

# Share of a region's pixels in the panel colour.
panel_share() {
  convert "$1" -crop "$2" +repage -fill black +opaque '#1a1f2e' -fill white -opaque '#1a1f2e' \
    -format '%[fx:mean]' info:
}
browse --screenshot="$work/desktop.png" --window-size=1280,900
browse --screenshot="$work/phone.png" --window-size=390,844
[ "$(identify -format %wx%h "$work/desktop.png")" = 1280x900 ] || fail "desktop screenshot size"
left=$(panel_share "$work/desktop.png" 600x700+20+100)
right=$(panel_share "$work/desktop.png" 600x700+660+100)
phone=$(panel_share "$work/phone.png" 360x700+15+140)
echo "panel share: desktop left $left, right $right; phone $phone"
awk -v l="$left" -v r="$right" -v p="$phone" 'BEGIN { exit !(l > 0.4 && r > 0.4 && p > 0.4) }' \
  || fail "the table panels do not fill the screenshots"
echo "PASS: web page with seven tables, escaped names and a verified replay"
