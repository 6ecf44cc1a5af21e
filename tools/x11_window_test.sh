#!/usr/bin/env bash
# Starts the game on a private X server and plays it as a user would, with
# xdotool, checking each screen with a window dump that qfshot compares with
# the generated pictures:
#
#   first start   (a settings file with autosave on) the intro in a 400 x 400
#                 window, left alone until it gives way to the 800 x 600 game
#                 screen; atoms of several colours in the field; a key and a
#                 click; a shot fired by a click in the field; F1 opens the
#                 help screen, Page Down and the page buttons turn its pages,
#                 Escape closes it; the options button, Master, Enter, the
#                 restart confirmation, Enter; Escape pauses; SIGTERM: a clean
#                 exit (code 0), the settings file keeps the level, the pause
#                 and the field
#   second start  a key ends the intro at once; the field comes back and is
#                 saved again unchanged, with the level and the pause
#   third start   (the saved field's score set to 4321 in the file, the pause
#                 taken off: a score to record) F5 gives the game up; the
#                 game-over screen takes a typed name; the top ten shows it;
#                 its clear button asks, Escape keeps the table; the exit
#                 button, the exit confirmation, Enter: code 0
#   fourth start  the level, the name and the top-ten entry are still there
#
# qfcrypt, from PROGRAM's folder, writes and reads the settings files.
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
# The ceiling of every wait for something the game shows or does; on a busy
# machine things take long, so it is generous, and no step asserts a duration.
wait_seconds=60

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
# the server counts as up once a client can talk to it. It never resets:
# by default an X server starts over each time its last client leaves (here
# after every xdotool call while no game runs), and a game that connects
# while the server is starting over can wait for a window that never comes.
start_x() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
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
# changes. The launcher may still be growing: up to three clicks, each
# watched for up to a third of the ceiling.
panel_displays='620 465 792 575'
fire_a_shot() {
  local try
  for try in 1 2 3; do
    dump before_shot
    xdotool mousemove --window "$window" 300 300 click 1 || fail "click in the field failed"
    # shellcheck disable=SC2086
    wait_seconds=$((wait_seconds / 3)) dump_until after_shot \
      differs "$work/before_shot.xwd" "$work/after_shot.xwd" $panel_displays && return 0
  done
  return 1
}
# The field (left of the panel) stands still: two dumps half a second apart
# show the same field. A paused game's atoms do not move; its hint line (from
# y 300 down, under the PAUSED plate) blinks, so it is left out. Each dump is
# compared with the one before it, so a first dump taken before the pause was
# drawn does not keep the check from ever passing.
field_above='20 40 580 298'
field_below='20 335 580 560'
field_still() {
  local moved=0
  # shellcheck disable=SC2086
  differs "$work/still_a.xwd" "$work/still_b.xwd" $field_above && moved=1
  # shellcheck disable=SC2086
  differs "$work/still_a.xwd" "$work/still_b.xwd" $field_below && moved=1
  mv -f "$work/still_b.xwd" "$work/still_a.xwd"
  [ "$moved" = 0 ]
}
wait_field_still() {
  dump still_a 0.5
  dump_until still_b field_still || return 1
}
# ----

game_alive() { kill -0 "$game_pid" 2>/dev/null; }
launch_game() {
  # No driver is named: the game must pick the X server by itself. An empty
  # private runtime folder keeps it off a Wayland desktop the test may run in.
  # The window at the game's own size, which the checks below compare
  # with the pictures (x11_desktop_test.sh plays the scaled window).
  env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy \
    "$program" --scale 1 >"$work/game.log" 2>&1 &
  game_pid=$!
}
game_died() { cat "$work/game.log" >&2; game_pid=''; fail "the game ended early: $*"; }

# Starts the game, finds its window and checks that the intro shows in a
# 400 x 400 window; then waits for the game screen's 800 x 600 window, after
# pressing a key when $1 is "key" (otherwise the intro ends by itself).
# Sets $window.
#
# Nothing here depends on how fast the machine is. The game is stopped
# (SIGSTOP) while its window is still the intro's, so the intro cannot give
# way while it is looked at; without a key, the intro's picture is checked
# and the game goes on (SIGCONT) to end the intro by itself. With a key, the
# key is queued at the X server while the game is stopped, and the game goes
# on: its loop handles waiting events before its next tick, so the key
# reaches the intro before any tick could end it. When the intro has already
# given way by the time the game is stopped (a very slow start), that start
# proves nothing and the game is started again, a few times.
start_game() {
  local tries=3
  while :; do
    open_window
    if hold_intro; then
      if [ "${1:-}" = "key" ]; then
        press space
        kill -CONT "$game_pid" || game_died "after the key"
        wait_size 800x600
        echo "intro 400x400, then after a key the game screen 800x600"
        break
      fi
      if intro_shown; then
        kill -CONT "$game_pid" || game_died "after the intro was seen"
        wait_size 800x600
        echo "intro 400x400 with its picture, then by itself the game screen 800x600"
        break
      fi
    fi
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "the intro gave way before it could be looked at, three starts running (window $(window_size))"
    echo "the intro ended before the test could look at it: the game again"
    stop_game
  done
  xdotool windowfocus --sync "$window" 2>/dev/null
}

# Launches the game and waits for its window. Sets $window.
open_window() {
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
    [ -n "$window" ] || sleep 0.1
  done
  [ -n "$window" ] || fail "no window titled '$title' within ${wait_seconds}s"
  echo "window $window"
  xdotool windowfocus --sync "$window" 2>/dev/null
}

# Stops the game; true (the game left stopped) when its window is still the
# intro's 400 x 400 one, false (the game going on) when the intro has given
# way. The short wait lets a resize the game sent before it stopped reach
# the server.
hold_intro() {
  kill -STOP "$game_pid" || game_died "before the intro was looked at"
  sleep 0.5
  [ "$(window_size)" = "400x400" ] && return 0
  kill -CONT "$game_pid"
  return 1
}

# With the game stopped on the intro: whether the window shows the intro's
# picture. A picture not drawn yet gets the game going for a moment and is
# looked at again, while the intro lasts, up to the ceiling; false once the
# intro has given way.
intro_shown() {
  local deadline=$((SECONDS + wait_seconds))
  while :; do
    dump intro 0
    "$qfshot" --screen intro "$work/intro.xwd" "$runtime" ${keep_shot:+"${keep_shot%.png}_intro.png"} >/dev/null &&
      return 0
    [ "$SECONDS" -lt "$deadline" ] || fail "the window does not show the intro picture"
    kill -CONT "$game_pid"
    sleep 0.2
    hold_intro || return 1
  done
}

# Ends a game started for nothing, without letting it write its settings.
stop_game() {
  kill -KILL "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=''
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
# SHOT_NAME.png when that was given); dumps again until it shows, for up to
# the ceiling.
expect_screen() {
  local deadline=$((SECONDS + wait_seconds))
  while :; do
    dump "$1"
    "$qfshot" --screen "$1" "$work/$1.xwd" "$runtime" ${keep_shot:+"${keep_shot%.png}_$1.png"} >/dev/null && break
    [ "$SECONDS" -lt "$deadline" ] || fail "$2"
  done
  echo "$1 screen shown"
}

# Dumps the window into $work/NAME.xwd until COMMAND (run with the rest of
# the arguments) succeeds, for up to the ceiling; false when it never did.
dump_until() {
  local name=$1 deadline=$((SECONDS + wait_seconds))
  shift
  while :; do
    dump "$name" 0.5
    "$@" >/dev/null && return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
  done
}
differs() { "$qfshot" --differs "$@"; }
same_screen() { cmp -s "$1" "$2"; }
changed() { ! cmp -s "$1" "$2"; }

click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1 || fail "click at $1,$2 failed"; }
press() { xdotool key --clearmodifiers "$@" || fail "key $* failed"; }

# Waits for the game to end by itself with code 0.
expect_exit() {
  local deadline=$((SECONDS + wait_seconds))
  while game_alive && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
  game_alive && fail "still running ${wait_seconds}s after $1"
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

# Whether the settings file holds a line matching the pattern.
settings_hold() {
  "$runtime/qfcrypt" decrypt "$settings_key" "$stage/quarkfall.dat" "$work/settings.txt" >/dev/null 2>&1 ||
    fail "the settings file cannot be read"
  grep -q -- "$1" "$work/settings.txt"
}

# Points in the window, from the generated pictures' sizes and the layouts:
# the options button (714, 160; 64 x 52, its gem the top 37 rows), the exit
# button (760, 5; 36 x 26); in the options screen at (90, 10) the third level
# box, Master (40, 216; 36 x 22); in the top-ten screen at (35, 0) the clear
# button (436, 516; 64 x 52, its gem the top 37 rows).
options_button='746 178'
exit_button='778 18'
master_box='148 237'
clear_button='503 534'

# ---- first start: the intro by time, the field, help, options -------------
write_autosave_settings
start_game
dump_until game "$qfshot" "$work/game.xwd" "$runtime" ||
  fail "the window does not show the frame and panel pictures"
[ -n "$keep_shot" ] && "$qfshot" "$work/game.xwd" "$runtime" "$keep_shot" >/dev/null
dump_until game "$qfshot" --atoms "$work/game.xwd" "$runtime" || fail "no atoms in the field"

# A key and a click, sent through the X server to the window under the pointer.
xdotool mousemove --window "$window" 400 300 || fail "mousemove failed"
press x
xdotool click 1 || fail "click failed"
sleep 1
game_alive || game_died "after a key and a click"
echo "alive after key and click"
fire_a_shot || fail "clicks in the field fired no shot (no panel display changed)"
echo "a click in the field fired a shot"

# F1 opens the help screen; Page Down turns its page; Escape closes it.
press F1
expect_screen help "F1 did not open the help screen"
press Next
dump_until help_page changed "$work/help.xwd" "$work/help_page.xwd" || fail "Page Down did not turn the help page"
"$qfshot" --screen help "$work/help_page.xwd" "$runtime" >/dev/null || fail "the help screen closed on Page Down"
echo "help screen turned a page"
# The page buttons: next (at 520, 277 in the window, 50 x 36) and previous
# (at 520, 237) turn the text (help text box: 30, 90 .. 510, 480).
help_text='30 90 510 480'
click_at 545 295
# shellcheck disable=SC2086
dump_until help_next differs "$work/help_page.xwd" "$work/help_next.xwd" $help_text ||
  fail "the next-page button did not turn the page"
click_at 545 255
# shellcheck disable=SC2086
dump_until help_back differs "$work/help_next.xwd" "$work/help_back.xwd" $help_text ||
  fail "the previous-page button did not turn the page back"
# shellcheck disable=SC2086
"$qfshot" --differs "$work/help_page.xwd" "$work/help_back.xwd" $help_text >/dev/null &&
  fail "the previous-page button did not go back to the page before"
echo "the page buttons turned the pages"
press Escape
dump_until closed "$qfshot" "$work/closed.xwd" "$runtime" || fail "Escape did not close the help screen"
echo "help screen closed"

# Options: Master, accepted through the restart confirmation; a new game.
click_at $options_button
expect_screen options "the options button did not open the options screen"
click_at $master_box
press Return
expect_screen restart "a new level did not ask the restart confirmation"
press Return
dump_until after_options "$qfshot" "$work/after_options.xwd" "$runtime" ||
  fail "yes on the restart confirmation did not close both"
echo "level changed through the restart confirmation"
# The new game's field is made on the game's next ticks; a pause before that
# would keep an empty field (and rightly save none). On a busy machine the
# key could come first, so the test waits for the new field's atoms and for
# them to move.
dump_until new_field "$qfshot" --atoms "$work/new_field.xwd" "$runtime" || fail "no atoms in the new game's field"
# shellcheck disable=SC2086
dump_until new_field_moved differs "$work/new_field.xwd" "$work/new_field_moved.xwd" $field_above ||
  fail "the new game's field does not move"

# Escape pauses the game; the settings file keeps the pause, the level and
# (autosave) the field. The game ends only once the field stands still,
# so that the pause has been handled.
press Escape
wait_field_still || fail "Escape did not stop the field"
end_game
[ -s "$stage/quarkfall.dat" ] || fail "no settings file after the game ended"
settings_hold 'Paused=1' || fail "the settings file does not keep the pause"
settings_hold 'Level=2' || fail "the settings file does not keep the level"
saved_field "$stage/quarkfall.dat" >"$work/first_field.txt"
grep -q '^MolSize=[1-9]' "$work/first_field.txt" || fail "the settings file keeps no field"
echo "settings file written with the level, the pause and the field"

# ---- second start: the field comes back ------------------------------------
# It comes back paused, waiting to fly back to its places, and the file it
# writes when it ends holds the same field, the level and the pause.
start_game key
dump second
end_game
settings_hold 'Paused=1' || fail "the second start did not read the settings file"
settings_hold 'Level=2' || fail "the second start lost the level"
saved_field "$stage/quarkfall.dat" >"$work/second_field.txt"
cmp -s "$work/first_field.txt" "$work/second_field.txt" || {
  diff "$work/first_field.txt" "$work/second_field.txt" | head -5 >&2
  fail "the second start did not keep the saved field"
}
echo "second start read the settings file and its field"

# ---- third start: game over, a name, the top ten, the exit confirmation ----
# A score to record, put into the saved field (its own key and the option
# beside it), and the pause taken off: playing to a score through xdotool
# alone would depend on where the atoms happen to fly.
"$runtime/qfcrypt" decrypt "$settings_key" "$stage/quarkfall.dat" "$work/edit.txt" >/dev/null 2>&1 ||
  fail "the settings file cannot be read"
sed -E -i 's/^([[:space:]]*)(score|Score)=.*/\1\2=4321/; s/^([[:space:]]*)Paused=.*/\1Paused=0/' "$work/edit.txt"
"$runtime/qfcrypt" encrypt "$settings_key" "$work/edit.txt" "$stage/quarkfall.dat" >/dev/null 2>&1 ||
  fail "qfcrypt could not write the settings file"
start_game key
sleep 2
press F5
expect_screen gameover "F5 did not end the game with the game-over screen"
press --repeat 15 Delete
xdotool type --delay 50 Tester || fail "typing the name failed"
press Return
expect_screen top10 "the game-over screen did not open the top ten"
click_at $clear_button
expect_screen clear "the clear button did not ask the clear confirmation"
press Escape
expect_screen top10 "no on the clear confirmation did not go back to the top ten"
press Escape
dump_until back_to_game "$qfshot" "$work/back_to_game.xwd" "$runtime" || fail "Escape did not close the top ten"
click_at $exit_button
expect_screen exit "the exit button did not open the exit confirmation"
press Return
expect_exit "yes on the exit confirmation"
settings_hold 'PlayerName="Tester"' || fail "the settings file does not keep the name"
settings_hold 'Tester\\t2\\t4321' || fail "the top-ten table does not keep the entry"
settings_hold 'Level=2' || fail "the level was lost"
echo "the name and the top-ten entry recorded"

# ---- fourth start: options, name and entry are still there -----------------
start_game key
end_game
settings_hold 'PlayerName="Tester"' || fail "the fourth start lost the name"
settings_hold 'Tester\\t2\\t4321' || fail "the fourth start lost the top-ten entry"
settings_hold 'Level=2' || fail "the fourth start lost the level"
echo "fourth start kept the options, the name and the top-ten entry"
