#!/usr/bin/env bash
# Cross-builds the game for 64-bit Windows and packs it:
#
#   build-windows.sh          installs what is missing (mingw-w64, wine, zip),
#                             builds qfassets natively in build/, then the
#                             game, its tools and the unit tests for Windows
#                             in build-win/, and writes
#                             build-win/quarkfall-<version>-win64.zip
#
# qfassets runs on this machine and draws the runtime folder
# (build-win/runtime/: clp/, wav/, quarkfall.cfg and the icons compiled into
# the program); quarkfall.exe goes beside it, linked statically, so it needs
# only the system's own DLLs. The zip holds the folder "quarkfall" with the
# program (without its symbol table) and the files it reads.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh" windows

# The generator, built for this machine.
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target qfassets

win="$root/build-win"
# Optimised as the Linux build, without debugging information: it would
# make the test program a hundred megabytes.
cmake -S "$root" -B "$win" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DQF_BENCH=OFF \
  -DQF_HOST_QFASSETS="$root/build/runtime/qfassets" >/dev/null
cmake --build "$win"

# The version the intro shows.
version=$(sed -n 's/.*kVersionText = "Version \([0-9][0-9.]*\).*/\1/p' "$root/screens/intro_wnd.cpp")
[ -n "$version" ] || { echo "no version text in screens/intro_wnd.cpp" >&2; exit 1; }
zip_name="quarkfall-$version-win64.zip"
pack="$win/pack"
rm -rf "$pack" "$win/$zip_name"
mkdir -p "$pack/quarkfall"
cp -r "$win/runtime/clp" "$win/runtime/wav" "$win/runtime/quarkfall.cfg" "$pack/quarkfall/"
# Without the symbol table, which only a debugger would read.
x86_64-w64-mingw32-strip -o "$pack/quarkfall/quarkfall.exe" "$win/runtime/quarkfall.exe"
(cd "$pack" && zip -qr -X "$win/$zip_name" quarkfall)
rm -rf "$pack"
echo "$win/$zip_name ($(stat -c %s "$win/$zip_name") bytes)"
