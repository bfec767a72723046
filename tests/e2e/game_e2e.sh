#!/usr/bin/env bash
# Starts the game on a virtual display (run under xvfb-run) with the build's data tree: the
# window shows the main screen's background and a board of hearts, and Escape closes it with
# status 0.
set -euo pipefail
game=$1
data=$2
tool=$3
source "$(dirname "$0")/e2e_lib.sh"

# What the clips look like on their own: the background, and the resting frame of the hearts
# of the four colours, sampled in the heart's body.
"$tool" clip export "$data/clp/0.clp" "$work/background" >/dev/null
background=$(pixel "$work/background/frame_0_0.png" 700 400)
hearts=
for n in 0 1 2 3; do
  "$tool" clip export "$data/clp/ball/$n.clp" "$work/ball$n" >/dev/null
  hearts="$hearts $(pixel "$work/ball$n/frame_0_9.png" 16 24)"
done

(cd "$work" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy RUBELLO_DATA="$data" RUBELLO_HOME="$work/home" \
  exec "$game" >"$work/log" 2>"$work/err") &
pid=$!
wid=$(timeout 20 xdotool search --sync --name '^Rubello$' | head -n1) || fail "no window titled Rubello"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "window is ${WIDTH}x${HEIGHT}"

# Every cell of the board holds a resting heart once the board has appeared.
cells="0,0 8,8 16,0 0,16 16,16 5,11"
board_shown() {
  import -window root "$work/screen.png"
  for cell in $cells; do
    local x=$((X + 13 + 32 * ${cell%,*} + 16)) y=$((Y + 13 + 32 * ${cell#*,} + 24))
    [[ " $hearts " == *" $(pixel "$work/screen.png" $x $y) "* ]] || return 1
  done
}
for _ in $(seq 100); do board_shown && break; sleep 0.2; done
board_shown || fail "no resting heart in every sampled cell"
[ "$(pixel "$work/screen.png" $((X + 700)) $((Y + 400)))" = "$background" ] || fail "main screen background missing"

xdotool mousemove $((X + 400)) $((Y + 300)) key Escape
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "exited with status $status"
echo ok
