#!/usr/bin/env bash
# Fails when a source includes a project header from a folder its own folder
# may not use. The allowed folders mirror the table in README.md: every
# include points down the layers, never up.
root=${1:-.}
cd "$root" || exit 2

# folder: the project folders its sources may include (besides its own).
declare -A allowed=(
  [platform]=""
  [graphics]="platform"
  [data]=""
  [sound]="platform"
  [game]="graphics data"
)

status=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  ok="$folder ${allowed[$folder]}"
  while IFS=: read -r file line target; do
    top=${target%%/*}
    case " $ok " in *" $top "*) continue ;; esac
    # Only project folders count; system and library headers are not ours.
    [ -d "$top" ] || continue
    echo "$file:$line: $folder/ may not include $target"
    status=1
  done < <(grep -rnoE '#\s*include\s*"[^"]+"' --include='*.cpp' --include='*.h' "$folder" |
           sed -E 's/#\s*include\s*"([^"]+)"/\1/')
done
[ $status -eq 0 ] && echo "layers hold"
exit $status
