#!/usr/bin/env bash
# The game on an audio device that stalls (SDL's disk driver writing into a pipe nobody reads,
# like a sound server that stopped draining): it plays, and once asked to close (twice: the
# first request opens the thank-you screen) it still ends, with status 0, no sanitizer report and
# an options file that reads back; the device's close is given 1 s and the music worker 1 s.
set -euo pipefail
game=$1
data=$2
tool=$3
source "$(dirname "$0")/e2e_lib.sh"

mkfifo "$work/audio"
exec 3<>"$work/audio"   # holds the pipe open, never reads: the device fills it and blocks
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio" RUBELLO_DATA="$data" \
  RUBELLO_HOME="$work/home" "$game" >"$work/log" 2>"$work/err" &
pid=$!
wid=$(timeout 90 xdotool search --sync --name '^Rubello$' | head -n1) || fail "no window titled Rubello"
sleep 2
xdotool key --window "$wid" space   # past the intro; effects and music fill the pipe
sleep 3
xdotool key --window "$wid" alt+F4 || true   # the window may already be gone
sleep 1
xdotool key --window "$wid" alt+F4 || true   # the window may already be gone
start=$(date +%s%N)
wait_end 15 "the close request"
ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$status" = 0 ] || fail "exited with status $status"
no_sanitizer_report
"$tool" options show "$work/home/sv.dat" >/dev/null || fail "the options file does not read back"
echo "ok: ended ${ms} ms after the close request (leak check included)"
