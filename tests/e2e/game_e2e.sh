#!/usr/bin/env bash
# Starts the game on a virtual display (run under xvfb-run) with the build's data tree and a
# state folder of its own: the main screen appears in an 800 x 600 window, the window's close
# button ends the program with status 0, and the options file exists afterwards.
set -euo pipefail
game=$1
data=$2
tool=$3
source "$(dirname "$0")/e2e_lib.sh"

"$tool" clip export "$data/clp/0.clp" "$work/background" >/dev/null
background=$(pixel "$work/background/frame_0_0.png" 780 380)

start_game() {
  (cd "$work" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy RUBELLO_DATA="$data" RUBELLO_HOME="$work/home" \
    exec "$game" >"$work/log" 2>"$work/err") &
  pid=$!
}

wait_exit() {
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" = 0 ] || fail "exited with status $status"
}

start_game
wid=$(timeout 20 xdotool search --sync --name '^Rubello$' | head -n1) || fail "no window titled Rubello"
shown=
for _ in $(seq 100); do
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  import -window root "$work/screen.png"
  if [ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] && \
     [ "$(pixel "$work/screen.png" $((X + 780)) $((Y + 380)))" = "$background" ]; then
    shown=1
    break
  fi
  sleep 0.2
done
[ -n "$shown" ] || fail "no main screen in an 800x600 window"

# The window's close button (760, 2).
xdotool mousemove $((X + 770)) $((Y + 10)) click 1
wait_exit
[ -s "$work/home/sv.dat" ] || fail "no options file after the exit"
echo ok
