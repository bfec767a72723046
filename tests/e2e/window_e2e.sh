#!/usr/bin/env bash
# Drives the probe's real window on a virtual display (run under xvfb-run): finds it by its
# title, checks the picture and the rounded corners, clicks, types, pastes, opens an address,
# and closes it with Alt+F4 twice.
set -euo pipefail
probe=$1
source "$(dirname "$0")/e2e_lib.sh"

# The desktop's default handler for addresses: xdg-open hands them to $BROWSER once it finds no
# handler among the desktop's applications, which the empty XDG folders below make sure of
# whatever browser the machine has installed.
mkdir -p "$work/xdg"
cat >"$work/browser" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$#" "\$1" >"$work/opened.tmp" && mv "$work/opened.tmp" "$work/opened"
SCRIPT
chmod +x "$work/browser"
address="https://example.org/?q=\$(touch $work/pwned);\`touch $work/pwned\`&x='y\"z"

SDL_VIDEODRIVER=x11 BROWSER="$work/browser" RUBELLO_PROBE_ADDRESS="$address" \
  XDG_DATA_HOME="$work/xdg" XDG_DATA_DIRS="$work/xdg" XDG_CONFIG_HOME="$work/xdg" XDG_CONFIG_DIRS="$work/xdg" \
  "$probe" window >"$work/log" 2>"$work/err" &
pid=$!
wid=$(timeout 90 xdotool search --sync --name '^Rubello$' | head -n1) || fail "no window titled Rubello"
expect_line ready
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "window is ${WIDTH}x${HEIGHT}"

import -window root "$work/screen.png"
[ "$(pixel "$work/screen.png" $((X + 400)) $((Y + 300)))" = F9E1D6 ] || fail "background colour missing"
[ "$(pixel "$work/screen.png" $((X + 100)) $((Y + 100)))" = 2040C0 ] || fail "square missing"
[ "$(pixel "$work/screen.png" $((X + 400)) $((Y + 1)))" = F9E1D6 ] || fail "top edge missing"
[ "$(pixel "$work/screen.png" $((X + 1)) $((Y + 1)))" != F9E1D6 ] || fail "corner not rounded"

xdotool mousemove $((X + 300)) $((Y + 200)) click 1
expect_line "ldown 300 200"
expect_line "lup 300 200"
mark_drawn() {
  import -window root "$work/clicked.png" && [ "$(pixel "$work/clicked.png" $((X + 300)) $((Y + 200)))" = 20C040 ]
}
wait_until 10 "click mark not drawn" mark_drawn
[ "$(pixel "$work/clicked.png" $((X + 330)) $((Y + 200)))" = F9E1D6 ] || fail "mark larger than asked"

xdotool type --delay 150 'aé€b'
for code in 97 233 128 98; do expect_line "char $code"; done
xdotool key Return
expect_line "keydown 13 0"
expect_line "char 13"

printf 'clip€' | xclip -selection clipboard -i
xdotool key ctrl+v
expect_line "clipboard 636c697080"

xdotool key F2
expect_line "opened 1"
for _ in $(seq 100); do [ -f "$work/opened" ] && break; sleep 0.1; done
[ "$(cat "$work/opened" 2>/dev/null)" = "$(printf '1\n%s' "$address")" ] || fail "address not handed over unchanged"
[ ! -e "$work/pwned" ] || fail "the address was run as a command"

xdotool key alt+F4
expect_line closerequest
expect_line "keydown 18 4"
kill -0 "$pid" || fail "closed on the first Alt+F4"
xdotool key alt+F4
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid" || fail "probe exited with status $?"
pid=
[ "$(grep -c closerequest "$work/log")" = 1 ] || fail "close requested more than once"
expect_line destroy
expect_line "exit 0"
echo ok
