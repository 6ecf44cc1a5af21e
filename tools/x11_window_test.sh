#!/usr/bin/env bash
# Starts the game on a private X server and drives it as a user would: finds
# its window by title, checks the size, sends a key and a click through the X
# server, then asks it to end with SIGTERM and expects a clean exit (code 0).
#
#   x11_window_test.sh PROGRAM    (run from PROGRAM's folder, where its data is)
#
# Needs Xvfb and xdotool (tools/setup.sh installs both); missing tools fail
# the test rather than skip it.
set -u
program=$(realpath "${1:?usage: x11_window_test.sh PROGRAM}")
title='3D Quarkfall'
wait_seconds=20

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (run tools/setup.sh)"
done
[ -x "$program" ] || fail "no program at $program"

work=$(mktemp -d)
xvfb_pid=''
game_pid=''
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Xvfb picks a free display itself and writes its number to the given fd.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb gave no display number"
export DISPLAY=":$(head -n1 "$work/display")"
echo "X server on $DISPLAY"

cd "$(dirname "$program")" || fail "cannot enter the program's folder"
# In a sanitizer build, memory errors still fail the run; leak checking is
# left to the unit tests, because the libraries behind SDL (D-Bus, the X
# client libraries) keep some memory until the process ends.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# No driver is named: the game must pick the X server by itself. An empty
# private runtime folder keeps it off a Wayland desktop the test may run in.
env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy \
  "$program" >"$work/game.log" 2>&1 &
game_pid=$!

game_alive() { kill -0 "$game_pid" 2>/dev/null; }
game_died() { cat "$work/game.log" >&2; game_pid=''; fail "the game ended early: $*"; }

# The window: found by its exact title once it is shown.
window=''
deadline=$((SECONDS + wait_seconds))
while [ -z "$window" ] && [ "$SECONDS" -lt "$deadline" ]; do
  game_alive || game_died "before its window appeared"
  window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1)
  [ -n "$window" ] || sleep 0.2
done
[ -n "$window" ] || fail "no window titled '$title' within ${wait_seconds}s"
echo "window $window"

# Its size: 800 x 600 once the game screen is up (a start-up picture may come
# first in a smaller window).
size=''
deadline=$((SECONDS + wait_seconds))
while [ "$SECONDS" -lt "$deadline" ]; do
  game_alive || game_died "while its window was up"
  geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)
  size="$(sed -n 's/^WIDTH=//p' <<<"$geometry")x$(sed -n 's/^HEIGHT=//p' <<<"$geometry")"
  [ "$size" = "800x600" ] && break
  sleep 0.2
done
[ "$size" = "800x600" ] || fail "window is $size, expected 800x600"
echo "size $size"

# A key and a click, sent through the X server to the window under the pointer.
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool mousemove --window "$window" 400 300 || fail "mousemove failed"
xdotool key --clearmodifiers x || fail "key failed"
xdotool click 1 || fail "click failed"
sleep 1
game_alive || game_died "after a key and a click"
echo "alive after key and click"

# SIGTERM is a request to close: the game must end by itself with code 0.
kill -TERM "$game_pid"
deadline=$((SECONDS + 5))
while game_alive && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
game_alive && fail "still running 5s after SIGTERM"
wait "$game_pid"
code=$?
game_pid=''
[ "$code" -eq 0 ] || { cat "$work/game.log" >&2; fail "exit code $code after SIGTERM"; }
echo "ended with code 0 after SIGTERM"
