#!/usr/bin/env bash
# Shows that the layer check catches what it is for. In a temporary copy of
# the tree (never in the tree itself) it plants, in every folder of
# README.md's table in turn, an include pointing up: a header of the nearest
# folder above it that it may not use (the top folder, with none above it, a
# header of one below it it may not use), and expects check_layers.sh to
# fail naming the planted file; a folder with sources and no row must fail
# too. The untouched copy must pass.
#
#   check_layers_test.sh [ROOT]
set -u
root=$(realpath "${1:-.}")
check="$root/tools/check_layers.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
tar -C "$root" --exclude='./build*' --exclude='./.git' -cf - . | tar -C "$copy" -xf - ||
  fail "cannot copy the tree"

"$check" "$copy" >"$copy.out" 2>&1 || { cat "$copy.out"; fail "the untouched copy does not pass"; }

# The folders of the table, bottom up, and what each may include.
mapfile -t rows < <(grep -E '^\| *`[a-z_]+/` *\|' "$root/README.md")
folders=()
declare -A allowed=()
for row in "${rows[@]}"; do
  folder=$(sed -E 's/^\| *`([a-z_]+)\/` *\|.*/\1/' <<<"$row")
  last=${row%|}
  last=${last##*|}
  folders+=("$folder")
  allowed[$folder]=" $(grep -oE '`[a-z_]+/`' <<<"$last" | tr -d '`/' | tr '\n' ' ')"
done
[ ${#folders[@]} -ge 10 ] || fail "README.md's table has ${#folders[@]} rows"

# The folder a planted include in $1 points to: the nearest one above it it
# may not use, else the nearest one below it.
forbidden_target() {
  local folder=$1 above='' below='' seen='' target
  for target in "${folders[@]}"; do
    if [ "$target" = "$folder" ]; then seen=1; continue; fi
    case "${allowed[$folder]} " in *" $target "*) continue ;; esac
    if [ -n "$seen" ]; then [ -n "$above" ] || above=$target; else below=$target; fi
  done
  echo "${above:-$below}"
}

planted=0
for folder in "${folders[@]}"; do
  target=$(forbidden_target "$folder")
  [ -n "$target" ] || fail "$folder/ may include every folder"
  mkdir -p "$copy/$folder" "$copy/$target"
  # A header that exists, so that only the layer rule can object.
  header=$(cd "$copy" && find "$target" -name '*.h' -print -quit)
  [ -n "$header" ] || { header="$target/planted.h"; touch "$copy/$header"; }
  file="$copy/$folder/planted_include.cpp"
  printf '#include "%s"\n' "$header" >"$file"
  if out=$("$check" "$copy" 2>&1); then
    fail "$folder/ including $header passed the layer check"
  fi
  grep -q "^$folder/planted_include.cpp:1: $folder/ may not include $header\$" <<<"$out" ||
    fail "the layer check did not name $folder/planted_include.cpp: $out"
  echo "$folder/ including $header: fails"
  rm -f "$file"
  planted=$((planted + 1))
done

# A folder the table does not know.
mkdir -p "$copy/stray" && echo 'int f();' >"$copy/stray/stray.h"
"$check" "$copy" >/dev/null 2>&1 && fail "a folder with no row passed the layer check"
rm -rf "$copy/stray"

"$check" "$copy" >/dev/null 2>&1 || fail "the copy did not pass again once the planted files were gone"
echo "the layer check failed on the planted include in each of the $planted folders"
