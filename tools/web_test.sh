#!/usr/bin/env bash
# The browser build's tests, run by tools/test.sh after the Linux suites:
#
#   1. the unit suite compiled by Emscripten, once, under node (tests that
#      need what only a POSIX system offers say why they are skipped);
#   2. the page in headless Chromium (tools/web/web_test.mjs): the intro,
#      the game screen with atoms, a shot fired by a click, the options,
#      game-over and top-ten screens, and reloads that keep the options and
#      a top-ten entry. Its pictures are kept in build-web/shots/.
#
# Installs what is missing (tools/build-web.sh; playwright-core from npm, the
# one package not in Debian, pinned in tools/web/package-lock.json) and
# prints how long it took.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
started=$(date +%s)

"$root/tools/build-web.sh" --tests

echo "The unit suite under node:"
# Debian's emscripten output must not meet node's own fetch.
(cd "$root/build-web/tests" && node --no-experimental-fetch quarkfall_tests.js)

echo "The page in headless Chromium:"
if [ ! -d "$root/tools/web/node_modules/playwright-core" ]; then
  (cd "$root/tools/web" && npm ci --no-audit --no-fund --silent)
fi
rm -rf "$root/build-web/shots"
node "$root/tools/web/web_test.mjs" "$root/build-web" "$root/build/runtime/qfshot" "$root/build/runtime/qfcrypt" \
  "$root/build/runtime" "$root/build-web/shots"

echo "The browser tests took $(($(date +%s) - started)) s."
