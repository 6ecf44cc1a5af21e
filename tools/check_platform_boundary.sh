#!/usr/bin/env bash
# Fails when a source outside platform/sdl/ includes an SDL header, or one
# outside platform/win32/ (and the Windows file calls in
# data/os_file_win32.cpp, and their Windows-only tests tests/*_win32.cpp)
# includes a Windows system header: the game talks to the machine only
# through the interfaces in platform/.
root=${1:-.}
cd "$root" || exit 2
folders=(shell graphics data sound game screens platform tools tests bench fuzz)
status=0
hits=$(grep -rnE '#\s*include\s*[<"]SDL' --include='*.cpp' --include='*.h' "${folders[@]}" 2>/dev/null |
  grep -v '^platform/sdl/')
if [ -n "$hits" ]; then
  echo "SDL included outside platform/sdl/:"
  echo "$hits"
  status=1
fi
hits=$(grep -rniE '#\s*include\s*[<"](windows|winuser|wingdi|mmsystem|shellapi|shlobj|winbase)\.h' \
  --include='*.cpp' --include='*.h' "${folders[@]}" 2>/dev/null |
  grep -v -e '^platform/win32/' -e '^data/os_file_win32\.cpp:' -e '^tests/test_[a-z0-9_]*_win32\.cpp:')
if [ -n "$hits" ]; then
  echo "Windows headers included outside platform/win32/ and data/os_file_win32.cpp:"
  echo "$hits"
  status=1
fi
[ "$status" -eq 0 ] && echo "platform boundary holds"
exit "$status"
