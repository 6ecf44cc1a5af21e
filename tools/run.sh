#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from its runtime folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/build.sh"
cd "$root/build/runtime"
exec ./quarkfall
