#!/usr/bin/env bash
# Whole story games played back by replay_verify, one per character: a
# scripted player with long invulnerability goes through the stages (some
# characters' players fall before the last one) and each run must end where,
# and with the score and world-state hash, pinned below. A second playback of
# one file in the other language must print the same line: nothing of stage
# play depends on the language. Prints the playback speed in frames per second.
#
# When a change of stage play is meant, the failing line shows what the run
# gives now: put it in the table and say in the commit which behaviour changed.
#
# Usage: whole_story_test.sh <replay_verify> <game folder> <work folder>
set -euo pipefail
verify=$1 game=$2 work=$3
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$work"

pinned=(
  "score 5037458 hash 504d4aac3560791c frames 95322 stage 6 mode 0 character 0 aborted 0"
  "score 30130 hash d06b0a2a43894e45 frames 3281 stage 1 mode 0 character 1 aborted 0"
  "score 7655923 hash 4083c1c6104bd8ae frames 102072 stage 6 mode 0 character 2 aborted 0"
  "score 7200469 hash 4de1e483f51c2b86 frames 81481 stage 6 mode 0 character 3 aborted 0"
  "score 7819144 hash f66742cda473401e frames 106425 stage 6 mode 0 character 4 aborted 0"
  "score 256348 hash c9885daa7c675250 frames 65564 stage 5 mode 0 character 5 aborted 0"
  "score 244310 hash 1946cc773456cd0e frames 65707 stage 5 mode 0 character 6 aborted 0"
  "score 284321 hash 5aca9a3a36510dcf frames 65566 stage 5 mode 0 character 7 aborted 0"
)

status=0
for character in "${!pinned[@]}"; do
  replay="$work/story_$character.dat"
  python3 "$here/make_replay.py" "$replay" --character "$character" --mode 0 --invuln 999
  start=$(date +%s%N)
  got=$(LC_ALL=ja_JP.UTF-8 "$verify" "$game" "$replay")
  end=$(date +%s%N)
  echo "character $character: $got"
  if [ "$got" != "${pinned[$character]}" ]; then
    echo "FAIL: character $character should give: ${pinned[$character]}"
    status=1
  fi
  if [ "$character" -eq 2 ]; then
    other=$(LC_ALL=en_US.UTF-8 "$verify" "$game" "$replay")
    [ "$got" = "$other" ] || { echo "FAIL: in English it gives: $other"; status=1; }
    frames=$(sed -n 's/.* frames \([0-9]*\) .*/\1/p' <<<"$got")
    if [ -n "$frames" ] && [ "$end" -gt "$start" ]; then
      echo "playback: $frames frames in $(( (end - start) / 1000000 )) ms," \
           "$(( frames * 1000000000 / (end - start) )) frames/s"
    fi
  fi
done
exit $status
