# Sourced by the figure scripts: a private X server for one measuring run.
#
#   start_private_xvfb [--fbdir] [XVFB ARGUMENTS...]
#
# makes the scratch folder $work, starts Xvfb on a free display (1280 x 1024,
# 24 bits, plus the given arguments) and exports DISPLAY. With --fbdir the
# server keeps its screen in the memory-mapped file $work/Xvfb_screen0. On exit the game
# whose process id is in $game_pid is killed, the server ended and $work
# removed. Defines fail().

fail() { echo "FAIL: $*" >&2; exit 1; }

work='' xvfb_pid='' game_pid=''
cleanup_private_xvfb() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  [ -n "$work" ] && rm -rf "$work"
}

start_private_xvfb() {
  command -v Xvfb >/dev/null || fail "Xvfb is not installed (run tools/setup.sh)"
  work=$(mktemp -d)
  trap cleanup_private_xvfb EXIT
  if [ "${1:-}" = --fbdir ]; then shift; set -- -fbdir "$work" "$@"; fi
  # -noreset: the server does not start over whenever its last client leaves,
  # which a program connecting at that moment could get caught in.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb gave no display number"
  export DISPLAY=":$(head -n1 "$work/display")"
}
