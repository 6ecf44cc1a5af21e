#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in the normal
# build (build/), then in the sanitizer build (build-asan/), where every
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer report ends
# the test that made it; then the browser build's tests (tools/web_test.sh),
# which QF_SKIP_WEB=1 leaves out for a quick local run. CI runs this script
# and never sets it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/tools/build.sh"
(cd "$root/build" && ctest --output-on-failure -j"$jobs")

echo "Again with the sanitizers:"
"$root/tools/build.sh" build-asan -DQF_SANITIZE=ON -DQF_BENCH=OFF
(cd "$root/build-asan" && ctest --output-on-failure -j"$jobs")

if [ "${QF_SKIP_WEB:-0}" != 1 ]; then
  echo "The browser build:"
  "$root/tools/web_test.sh"
fi
