#!/usr/bin/env bash
# The Windows suites, after the Linux ones: cross-builds with
# tools/build-windows.sh (which also writes the zip), runs the unit tests
# under wine, then quarkfall.exe in a real window under wine
# (tools/wine_window_test.sh, with qfshot from the native build in build/).
# Prints how long it took. The wine folder is made fresh in a scratch
# folder, as on a clean CI machine, unless WINEPREFIX names one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
started=$SECONDS
"$root/tools/build-windows.sh"
cmake --build "$root/build" --target qfshot >/dev/null

scratch=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
export WINEPREFIX=${WINEPREFIX:-$scratch/wine}
export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='

echo "Unit tests under wine:"
# A wine folder is made on first use; without a display wine makes it
# without windows.
(cd "$root/build-win/tests" && wine ./quarkfall_tests.exe --gtest_brief=1)
# The wine session ends before the window test starts its own with a
# display: a session started without one draws nowhere, and the wine folder's
# registry is written only when its server ends.
wineserver -w

echo "The program in a window under wine:"
"$root/tools/wine_window_test.sh" "$root/build-win/runtime/quarkfall.exe" "$root/build/runtime/qfshot" \
  "$root/build-win/wine_screenshot.png"
echo "Windows suites passed in $((SECONDS - started))s"
