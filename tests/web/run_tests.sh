#!/usr/bin/env bash
# The browser tests of the web edition (web_test.mjs) in Debian's headless
# Chromium, driven by puppeteer-core from npm, against the ranking server of
# the native build serving the site (PELLUNATO_SERVER names another binary).
# Usage: run_tests.sh <site folder> <native build folder> [<work folder>]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
site=$(realpath "$1")
native=$(realpath "$2")
work=${3:-$(mktemp -d)}
rm -rf "$work" && mkdir -p "$work"
work=$(realpath "$work")

[ -x /usr/bin/chromium ] || { echo "run_tests.sh: Debian's chromium package is needed"; exit 1; }
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
echo "browser tests (pictures in $work)"
PELLUNATO_WEB_SITE="$site" PELLUNATO_NATIVE_BUILD="$native" PELLUNATO_WEB_WORK="$work" \
  node --test --test-reporter=spec "$here/web_test.mjs"
