#!/usr/bin/env bash
# The game on a 1920 x 1200 virtual display (run under xvfb-run): the window opens at twice the
# picture's size, centred, every picture pixel a 2 x 2 block; clicks land on the picture pixel
# under them (the options button opens the options dialog); switching the size off in the
# options shrinks and centres the window, and the next start remembers the choice.
set -euo pipefail
game=$1
data=$2
tool=$3
source "$(dirname "$0")/e2e_lib.sh"

background=$(clip_pixel clp/0.clp 780 380)
options_face=$(clip_pixel clp/1.clp 420 180)

# Picture pixel (x, y) of the last shot at window scale $scale: all four desktop pixels of its
# block, which must agree.
at() {
  local x=$((X + scale * $1)) y=$((Y + scale * $2))
  local first
  first=$(pixel "$work/screen.png" "$x" "$y")
  [ "$(pixel "$work/screen.png" $((x + scale - 1)) $((y + scale - 1)))" = "$first" ] || fail "pixel ($1, $2) is not one block"
  echo "$first"
}

# Waits for the main screen at the given window size, pressing a key meanwhile to end the intro.
wait_main() {
  for _ in $(seq 60); do
    shoot
    if [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] && [ "$(at 780 380)" = "$background" ]; then return 0; fi
    xdotool key --window "$wid" space
    sleep 0.5
  done
  fail "no main screen at $1 x $2 (window ${WIDTH}x${HEIGHT})"
}

# Clicks picture pixel (x, y).
click() {
  xdotool mousemove $((X + scale * $1)) $((Y + scale * $2)) click 1
}

scale=2
start_game
find_window
wait_main 1600 1200
[ "$X,$Y" = 160,0 ] || fail "doubled window at $X,$Y instead of centred"
click 707 57  # the options button; the dialog opens at (112, 0)
options_shown() { shoot; [ "$(at $((112 + 420)) $((0 + 180)))" = "$options_face" ]; }
wait_until 10 "the options dialog did not open" options_shown
click $((112 + 40 + 13)) $((0 + 505 + 13))  # the double-size box
click $((112 + 323 + 45)) $((0 + 470 + 18))  # OK
scale=1
wait_main 800 600
[ "$X,$Y" = 560,300 ] || fail "window at $X,$Y after leaving the double size"
# Closing asks twice (the thank-you screen comes first).
for _ in $(seq 10); do
  kill -0 "$pid" 2>/dev/null || break
  xdotool key --window "$wid" alt+F4 2>/dev/null || true
  sleep 1
done
wait "$pid" || fail "the game exited with status $?"
pid=

start_game
find_window
wait_main 800 600
[ "$X,$Y" = 560,300 ] || fail "the single size was not remembered: window at $X,$Y"
echo ok
