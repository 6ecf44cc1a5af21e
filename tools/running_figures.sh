#!/usr/bin/env bash
# Measures the game while it plays on a private X server: the share of one
# processor core it uses (user and system time from /proc/PID/stat over a
# span of seconds) and its resident memory (now and peak), while the atoms of
# a field move under the 3D cursor. The X server's own share is printed
# beside it.
#
#   running_figures.sh PROGRAM [RUNS] [SECONDS] [SCREEN]    (default 3 runs of 15 s)
#
# SCREEN is what the game shows while it is measured: "playing" (the
# default), "paused" (Escape), "help" (F1, the help screen over the game) or
# "exit" (the exit confirmation, from its button). Two more measure qfidle
# (beside PROGRAM): the game's window and frame loop with nothing of the game
# in them, the floor under every figure above on this machine: "loop" (a
# still screen: ticks, no drawing) and "loop-present" (each tick presents as
# many pixels as a playing first field does, about 35,000).
#
# The game runs in a folder of its own that sees the pictures and sounds of
# PROGRAM's folder, so the settings file there stays the player's. With
# SHOTS=FOLDER in the environment, window dumps at the start and the end of
# each span are kept there, to see that the atoms did move. SCALE=F in the
# environment measures the window drawn F times larger (default 1, the
# game's own size) on a 1920 x 1080 screen; the loop screens are drawn at 1.
set -u
program=$(realpath "${1:?usage: running_figures.sh PROGRAM [RUNS] [SECONDS]}")
runs=${2:-3}
span=${3:-15}
screen=${4:-playing}
title='3D Quarkfall'

. "$(dirname "$0")/private_xvfb.sh"
case "$screen" in
  playing | paused | help | exit) command=("$program" --scale "${SCALE:-1}") ;;
  loop) command=("$(dirname "$program")/qfidle") title='3D Quarkfall frame loop' ;;
  loop-present) command=("$(dirname "$program")/qfidle" --present 35000) title='3D Quarkfall frame loop' ;;
  *) fail "SCREEN is playing, paused, help, exit, loop or loop-present" ;;
esac
[ -x "${command[0]}" ] || fail "${command[0]} is not there (build it first)"
command -v xdotool >/dev/null || fail "xdotool is not installed (run tools/setup.sh)"
scale=${SCALE:-1}
case "$screen" in loop*) scale=1 ;; esac
at() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s }'; }  # a game coordinate in the window
start_private_xvfb -screen 0 1920x1080x24

runtime=$(dirname "$program")
mkdir -p "$work/game" && cd "$work/game" || fail "cannot make the game's folder"
for part in clp wav quarkfall.cfg; do ln -s "$runtime/$part" "$part" || fail "cannot link $part"; done

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # utime + stime
status_kb() { sed -n "s/^$2:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$1/status"; }

for run in $(seq "$runs"); do
  rm -f quarkfall.dat
  env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy \
    "${command[@]}" >"$work/game.log" 2>&1 &
  game_pid=$!
  window=''
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
    sleep 0.2
  done
  [ -n "$window" ] || fail "no window"
  # A key ends the intro; the window grows to the game screen's size.
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key --clearmodifiers space
  for _ in $(seq 100); do
    [ "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null | sed -n 's/^WIDTH=//p')" = "$(at 800)" ] && break
    sleep 0.1
  done
  # The field flies in and the launcher grows; then the pointer rests over
  # the field, where the 3D cursor follows the atoms under it.
  xdotool windowfocus --sync "$window" 2>/dev/null  # a game without the focus pauses
  sleep 3
  xdotool mousemove --window "$window" "$(at 300)" "$(at 260)"
  case "$screen" in
    paused) xdotool key --clearmodifiers Escape ;;
    help) xdotool key --clearmodifiers F1 ;;
    exit) xdotool mousemove --window "$window" "$(at 778)" "$(at 18)" click 1 ;;
  esac
  [ "$screen" = playing ] || sleep 1  # the dialog opens, the pointer comes to rest
  if [ -n "${SHOTS:-}" ]; then xwd -id "$window" -silent >"$SHOTS/run$run-a.xwd"; fi
  game0=$(cpu_ticks "$game_pid") x0=$(cpu_ticks "$xvfb_pid") t0=$EPOCHREALTIME
  sleep "$span"
  game1=$(cpu_ticks "$game_pid") x1=$(cpu_ticks "$xvfb_pid") t1=$EPOCHREALTIME
  if [ -n "${SHOTS:-}" ]; then xwd -id "$window" -silent >"$SHOTS/run$run-b.xwd"; fi
  rss=$(status_kb "$game_pid" VmRSS) peak=$(status_kb "$game_pid" VmHWM)
  awk -v g=$((game1 - game0)) -v x=$((x1 - x0)) -v hz="$ticks_per_second" -v t0="$t0" -v t1="$t1" \
      -v rss="$rss" -v peak="$peak" -v run="$run" 'BEGIN {
        s = t1 - t0
        printf "run %d, '"$screen"': game %.2f %% of a core, X server %.1f %%, resident %.1f MB (peak %.1f MB) over %.1f s\n",
               run, 100 * g / hz / s, 100 * x / hz / s, rss / 1024, peak / 1024, s }'
  kill -TERM "$game_pid"
  wait "$game_pid" 2>/dev/null
  game_pid=''
done
