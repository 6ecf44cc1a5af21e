#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in the normal
# build (build/), then in the sanitizer build (build-asan/), where every
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer report ends
# the test that made it; then the browser build's tests (tools/web_test.sh)
# and the Windows suites: the cross build, its unit tests under wine and the
# program in a real window under wine (tools/windows_tests.sh).
# QF_SKIP_WEB=1 and QF_SKIP_WINDOWS=1 leave them out of a quick local run.
# CI runs this script and never sets them.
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

if [ "${QF_SKIP_WINDOWS:-}" != 1 ]; then
  echo "The Windows suites:"
  "$root/tools/windows_tests.sh"
fi
