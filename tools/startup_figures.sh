#!/usr/bin/env bash
# Measures how the game starts on a private X server: the milliseconds from
# exec until its first frame (the intro) is on the screen and until the game
# screen's first frame is (the intro ended by a click as soon as it shows),
# and, two seconds later, its resident memory (now and peak) and its thread
# count.
#
#   startup_figures.sh PROGRAM [RUNS]    (default 5 runs; prints each and the medians)
#
# The X server keeps its screen in a memory-mapped file (Xvfb -fbdir), which
# screen_watch.py reads itself, about every half millisecond, so that
# watching costs next to nothing beside the start it measures. Any further
# arguments after RUNS go to the program's environment as NAME=VALUE, to
# compare SDL settings (SDL_AUDIODRIVER=dummy stands in for a sound device).
set -u
program=$(realpath "${1:?usage: startup_figures.sh PROGRAM [RUNS] [NAME=VALUE...]}")
runs=${2:-5}
shift $(($# < 2 ? $# : 2))
settle_seconds=2
width=1280 height=1024  # the private X server's screen (private_xvfb.sh)

. "$(dirname "$0")/private_xvfb.sh"
start_private_xvfb --fbdir -br
screen="$work/Xvfb_screen0"

watch="$(dirname "$(realpath "$0")")/screen_watch.py"
# The screen's centre, as three bytes (blue, green, red) of its 32-bit pixel.
centre_bytes() {
  python3 - "$screen" <<'PY'
import mmap, struct, sys
with open(sys.argv[1], "rb") as f:
    m = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
w = lambda at: struct.unpack_from(">I", m, at)[0]
at = w(0) + w(76) * 12 + (w(20) // 2) * w(48) + (w(16) // 2) * 4
print(m[at:at + 3].hex())
PY
}
empty=000000  # the root window (Xvfb -br)

status_field() { sed -n "s/^$1:[[:space:]]*//p" "/proc/$game_pid/status" | sed 's/ kB//'; }

cd "$(dirname "$program")" || fail "cannot enter the program's folder"
intro_times=() game_times=()
for run in $(seq "$runs"); do
  [ "$(centre_bytes)" = "$empty" ] || fail "the screen is not empty before the start"
  figures=$(env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" "$@" \
              python3 "$watch" "$screen" "$program" 2>"$work/pid") ||
    fail "the game ended before its game screen showed"
  game_pid=$(head -n1 "$work/pid")
  read -r _ intro _ game <<<"$figures"
  sleep "$settle_seconds"
  echo "run $run: first frame ${intro} ms, game screen ${game} ms, resident" \
       "$(( $(status_field VmRSS) / 1024 )) MB, peak $(( $(status_field VmHWM) / 1024 )) MB," \
       "$(status_field Threads) threads"
  intro_times+=("$intro") game_times+=("$game")
  kill -TERM "$game_pid"; wait "$game_pid" 2>/dev/null
  # The game is not this shell's child; wait until it is gone.
  for _ in $(seq 500); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.01; done
  game_pid=''
  # The window is gone once the centre is black again.
  for _ in $(seq 500); do [ "$(centre_bytes)" = "$empty" ] && break; sleep 0.01; done
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
echo "median first frame: $(median "${intro_times[@]}") ms, game screen: $(median "${game_times[@]}") ms over $runs runs"
