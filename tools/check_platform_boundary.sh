#!/usr/bin/env bash
# Fails when a source outside platform/sdl/ includes an SDL header: the game
# talks to the machine only through the interfaces in platform/.
root=${1:-.}
cd "$root" || exit 2
hits=$(grep -rnE '#\s*include\s*[<"]SDL' --include='*.cpp' --include='*.h' \
  shell graphics data sound game screens platform tools tests bench fuzz 2>/dev/null |
  grep -v '^platform/sdl/')
if [ -n "$hits" ]; then
  echo "SDL included outside platform/sdl/:"
  echo "$hits"
  exit 1
fi
echo "platform boundary holds"
