#!/usr/bin/env bash
# Full screen under a window manager on a wider screen (run under xvfb-run with 1280 x 768): the
# picture is scaled to the screen's height and centred between black bars, clicks are mapped
# back to picture coordinates, clicks on the bars are dropped, and leaving restores the window;
# then minimising and restoring through the window manager.
set -euo pipefail
probe=$1
source "$(dirname "$0")/e2e_lib.sh"

jwm >/dev/null 2>&1 &
wm=$!
# The window manager is up once it answers for the desktops.
wait_until 10 "no window manager" xdotool get_num_desktops >/dev/null
SDL_VIDEODRIVER=x11 "$probe" window >"$work/log" 2>"$work/err" &
pid=$!
wid=$(timeout 90 xdotool search --sync --name '^Rubello$' | head -n1) || fail "no window titled Rubello"
expect_line ready
xdotool windowactivate --sync "$wid"
# at X,Y [WIDTH HEIGHT]: whether the window stands at X,Y (with that size); sets X, Y, WIDTH, HEIGHT.
at() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ "$X,$Y" = "$1" ] && { [ $# -lt 3 ] || [ "$WIDTH,$HEIGHT" = "$2,$3" ]; }
}
wait_until 10 "window not at 100,80, where the program put it" at 100,80

xdotool key F5
expect_line "fullscreen 1"
# Full screen is shown once the bars are black.
shot_with_bars() {
  import -window root "$work/full.png" && [ "$(pixel "$work/full.png" 20 300)" = 000000 ]
}
wait_until 10 "no bar on the left" shot_with_bars
# 800 x 600 scaled by 1.28 to 1024 x 768, from x = 128 to 1152.
[ "$(pixel "$work/full.png" 20 300)" = 000000 ] || fail "no bar on the left"
[ "$(pixel "$work/full.png" 1260 300)" = 000000 ] || fail "no bar on the right"
[ "$(pixel "$work/full.png" $((128 + 128)) 128)" = 2040C0 ] || fail "square not scaled into place"
[ "$(pixel "$work/full.png" $((128 + 1000)) 700)" = F9E1D6 ] || fail "picture does not reach the corner"

xdotool mousemove 50 300 click 1
xdotool mousemove $((128 + 384)) 256 click 1
expect_line "ldown 300 200"
grep -q '^ldown' <(grep -v 'ldown 300 200' "$work/log") && fail "a click on the bar arrived"

xdotool key F5
expect_line "fullscreen 0"
wait_until 10 "window not back at 100,80 in 800 x 600 after full screen" at 100,80 800 600

# Minimise with F3, restore through the window manager: the picture comes back in place.
xdotool key F3
expect_line "size 0 0"
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Rubello$' >/dev/null || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Rubello$' >/dev/null && fail "still visible after minimising"
xdotool windowactivate --sync "$wid"
expect_line "size 800 600"
wait_until 10 "window not back at 100,80 after restoring" at 100,80
restored() {
  import -window root "$work/restored.png" && [ "$(pixel "$work/restored.png" $((X + 100)) $((Y + 100)))" = 2040C0 ]
}
wait_until 10 "picture missing after restoring" restored

xdotool key alt+F4
expect_line closerequest
xdotool key alt+F4
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid" || fail "probe exited with status $?"
pid=
expect_line "exit 0"
echo ok
