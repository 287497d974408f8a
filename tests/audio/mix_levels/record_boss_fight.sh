#!/usr/bin/env bash
# Records the sound calls of a boss fight for the mix-level test: a scripted
# player that cannot be killed plays a score attack of one stage to its end
# (the boss is beaten or escapes), once at normal speed and once with fast
# forward held, through replay_verify on the generated data.
#
# Usage: record_boss_fight.sh <replay_verify> <game folder> <out folder> <stage>
set -euo pipefail
verify=$1 game=$2 out=$3 stage=$4
source="$(cd "$(dirname "$0")/../../.." && pwd)"
mkdir -p "$out"
python3 "$source/tools/replay_verify/make_replay.py" "$out/boss_fight.dat" \
  --character 0 --mode "$stage" --invuln 999
"$verify" --sounds "$out/normal.log" "$game" "$out/boss_fight.dat"
"$verify" --fast-forward --sounds "$out/fast_forward.log" "$game" "$out/boss_fight.dat"
