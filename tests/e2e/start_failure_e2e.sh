#!/usr/bin/env bash
# Starts that cannot show the game end at once and say why: a start on a display nobody serves
# ends with one line and a failure status and keeps no hold on its state folder, so the next
# start opens its window; a start on a folder held by a copy that shows no window says so.
set -euo pipefail
game=$1
data=$2
tool=$3
source "$(dirname "$0")/e2e_lib.sh"

n=99
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
mkdir -p "$work/home"
(cd "$work" && unset WAYLAND_DISPLAY SDL_VIDEODRIVER && DISPLAY=":$n" SDL_AUDIODRIVER=dummy RUBELLO_DATA="$data" \
  RUBELLO_HOME="$work/home" exec "$game" >"$work/log" 2>"$work/err") &
pid=$!
wait_end 60 "a start on the display :$n, which has no server"
[ "$status" != 0 ] || fail "a start without its window ended with status 0"
[ "$(wc -l <"$work/err")" = 1 ] || fail "expected one line on standard error"
grep -q "^Can't create window: cannot open the display :$n" "$work/err" || fail "no reason given"

start_x
start_game home
timeout 90 xdotool search --sync --onlyvisible --name '^Rubello$' >/dev/null || fail "the next start showed no window"
kill -TERM "$pid"
wait_end 30 "SIGTERM"

# A scripted run holds the folder and never shows a window: a start there says so.
mkdir -p "$work/shots"
printf 'shot held\nhold 120000\n' >"$work/hold.txt"
"$tool" run-script "$work/hold.txt" --out "$work/shots" --home "$work/home" --data "$data" >/dev/null 2>&1 &
holder=$!
for _ in $(seq 600); do [ -s "$work/shots/held.png" ] && break; sleep 0.1; done
[ -s "$work/shots/held.png" ] || fail "the scripted run did not start"
status=0
(SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy RUBELLO_DATA="$data" RUBELLO_HOME="$work/home" \
  timeout 60 "$game" >"$work/log" 2>"$work/err") || status=$?
kill -TERM "$holder"
wait "$holder" 2>/dev/null || true
[ "$status" = 1 ] || fail "a start beside a copy without a window ended with status $status"
grep -q "already starting on $work/home, but its window has not appeared" "$work/err" || fail "it did not say why"
echo "ok"
