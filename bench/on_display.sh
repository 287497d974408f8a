#!/usr/bin/env bash
# on_display.sh <source folder> <program> [<argument>...]: runs a program that
# opens a window on a private Xvfb (tests/e2e/x_session.sh), with silent
# sound, and ends with its exit code.
set -uo pipefail
source_dir=$1
shift
work=$(mktemp -d)
source "$source_dir/tests/e2e/x_session.sh"
trap 'cleanup; rm -rf "$work"' EXIT
SDL_AUDIODRIVER=dummy "$@"
