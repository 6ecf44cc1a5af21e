#!/usr/bin/env bash
# The game as a desktop program, on a private 1920 x 1080 X server with a
# small window manager (evilwm; without one, fullscreen cannot change the X
# window's size), played with xdotool:
#
#   scaled window  the intro and the game screen open at the largest scale
#                  that fits the screen (1.5: 600 x 600, then 1200 x 900)
#   a shot         a click at the scaled point of game (560, 300) fires the
#                  launcher atom: the panel's displays change (unscaled, that
#                  point would lie over the panel, where a click fires nothing)
#   F11            fullscreen: the window is the screen's size; the game at
#                  1.8 between black borders; a shot at a scaled point again
#   F11            back to the 1200 x 900 window
#   Alt+Enter      fullscreen and back, as F11
#   the end        SIGTERM: code 0; the settings file keeps the window's choice
#
# With an install PREFIX (cmake --install) the game is also run as a user
# would run it: PATH and HOME set, started in another folder, and at the end
# its settings file is in $HOME/.local/share/quarkfall/, not in the prefix.
#
#   x11_desktop_test.sh PROGRAM QFSHOT [PREFIX] [SHOT.png]
#
# SHOT.png keeps pictures for a person to look at: SHOT_scaled.png (the 1.5
# window's screen) and SHOT_fullscreen.png. Nothing here measures time: every
# step waits for what it needs to see, up to a generous ceiling.
set -u
program=$(realpath "${1:?usage: x11_desktop_test.sh PROGRAM QFSHOT [PREFIX] [SHOT.png]}")
qfshot=$(realpath "${2:?usage: x11_desktop_test.sh PROGRAM QFSHOT [PREFIX] [SHOT.png]}")
prefix=${3:-}
keep_shot=${4:-}
title='3D Quarkfall'
wait_seconds=60
runtime=$(dirname "$program")

. "$(dirname "$0")/private_xvfb.sh"
for tool in Xvfb xdotool xwd evilwm; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (run tools/setup.sh)"
done
wm_pid=''
cleanup() {
  [ -n "$wm_pid" ] && kill -TERM "$wm_pid" 2>/dev/null
  cleanup_private_xvfb
}
start_private_xvfb -screen 0 1920x1080x24
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
evilwm -fn cursor >"$work/wm.log" 2>&1 &
wm_pid=$!
# The window manager is there once it has claimed the root window's events
# (it then announces what it supports).
for _ in $(seq $((wait_seconds * 10))); do
  xprop -root _NET_SUPPORTED 2>/dev/null | grep -q '_NET_WM_STATE_FULLSCREEN' && break
  kill -0 "$wm_pid" 2>/dev/null || { cat "$work/wm.log" >&2; fail "evilwm ended"; }
  sleep 0.1
done
echo "X server on $DISPLAY, 1920x1080, evilwm"

# Waits until `condition ARGS` holds, up to the ceiling.
until_true() {
  local deadline=$((SECONDS + wait_seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    kill -0 "$game_pid" 2>/dev/null || { cat "$work/game.log" >&2; fail "the game ended early"; }
    sleep 0.1
  done
}
window_size() {
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)
  echo "$(sed -n 's/^WIDTH=//p' <<<"$geometry")x$(sed -n 's/^HEIGHT=//p' <<<"$geometry")"
}
size_is() { [ "$(window_size)" = "$1" ]; }
wait_size() { until_true size_is "$1" || fail "the window is $(window_size), not $1"; }
dump() { xwd -id "$window" -silent >"$work/$1.xwd" || fail "no window dump"; }
differs() { "$qfshot" --differs "$@" >/dev/null; }
after_change() {  # dump $1 until its rectangle differs from the before dump
  dump "$1"
  differs "$work/before.xwd" "$work/$1.xwd" "${@:2}"
}
find_window() {
  window=''
  until_true found_window || fail "no window titled '$title'"
  xdotool windowfocus --sync "$window" 2>/dev/null
}
found_window() {
  window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1)
  [ -n "$window" ]
}
press() { xdotool key --clearmodifiers "$@" || fail "key $* failed"; }
# A click at game point ($1, $2) drawn at scale $3 with the game's area at
# ($4, $5) in the window, then the panel's score, atoms and next-wave
# displays (game 620,465 .. 792,575) must change. The launcher may still be
# growing: up to three clicks.
shot_at() {
  local x y try panel
  x=$(awk -v g="$1" -v s="$3" -v o="$4" 'BEGIN { printf "%d", o + g * s }')
  y=$(awk -v g="$2" -v s="$3" -v o="$5" 'BEGIN { printf "%d", o + g * s }')
  panel=$(awk -v s="$3" -v ox="$4" -v oy="$5" \
    'BEGIN { printf "%d %d %d %d", ox + 620 * s, oy + 465 * s, ox + 792 * s, oy + 575 * s }')
  for try in 1 2 3; do
    dump before
    xdotool mousemove --window "$window" "$x" "$y" click 1 || fail "click failed"
    # shellcheck disable=SC2086
    wait_seconds=$((wait_seconds / 3)) until_true after_change after $panel && return 0
  done
  fail "a click at window ($x, $y), game ($1, $2) at scale $3, fired no shot"
}
keep() { [ -n "$keep_shot" ] && "$qfshot" "$work/$1.xwd" "$runtime" "${keep_shot%.png}_$2.png" >/dev/null 2>&1; }

# ---- The build's game, from a folder of its own that sees its files.
stage="$work/game"
mkdir -p "$stage" && cd "$stage" || fail "cannot make the game's folder"
for part in clp wav quarkfall.cfg; do ln -s "$runtime/$part" "$part" || fail "cannot link $part"; done
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
launch() {
  env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy "$@" \
    >"$work/game.log" 2>&1 &
  game_pid=$!
}
# SIGTERM, as a desktop session's end sends it: the game saves and ends with 0.
end_game() {
  local code
  kill -TERM "$game_pid"
  wait "$game_pid"
  code=$?
  game_pid=''
  [ "$code" = 0 ] || { cat "$work/game.log" >&2; fail "$1 ended with code $code"; }
}
launch "$program"
find_window
intro_or_game() { size_is 600x600 || size_is 1200x900; }
until_true intro_or_game || fail "the window opened at $(window_size), not at 1.5 times 400 x 400"
press space
wait_size 1200x900
echo "scaled window: the intro and the game screen at 1.5"
sleep 1  # the field flies in
shot_at 560 300 1.5 0 0
echo "a click at a scaled point fired a shot"
dump scaled
keep scaled scaled

press F11
wait_size 1920x1080
echo "F11: fullscreen, the window is the screen's size"
# 800 x 600 at 1.8 is 1440 x 1080, from x = 240; outside it, black.
shot_at 300 300 1.8 240 0
dump fullscreen
keep fullscreen fullscreen
press F11
wait_size 1200x900
echo "F11: back to the 1200x900 window"
press alt+Return
wait_size 1920x1080
press alt+Return
wait_size 1200x900
echo "Alt+Enter: fullscreen and back"
press F11
wait_size 1920x1080
end_game "the game"
"$runtime/qfcrypt" decrypt 907315265 quarkfall.dat "$work/settings.txt" >/dev/null 2>&1 ||
  fail "no readable settings file"
grep -q 'Fullscreen=1' "$work/settings.txt" || fail "the settings file does not keep fullscreen"
echo "closed with code 0; the settings file keeps fullscreen"

# ---- Installed: run from PATH in another folder, with a HOME of its own.
if [ -n "$prefix" ]; then
  home="$work/home" elsewhere="$work/elsewhere"
  mkdir -p "$home" "$elsewhere" && cd "$elsewhere" || fail "cannot make the user's folders"
  launch env -u XDG_DATA_HOME HOME="$home" PATH="$prefix/bin:/usr/bin:/bin" quarkfall --window
  find_window
  press space
  wait_size 1200x900
  end_game "the installed game"
  [ -f "$home/.local/share/quarkfall/quarkfall.dat" ] || fail "no settings file in the user's data folder"
  found=$(find "$prefix" "$elsewhere" -name 'quarkfall.dat*')
  [ -z "$found" ] || fail "settings written outside the user's data folder: $found"
  echo "installed: started from PATH in another folder; the settings file is in ~/.local/share/quarkfall"
fi
echo "PASS"
