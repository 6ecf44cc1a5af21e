#!/usr/bin/env bash
# Starts the game on a private X server and plays it as a user would, with
# xdotool, checking each screen with a window dump that qfshot compares with
# the generated pictures:
#
#   first start   the intro in a 400 x 400 window, left alone until it gives
#                 way to the 800 x 600 game screen; a key and a click; F1
#                 opens the help screen, Page Down turns its page, Escape
#                 closes it; the options button, Master chosen, Enter, the
#                 restart confirmation, Enter; the exit button, the exit
#                 confirmation, Enter: the game ends with code 0 and its
#                 settings file holds the level
#   second start  a key ends the intro at once; the level is still Master;
#                 Escape pauses; SIGTERM ends the game cleanly (code 0)
#   third start   reads the pause back and keeps it
#
# qfcrypt, from PROGRAM's folder, reads the settings files.
#
#   x11_window_test.sh PROGRAM QFSHOT [SHOT.png]
#
# The game runs in a folder of its own that sees the pictures and sounds of
# PROGRAM's folder, so the settings file there stays the player's. SHOT.png,
# when given, keeps the game screen's first screenshot for a person to look
# at, and SHOT_intro.png, SHOT_help.png, SHOT_options.png, ... the other
# screens'. Needs Xvfb,
# xdotool and xwd (tools/setup.sh installs them); missing tools fail the test
# rather than skip it.
set -u
program=$(realpath "${1:?usage: x11_window_test.sh PROGRAM QFSHOT [SHOT.png]}")
qfshot=$(realpath "${2:?usage: x11_window_test.sh PROGRAM QFSHOT [SHOT.png]}")
keep_shot=${3:-}
title='3D Quarkfall'
wait_seconds=20

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in Xvfb xdotool xwd; do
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

# The game's folder: the generated data of PROGRAM's folder, its own settings.
runtime=$(dirname "$program")
stage="$work/game"
mkdir -p "$stage" || fail "cannot make the game's folder"
for part in clp wav quarkfall.cfg; do
  ln -s "$runtime/$part" "$stage/$part" || fail "cannot link $part"
done
cd "$stage" || fail "cannot enter the game's folder"
# In a sanitizer build, memory errors still fail the run; leak checking is
# left to the unit tests, because the libraries behind SDL (D-Bus, the X
# client libraries) keep some memory until the process ends.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

game_alive() { kill -0 "$game_pid" 2>/dev/null; }
game_died() { cat "$work/game.log" >&2; game_pid=''; fail "the game ended early: $*"; }

# Starts the game, finds its window and checks that the intro shows in a
# 400 x 400 window; then waits for the game screen's 800 x 600 window, after
# pressing a key when $1 is "key" (otherwise the intro ends by itself).
# Sets $window.
start_game() {
  # No driver is named: the game must pick the X server by itself. An empty
  # private runtime folder keeps it off a Wayland desktop the test may run in.
  env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy \
    "$program" >"$work/game.log" 2>&1 &
  game_pid=$!
  started=$SECONDS
  window=''
  local deadline=$((SECONDS + wait_seconds))
  while [ -z "$window" ] && [ "$SECONDS" -lt "$deadline" ]; do
    game_alive || game_died "before its window appeared"
    window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1)
    [ -n "$window" ] || sleep 0.1
  done
  [ -n "$window" ] || fail "no window titled '$title' within ${wait_seconds}s"
  echo "window $window"
  [ "$(window_size)" = "400x400" ] || fail "the intro's window is $(window_size), expected 400x400"
  xdotool windowfocus --sync "$window" 2>/dev/null
  if [ "${1:-}" != "key" ]; then
    dump intro 0.5
    "$qfshot" --screen intro "$work/intro.xwd" "$runtime" ${keep_shot:+"${keep_shot%.png}_intro.png"} ||
      fail "the window does not show the intro picture"
  else
    xdotool key --clearmodifiers space || fail "key failed"
  fi
  wait_size 800x600
  local took=$((SECONDS - started))
  if [ "${1:-}" = "key" ]; then
    [ "$took" -lt 4 ] || fail "the intro took ${took}s to give way to a key"
  else
    [ "$took" -ge 4 ] || fail "the intro ended after ${took}s without input"
  fi
  echo "intro 400x400, then the game screen 800x600 after ${took}s"
  xdotool windowfocus --sync "$window" 2>/dev/null
}

window_size() {
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)
  echo "$(sed -n 's/^WIDTH=//p' <<<"$geometry")x$(sed -n 's/^HEIGHT=//p' <<<"$geometry")"
}

wait_size() {
  local deadline=$((SECONDS + wait_seconds)) size=''
  while [ "$SECONDS" -lt "$deadline" ]; do
    game_alive || game_died "while its window was up"
    size=$(window_size)
    [ "$size" = "$1" ] && return 0
    sleep 0.2
  done
  fail "window is $size, expected $1"
}

# A window dump into $work/NAME.xwd, once what was sent has been drawn.
dump() {
  sleep "${2:-1}"
  game_alive || game_died "before the screenshot $1"
  xwd -id "$window" -silent >"$work/$1.xwd" || fail "xwd could not dump the window"
}

# A dump checked by qfshot as the screen NAME (kept beside SHOT.png as
# SHOT_NAME.png when that was given).
expect_screen() {
  dump "$1"
  "$qfshot" --screen "$1" "$work/$1.xwd" "$runtime" ${keep_shot:+"${keep_shot%.png}_$1.png"} >/dev/null ||
    fail "$2"
  echo "$1 screen shown"
}

# A left click at window coordinates.
click_at() {
  xdotool mousemove --window "$window" "$1" "$2" click 1 || fail "click at $1,$2 failed"
}

press() { xdotool key --clearmodifiers "$@" || fail "key $* failed"; }

# Waits for the game to end by itself with code 0.
expect_exit() {
  local deadline=$((SECONDS + 5))
  while game_alive && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
  game_alive && fail "still running 5s after $1"
  wait "$game_pid"
  local code=$?
  game_pid=''
  [ "$code" -eq 0 ] || { cat "$work/game.log" >&2; fail "exit code $code after $1"; }
  echo "ended with code 0 after $1"
}

# SIGTERM is a request to close: the game must end by itself with code 0.
end_game() {
  kill -TERM "$game_pid"
  expect_exit SIGTERM
}

# The settings file, decrypted into $work/settings.txt.
settings_hold() {
  "$runtime/qfcrypt" decrypt 907315265 "$stage/quarkfall.dat" "$work/settings.txt" >/dev/null 2>&1 ||
    fail "the settings file cannot be read"
  grep -q "$1" "$work/settings.txt"
}

# Points in the window, from the generated pictures' sizes and the layouts:
# the options button (657, 227; 64 x 52), the exit button (760, 5; 36 x 26),
# and in the options screen at (90, 10) the third level box (Master) at
# (40, 216; 36 x 22).
options_button='689 253'
exit_button='778 18'
master_box='148 237'

# ---- first start: every screen up to the exit confirmation ----------------
start_game
dump game
"$qfshot" "$work/game.xwd" "$runtime" ${keep_shot:+"$keep_shot"} ||
  fail "the window does not show the frame and panel pictures"

# A key and a click, sent through the X server to the window under the pointer.
xdotool mousemove --window "$window" 400 300 || fail "mousemove failed"
press x
xdotool click 1 || fail "click failed"
sleep 1
game_alive || game_died "after a key and a click"
echo "alive after key and click"

# F1 opens the help screen; Page Down turns its page; Escape closes it.
press F1
expect_screen help "F1 did not open the help screen"
mv "$work/help.xwd" "$work/help_first.xwd"
press Next
dump help_page
cmp -s "$work/help_first.xwd" "$work/help_page.xwd" && fail "Page Down did not turn the help page"
"$qfshot" --screen help "$work/help_page.xwd" "$runtime" >/dev/null || fail "the help screen closed on Page Down"
echo "help screen turned a page"
press Escape
dump closed
"$qfshot" "$work/closed.xwd" "$runtime" >/dev/null || fail "Escape did not close the help screen"
echo "help screen closed"

# Options: Master, accepted through the restart confirmation.
click_at $options_button
expect_screen options "the options button did not open the options screen"
click_at $master_box
press Return
expect_screen restart "a new level did not ask the restart confirmation"
press Return
dump after_options
"$qfshot" "$work/after_options.xwd" "$runtime" >/dev/null || fail "yes on the restart confirmation did not close both"
echo "level changed through the restart confirmation"

# The exit button asks; Enter answers yes and the game ends by itself.
click_at $exit_button
expect_screen exit "the exit button did not open the exit confirmation"
press Return
expect_exit "yes on the exit confirmation"
[ -s "$stage/quarkfall.dat" ] || fail "no settings file after the game ended"
settings_hold 'Level=2' || fail "the settings file does not keep the level"
echo "settings file keeps the level"

# ---- second start: the level is kept; a pause is saved ----------------------
start_game key
press Escape
sleep 1
end_game
settings_hold 'Level=2' || fail "the second start lost the level"
settings_hold 'Paused=1' || fail "the settings file does not keep the pause"
echo "second start kept the level and saved the pause"

# ---- third start: it comes back paused, and says so when it ends ------------
start_game key
end_game
settings_hold 'Paused=1' || fail "the third start did not read the pause"
echo "third start read the settings file"
