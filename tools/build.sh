#!/usr/bin/env bash
# Installs what is missing, then configures and builds.
#
#   build.sh                       the game, tools, tests and benchmarks in build/
#   build.sh DIR [CMAKE OPTION...] the same sources in DIR with more options
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/${1:-build}"
shift $(($# > 0 ? 1 : 0))
"$root/tools/setup.sh"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir"
