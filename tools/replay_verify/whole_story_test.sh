#!/usr/bin/env bash
# A whole story game played back by replay_verify: a scripted player that
# survives (long invulnerability) goes through all six stages, the run ends
# on its own, and a second playback of the same file, in the other language,
# prints the same line: nothing of stage play depends on the language.
# Prints the playback speed in frames per second.
#
# Usage: whole_story_test.sh <replay_verify> <game folder> <work folder>
set -euo pipefail
verify=$1 game=$2 work=$3
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$work"
replay="$work/whole_story.dat"
python3 "$here/make_replay.py" "$replay" --character 2 --mode 0 --invuln 999

start=$(date +%s%N)
first=$(LC_ALL=ja_JP.UTF-8 "$verify" "$game" "$replay")
end=$(date +%s%N)
second=$(LC_ALL=en_US.UTF-8 "$verify" "$game" "$replay")
echo "first:  $first"
echo "second: $second"

status=0
case "$first" in
  *" stage 6 mode 0 "*" aborted 0") ;;
  *) echo "FAIL: the story run did not end in stage 6 on its own"; status=1 ;;
esac
[ "$first" = "$second" ] || { echo "FAIL: the Japanese and English playbacks differ"; status=1; }
frames=$(sed -n 's/.* frames \([0-9]*\) .*/\1/p' <<<"$first")
if [ -n "$frames" ] && [ "$end" -gt "$start" ]; then
  echo "playback: $frames frames in $(( (end - start) / 1000000 )) ms," \
       "$(( frames * 1000000000 / (end - start) )) frames/s"
fi
exit $status
