#!/usr/bin/env bash
# Fails when a source includes a project header from a folder its own folder
# may not use, or when a folder with sources has no row. The rows are read
# from the folder table in README.md ("| `folder/` | purpose | may include |"):
# the last cell names, in backquotes, the only project folders the folder's
# sources may include besides its own, so every include points down the
# layers and the table is the one statement of them.
#
#   check_layers.sh [ROOT]
root=${1:-.}
cd "$root" || exit 2
[ -f README.md ] || { echo "no README.md in $root"; exit 2; }

declare -A allowed=()
while IFS= read -r row; do
  folder=$(sed -E 's/^\| *`([a-z_]+)\/` *\|.*/\1/' <<<"$row")
  last=${row%|}
  last=${last##*|}
  allowed[$folder]=$(grep -oE '`[a-z_]+/`' <<<"$last" | tr -d '`/' | tr '\n' ' ')
done < <(grep -E '^\| *`[a-z_]+/` *\|' README.md)
[ ${#allowed[@]} -gt 0 ] || { echo "README.md has no folder table"; exit 2; }

status=0
# Every top folder that holds sources has a row.
for dir in */; do
  folder=${dir%/}
  [ -n "${allowed[$folder]+set}" ] && continue
  case "$folder" in build* | .*) continue ;; esac
  if [ -n "$(find "$folder" \( -name '*.cpp' -o -name '*.h' \) -print -quit)" ]; then
    echo "$folder/ has sources but no row in README.md's folder table"
    status=1
  fi
done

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
  done < <(grep -rnoE '#\s*include\s*"[^"]+"' --include='*.cpp' --include='*.h' --include='*.c' "$folder" |
           sed -E 's/#\s*include\s*"([^"]+)"/\1/')
done
[ $status -eq 0 ] && echo "layers hold (${#allowed[@]} folders)"
exit $status
