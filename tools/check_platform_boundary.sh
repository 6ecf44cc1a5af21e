#!/usr/bin/env bash
# Fails when a source outside platform/sdl/ includes an SDL header, or one
# outside platform/web/ includes an Emscripten header, or one outside
# platform/win32/ (and the Windows file calls in data/os_file_win32.cpp, and
# their Windows-only tests tests/*_win32.cpp) includes a Windows system
# header: the game talks to the machine only through the interfaces in
# platform/.
root=${1:-.}
cd "$root" || exit 2
status=0
check() {  # HEADER_PATTERN NAME ALLOWED_PREFIX...
  local pattern=$1 name=$2 hits
  shift 2
  local allowed=()
  for prefix in "$@"; do allowed+=(-e "^$prefix"); done
  hits=$(grep -rniE "#\\s*include\\s*[<\"]$pattern" --include='*.cpp' --include='*.h' \
    shell graphics data sound game screens platform tools tests bench fuzz 2>/dev/null |
    grep -v "${allowed[@]}")
  if [ -n "$hits" ]; then
    echo "$name headers included outside $*:"
    echo "$hits"
    status=1
  fi
}
check 'SDL' SDL platform/sdl/
check 'emscripten' Emscripten platform/web/
check '(windows|winuser|wingdi|mmsystem|shellapi|shlobj|winbase)\.h' Windows \
  platform/win32/ 'data/os_file_win32\.cpp:' 'tests/test_[a-z0-9_]*_win32\.cpp:'
[ $status -eq 0 ] && echo "platform boundary holds"
exit $status
