#!/usr/bin/env bash
# Builds the game for web browsers into build-web/: index.html, quarkfall.js,
# quarkfall.wasm and quarkfall.data (the runtime folder and the fonts).
# Serve that folder and open it:
#
#   ./tools/build-web.sh && cd build-web && python3 -m http.server 8000
#   # then http://localhost:8000/
#
#   build-web.sh [--tests]   --tests also builds the unit suite for node
#                            (build-web/tests/quarkfall_tests.js)
#
# Installs what is missing (emscripten, libstb-dev, fonts-liberation and the
# native build's packages). The pictures and sounds are drawn by the native
# qfassets, so the native build/ is configured and its runtime data made
# first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
targets=(quarkfall)
if [ "${1:-}" = "--tests" ]; then targets+=(quarkfall_tests); fi

QF_WEB=1 "$root/tools/setup.sh"

# The runtime data, made natively.
native="$root/build"
if [ ! -f "$native/build.ninja" ]; then
  cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$native" --target runtime_assets qfcrypt

# Debian's emscripten finds its JavaScript helpers (acorn) only through
# NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQF_WEB_RUNTIME="$native/runtime" -DQF_NATIVE_BUILD="$native" >/dev/null
cmake --build "$root/build-web" --target "${targets[@]}"
