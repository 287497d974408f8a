#!/usr/bin/env bash
# Runs every command-line program of ours with arguments it cannot use: each
# must end with exit code 2 and its usage line on stderr, having written
# nothing and opened no window.
#
# Usage: bad_arguments.sh <source folder> <name>=<program>...
set -uo pipefail
source=$(realpath "$1")
shift
declare -A program
for pair in "$@"; do
  [ -n "$pair" ] && program[${pair%%=*}]=${pair#*=}
done
program[gen_story.py]="python3 $source/tools/story/gen_story.py"
program[make_replay.py]="python3 $source/tools/replay_verify/make_replay.py"

# name | arguments (words split on spaces) | what is wrong
cases='
kit_draw_bench|abc|frames not a number
kit_draw_bench|0|no frames to measure
kit_draw_bench|100 200|one argument too many
kit_demo|--window|takes no arguments
dxpack||no folder nor archive
dxpack|--bogus folder out.dat|unknown option
dxpack|folder out.dat more|one argument too many
dxpack|--key|key without its text
stage_run||no --game
stage_run|--game /tmp --stage 9|stage out of range
stage_run|--game /tmp --frames ten|frames not a number
stage_run|--game|option without its value
stage_run|--game /tmp --script /nonexistent/script|script that cannot be read
replay_verify||no arguments
replay_verify|/tmp|slot file missing
replay_verify|--bogus /tmp slot.dat|unknown option
replay_verify|/tmp /nonexistent/slot.dat|slot file that cannot be read
gen_audio|/nonexistent/songs /tmp/never|song folder missing
gen_audio|one|output folder missing
gen_stage_art||output folder missing
gen_stage_art|a b|one argument too many
gen_front_art|texts|data folder missing
gen_story_art|source|data folder missing
gen_maps|data|no map source
gen_story.py|source|story folder missing
gen_story.py|/nonexistent/source /tmp/never|source folder missing
make_replay.py||no output file
make_replay.py|--mode 9 out.dat|mode out of range
startup_time|/nonexistent/game|game folder missing
startup_time|a b|one argument too many
game_bench|--bogus|unknown option
manual_keys|page.6.in|page missing
manual_keys|/nonexistent/page.6.in page.6|template that cannot be read
'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 ran=0 skipped=()
while IFS='|' read -r name arguments why; do
  [ -z "$name" ] && continue
  if [ -z "${program[$name]:-}" ]; then
    skipped+=("$name")
    continue
  fi
  ran=$((ran + 1))
  # No display: a program that wrongly went on to open a window fails at once.
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy \
     timeout 20 ${program[$name]} $arguments >"$work/out" 2>"$work/err")
  code=$?
  problem=""
  [ "$code" -eq 2 ] || problem="exit code $code"
  grep -qi "usage" "$work/err" || problem="${problem:+$problem, }no usage line on stderr"
  if [ -n "$(ls -A "$work" | grep -v '^out$\|^err$')" ]; then
    problem="${problem:+$problem, }wrote $(ls -A "$work" | grep -v '^out$\|^err$' | tr '\n' ' ')"
    find "$work" -mindepth 1 ! -name out ! -name err -exec rm -rf {} + 2>/dev/null
  fi
  if [ -n "$problem" ]; then
    echo "FAIL: $name $arguments ($why): $problem"
    sed 's/^/    /' "$work/err" | head -5
    failures=$((failures + 1))
  else
    echo "ok:   $name $arguments ($why)"
  fi
done <<<"$cases"
[ ${#skipped[@]} -eq 0 ] || echo "not built here: $(printf '%s\n' "${skipped[@]}" | sort -u | tr '\n' ' ')"
echo "$ran cases, $failures failed"
[ "$ran" -gt 0 ] && [ "$failures" -eq 0 ]
