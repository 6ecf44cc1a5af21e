#!/usr/bin/env bash
# The Windows program in a real window: quarkfall.exe under wine on a private
# X server, played with xdotool and checked by qfshot (built natively):
#
#   the intro's picture in a 400 x 400 window, left alone until it gives way
#   to the 800 x 600 game screen; atoms of several colours in the field; a
#   click in the field fires a shot (a panel display changes); the exit
#   button opens the exit confirmation; Enter ends the program with code 0,
#   and the settings file "quarkfall.dat" has been written.
#
#   wine_window_test.sh QUARKFALL.EXE QFSHOT [SHOT.png]
#
# The program runs from a folder of its own holding copies of the pictures,
# sounds and configuration beside it. WINEPREFIX, when set, names the wine
# folder to use (made on first use: about half a minute); otherwise one is
# made in the scratch folder. SHOT.png, when given, keeps the intro, the game
# screen and the exit confirmation as SHOT_intro.png, SHOT.png and
# SHOT_exit.png. Prints the seconds from the start to the intro's first
# frame. Waits have generous ceilings: wine is slow to start.
set -u
program=$(realpath "${1:?usage: wine_window_test.sh QUARKFALL.EXE QFSHOT [SHOT.png]}")
qfshot=$(realpath "${2:?usage: wine_window_test.sh QUARKFALL.EXE QFSHOT [SHOT.png]}")
keep_shot=${3:-}
title='3D Quarkfall'
wait_seconds=120

# shellcheck source=tools/private_xvfb.sh
. "$(dirname "$0")/private_xvfb.sh"
for tool in wine wineserver xdotool xwd; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (run tools/setup.sh windows)"
done
[ -f "$program" ] || fail "no program at $program"
start_private_xvfb
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

export WINEPREFIX=${WINEPREFIX:-$work/wine}
# No prompts to fetch wine's .NET and HTML engines, no debug chatter.
export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
stop_wine() { wineserver -k 2>/dev/null; }
trap 'stop_wine; cleanup_private_xvfb' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  started=$SECONDS
  timeout 300 wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; fail "wineboot failed"; }
  echo "wine folder made in $((SECONDS - started))s"
fi

runtime=$(dirname "$program")
stage="$work/game"
mkdir -p "$stage" || fail "cannot make the game's folder"
cp -r "$runtime/clp" "$runtime/wav" "$runtime/quarkfall.cfg" "$program" "$stage/" || fail "cannot copy the game"
cd "$stage" || fail "cannot enter the game's folder"

game_alive() { kill -0 "$game_pid" 2>/dev/null; }
game_died() { cat "$work/game.log" >&2; game_pid=''; fail "the game ended early: $*"; }
window_size() {
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)
  echo "$(sed -n 's/^WIDTH=//p' <<<"$geometry")x$(sed -n 's/^HEIGHT=//p' <<<"$geometry")"
}
dump() {
  sleep "${2:-1}"
  game_alive || game_died "before the screenshot $1"
  xwd -id "$window" -silent >"$work/$1.xwd" || fail "xwd could not dump the window"
}
# Dumps until qfshot recognises the screen NAME, for up to $3 seconds.
wait_screen() {
  local deadline=$((SECONDS + $3)) out=''
  [ -n "$keep_shot" ] && out="${keep_shot%.png}_$1.png"
  [ "$1" = game ] && [ -n "$keep_shot" ] && out=$keep_shot
  while :; do
    dump "$1" 0.2
    "$qfshot" --screen "$1" "$work/$1.xwd" "$runtime" ${out:+"$out"} >"$work/qfshot.log" 2>&1 && return 0
    [ "$SECONDS" -lt "$deadline" ] || { cat "$work/qfshot.log" >&2; fail "$2"; }
  done
}

# ---- The start: the intro's first frame, then the game screen.
started=$(date +%s%N)
wine "$program" >"$work/game.log" 2>&1 &
game_pid=$!
window=''
deadline=$((SECONDS + wait_seconds))
while [ -z "$window" ] && [ "$SECONDS" -lt "$deadline" ]; do
  game_alive || game_died "before its window appeared"
  window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1)
  [ -n "$window" ] || sleep 0.1
done
[ -n "$window" ] || fail "no window titled '$title' within ${wait_seconds}s"
[ "$(window_size)" = 400x400 ] || fail "the intro's window is $(window_size), expected 400x400"
wait_screen intro "the window does not show the intro picture" 20
echo "intro in a 400x400 window, first frame $(( ($(date +%s%N) - started) / 1000000 )) ms after the start"

deadline=$((SECONDS + 30))
while [ "$(window_size)" != 800x600 ]; do
  game_alive || game_died "while the intro was up"
  [ "$SECONDS" -lt "$deadline" ] || fail "the window is $(window_size), expected the game screen's 800x600"
  sleep 0.2
done
xdotool windowfocus "$window" 2>/dev/null
wait_screen game "the window does not show the frame and panel pictures" 20
"$qfshot" --atoms "$work/game.xwd" "$runtime" || fail "no atoms in the field"
echo "game screen 800x600 with atoms"

# ---- A click in the field fires the launcher atom: a panel display changes.
# The launcher may still be growing: a few tries.
panel_displays='620 465 792 575'
shot=''
for _ in 1 2 3 4 5; do
  dump before_shot 0
  xdotool mousemove --window "$window" 300 300 click 1 || fail "click in the field failed"
  sleep 3
  dump after_shot 0
  # shellcheck disable=SC2086
  if "$qfshot" --differs "$work/before_shot.xwd" "$work/after_shot.xwd" $panel_displays >/dev/null; then
    shot=1
    break
  fi
done
[ -n "$shot" ] || fail "clicks in the field fired no shot (no panel display changed)"
echo "a click fired a shot"

# ---- The exit button (760, 5; 36 x 26), the confirmation, Enter.
xdotool mousemove --window "$window" 778 18 click 1 || fail "click on the exit button failed"
wait_screen exit "the exit button did not open the exit confirmation" 20
echo "exit confirmation shown"
xdotool windowfocus "$window" 2>/dev/null
xdotool key --clearmodifiers Return || fail "Enter failed"
deadline=$((SECONDS + 60))
while game_alive && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.2; done
game_alive && fail "still running 60s after Enter on the exit confirmation"
wait "$game_pid"
code=$?
game_pid=''
[ "$code" -eq 0 ] || { cat "$work/game.log" >&2; fail "exit code $code after the exit confirmation"; }
[ -s "$stage/quarkfall.dat" ] || fail "no settings file quarkfall.dat was written"
echo "ended with code 0 and wrote quarkfall.dat"
