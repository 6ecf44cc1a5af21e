#!/usr/bin/env bash
# Starts the game on a private X server and drives it as a user would: finds
# its window by title, checks the size, takes a screenshot through the X
# server and has qfshot compare points of the frame and panel with the
# generated pictures and find atoms of several colours in the field, sends a
# key and a click, fires a shot with a click in the field (a panel display
# changes), opens the help screen with F1, turns a page with Page Down and
# with the page buttons and closes it with Escape, then asks the game to end
# with SIGTERM after pausing it with Escape and expects a clean exit (code 0)
# and a settings file that keeps the pause and, with autosave on, the field,
# which a second start reads (it saves the same field and the pause again
# when it too is ended). qfcrypt, from PROGRAM's folder, writes and reads the
# settings files.
#
#   x11_window_test.sh PROGRAM QFSHOT [SHOT.png]
#
# The game runs in a folder of its own that sees the pictures and sounds of
# PROGRAM's folder, so the settings file there stays the player's. SHOT.png,
# when given, keeps the first screenshot for a person to look at. Needs Xvfb,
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

# Xvfb picks a free display itself and writes its number to the given fd;
# the server counts as up once a client can talk to it.
start_x() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb gave no display number"
  export DISPLAY=":$(head -n1 "$work/display")"
  for _ in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
  done
  echo "X server on $DISPLAY"
}
start_x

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

# ---- The field in play: settings with autosave on, the shot, the saved field.
settings_key=907315265
# A settings file with autosave on (and the scores table, without which the
# file counts as unusable), so that closing the window keeps the field.
write_autosave_settings() {
  printf 'Game = {\n\tOptions = {\n\t\tAutosave=1\n\t\tSound=1\n\t}\n\tScores = {\n\t\tTable=""\n\t}\n}\n' \
    >"$work/autosave.txt"
  "$runtime/qfcrypt" encrypt "$settings_key" "$work/autosave.txt" "$stage/quarkfall.dat" >/dev/null 2>&1 ||
    fail "qfcrypt could not write the settings file"
}
# The saved field's keys that tell one field from another: the number of
# atoms, every atom's place, the score; sorted, one per line.
saved_field() {
  "$runtime/qfcrypt" decrypt "$settings_key" "$1" "$work/field.txt" >/dev/null 2>&1 ||
    fail "the settings file $1 cannot be read"
  grep -E '^[[:space:]]*(MolSize|pos[xyz]|score)=' "$work/field.txt" | sed 's/^[[:space:]]*//' | sort
}
# A click in the middle of the field fires the launcher atom: the shot sticks
# or explodes a group, and the panel's score, atoms or next-wave display
# changes. The launcher may still be growing: up to three tries.
panel_displays='620 465 792 575'
fire_a_shot() {
  local try
  for try in 1 2 3; do
    dump before_shot
    xdotool mousemove --window "$window" 300 300 click 1 || fail "click in the field failed"
    sleep 2
    dump after_shot
    # shellcheck disable=SC2086
    "$qfshot" --differs "$work/before_shot.xwd" "$work/after_shot.xwd" $panel_displays >/dev/null && return 0
  done
  return 1
}
# ----

game_alive() { kill -0 "$game_pid" 2>/dev/null; }
launch_game() {
  # No driver is named: the game must pick the X server by itself. An empty
  # private runtime folder keeps it off a Wayland desktop the test may run in.
  env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy \
    "$program" >"$work/game.log" 2>&1 &
  game_pid=$!
}
game_died() { cat "$work/game.log" >&2; game_pid=''; fail "the game ended early: $*"; }

# Starts the game and waits for its 800 x 600 window; sets $window.
start_game() {
  launch_game
  window=''
  local deadline=$((SECONDS + wait_seconds)) replaced=''
  while [ -z "$window" ] && [ "$SECONDS" -lt "$deadline" ]; do
    # On a machine shared with other X servers, a new server has once been
    # seen refusing the game's connection ("Can't create window"); such a
    # server is replaced, once.
    if ! game_alive && [ -z "$replaced" ] && grep -q "Can't create window" "$work/game.log"; then
      replaced=1
      echo "the X server on $DISPLAY refused the game: a new one"
      kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
      start_x
      launch_game
    fi
    game_alive || game_died "before its window appeared"
    window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1)
    [ -n "$window" ] || sleep 0.2
  done
  [ -n "$window" ] || fail "no window titled '$title' within ${wait_seconds}s"
  echo "window $window"
  # Its size: 800 x 600 once the game screen is up (a start-up picture may
  # come first in a smaller window).
  local size='' geometry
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
  xdotool windowfocus --sync "$window" 2>/dev/null
}

# A window dump into $work/NAME.xwd, once what was sent has been drawn.
dump() {
  sleep 1
  game_alive || game_died "before the screenshot $1"
  xwd -id "$window" -silent >"$work/$1.xwd" || fail "xwd could not dump the window"
}

# SIGTERM is a request to close: the game must end by itself with code 0.
end_game() {
  kill -TERM "$game_pid"
  local deadline=$((SECONDS + 5))
  while game_alive && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
  game_alive && fail "still running 5s after SIGTERM"
  wait "$game_pid"
  local code=$?
  game_pid=''
  [ "$code" -eq 0 ] || { cat "$work/game.log" >&2; fail "exit code $code after SIGTERM"; }
  echo "ended with code 0 after SIGTERM"
}

write_autosave_settings
start_game
dump game
"$qfshot" "$work/game.xwd" "$runtime" ${keep_shot:+"$keep_shot"} ||
  fail "the window does not show the frame and panel pictures"
"$qfshot" --atoms "$work/game.xwd" "$runtime" || fail "no atoms in the field"

# A key and a click, sent through the X server to the window under the pointer.
xdotool mousemove --window "$window" 400 300 || fail "mousemove failed"
xdotool key --clearmodifiers x || fail "key failed"
xdotool click 1 || fail "click failed"
sleep 1
game_alive || game_died "after a key and a click"
echo "alive after key and click"
fire_a_shot || fail "clicks in the field fired no shot (no panel display changed)"
echo "a click in the field fired a shot"

# F1 opens the help screen; Page Down turns its page; Escape closes it.
xdotool key --clearmodifiers F1 || fail "key F1 failed"
dump help
"$qfshot" --help-screen "$work/help.xwd" "$runtime" || fail "F1 did not open the help screen"
xdotool key --clearmodifiers Next || fail "key Page Down failed"
dump help_page
cmp -s "$work/help.xwd" "$work/help_page.xwd" && fail "Page Down did not turn the help page"
"$qfshot" --help-screen "$work/help_page.xwd" "$runtime" || fail "the help screen closed on Page Down"
echo "help screen opened and turned a page"
# The page buttons: next (at 520, 277 in the window, 50 x 36) and previous
# (at 520, 237) turn the text (help text box: 30, 90 .. 510, 480).
help_text='30 90 510 480'
xdotool mousemove --window "$window" 545 295 click 1 || fail "click on the next-page button failed"
dump help_next
# shellcheck disable=SC2086
"$qfshot" --differs "$work/help_page.xwd" "$work/help_next.xwd" $help_text >/dev/null ||
  fail "the next-page button did not turn the page"
xdotool mousemove --window "$window" 545 255 click 1 || fail "click on the previous-page button failed"
dump help_back
# shellcheck disable=SC2086
"$qfshot" --differs "$work/help_next.xwd" "$work/help_back.xwd" $help_text >/dev/null ||
  fail "the previous-page button did not turn the page back"
# shellcheck disable=SC2086
"$qfshot" --differs "$work/help_page.xwd" "$work/help_back.xwd" $help_text >/dev/null &&
  fail "the previous-page button did not go back to the page before"
echo "the page buttons turned the pages"
xdotool key --clearmodifiers Escape || fail "key Escape failed"
dump closed
"$qfshot" "$work/closed.xwd" "$runtime" || fail "Escape did not close the help screen"
echo "help screen closed"

# Escape pauses the game; the settings file keeps that across a start.
xdotool key --clearmodifiers Escape || fail "key Escape failed"
sleep 1
end_game
paused_in() {
  "$runtime/qfcrypt" decrypt 907315265 "$1" "$work/settings.txt" >/dev/null 2>&1 ||
    fail "the settings file $1 cannot be read"
  grep -q 'Paused=1' "$work/settings.txt"
}
[ -s "$stage/quarkfall.dat" ] || fail "no settings file after the game ended"
paused_in "$stage/quarkfall.dat" || fail "the settings file does not keep the pause"
saved_field "$stage/quarkfall.dat" >"$work/first_field.txt"
grep -q '^MolSize=[1-9]' "$work/first_field.txt" || fail "the settings file keeps no field"
echo "settings file written with the field"

# A second start reads that file: the field comes back paused, waiting to fly
# back to its places, and the file it writes when it ends holds the same field
# and the pause.
rm -f "$work/settings.txt"
start_game
dump second
end_game
paused_in "$stage/quarkfall.dat" || fail "the second start did not read the settings file"
saved_field "$stage/quarkfall.dat" >"$work/second_field.txt"
cmp -s "$work/first_field.txt" "$work/second_field.txt" || {
  diff "$work/first_field.txt" "$work/second_field.txt" | head -5 >&2
  fail "the second start did not keep the saved field"
}
echo "second start read the settings file and its field"
