#!/usr/bin/env bash
# Measures how the game starts on a private X server: the milliseconds from
# exec until its first frame is on the screen, and, two seconds later, its
# resident memory (now and peak) and its thread count.
#
#   startup_figures.sh PROGRAM [RUNS]    (default 5 runs; prints each and the median)
#
# The X server keeps its screen in a memory-mapped file (Xvfb -fbdir); the
# script watches the screen's centre pixel, which the intro's 400 x 400 window
# covers, until it shows the first frame: neither the empty screen (black)
# nor the window's own background colour (0xA4A4FC), which shows before the
# game draws. Any further
# arguments after RUNS go to the program's environment as NAME=VALUE, to
# compare SDL settings.
set -u
program=$(realpath "${1:?usage: startup_figures.sh PROGRAM [RUNS] [NAME=VALUE...]}")
runs=${2:-5}
shift $(($# < 2 ? $# : 2))
settle_seconds=2
width=1280 height=1024  # the private X server's screen (private_xvfb.sh)

. "$(dirname "$0")/private_xvfb.sh"
start_private_xvfb --fbdir -br
screen="$work/Xvfb_screen0"

# The XWD header: its size, bytes per row and colour-map entries (big-endian words).
word() { od -An -tu4 --endian=big -j "$1" -N4 "$screen" | tr -d ' '; }
centre=$(( $(word 0) + $(word 76) * 12 + (height / 2) * $(word 48) + (width / 2) * 4 ))
pixel() { od -An -tx1 -j "$centre" -N3 "$screen" | tr -d ' \n'; }
background=fca4a4  # 0xA4A4FC as the screen stores it: blue, green, red
empty=000000       # the root window (Xvfb -br)

status_field() { sed -n "s/^$1:[[:space:]]*//p" "/proc/$game_pid/status" | sed 's/ kB//'; }

cd "$(dirname "$program")" || fail "cannot enter the program's folder"
times=()
for run in $(seq "$runs"); do
  [ "$(pixel)" = "$empty" ] || fail "the screen is not empty before the start"
  start=$EPOCHREALTIME
  env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" "$@" \
    "$program" >/dev/null 2>&1 &
  game_pid=$!
  while [ "$(pixel)" = "$empty" ] || [ "$(pixel)" = "$background" ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its first frame"
    sleep 0.002
  done
  shown=$EPOCHREALTIME
  ms=$(( (${shown/./} - ${start/./}) / 1000 ))
  sleep "$settle_seconds"
  echo "run $run: first frame ${ms} ms, resident $(( $(status_field VmRSS) / 1024 )) MB," \
       "peak $(( $(status_field VmHWM) / 1024 )) MB, $(status_field Threads) threads"
  times+=("$ms")
  kill -TERM "$game_pid"; wait "$game_pid" 2>/dev/null; game_pid=''
  # The window is gone once the centre is black again.
  for _ in $(seq 500); do [ "$(pixel)" = "$empty" ] && break; sleep 0.01; done
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
echo "median first frame: ${median} ms over $runs runs"
