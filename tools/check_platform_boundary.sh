#!/usr/bin/env bash
# Fails when a source outside platform/sdl/ includes an SDL header, or one
# outside platform/web/ includes an Emscripten header: the game talks to the
# machine only through the interfaces in platform/.
root=${1:-.}
cd "$root" || exit 2
status=0
check() {  # HEADER_PATTERN OWNER_FOLDER NAME
  local hits
  hits=$(grep -rnE "#\\s*include\\s*[<\"]$1" --include='*.cpp' --include='*.h' \
    shell graphics data sound game screens platform tools tests bench fuzz 2>/dev/null |
    grep -v "^$2")
  if [ -n "$hits" ]; then
    echo "$3 included outside $2:"
    echo "$hits"
    status=1
  fi
}
check 'SDL' platform/sdl/ SDL
check 'emscripten' platform/web/ Emscripten
[ $status -eq 0 ] && echo "platform boundary holds"
exit $status
