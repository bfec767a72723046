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
find_window
background=$(clip_pixel clp/0.clp 780 380)
# The main screen, reached by pressing Space through the intro.
main_shown() {
  shoot
  [ "$(pixel "$work/screen.png" $((X + 780)) $((Y + 380)))" = "$background" ] ||
    { xdotool key --window "$wid" space; false; }
}
wait_until 60 "no main screen" main_shown
# Effects and music fill the pipe: the device blocks once it holds a pipe's capacity.
pipe_full() {
  python3 -c 'import fcntl, os, struct, sys, termios
fd = os.open(sys.argv[1], os.O_RDWR | os.O_NONBLOCK)
held = struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0]
sys.exit(0 if held >= fcntl.fcntl(fd, fcntl.F_GETPIPE_SZ) else 1)' "$work/audio"
}
wait_until 20 "the audio device never filled the pipe" pipe_full
xdotool key --window "$wid" alt+F4 || true   # the window may already be gone
# The first request opens the thank-you screen over the main screen.
thanks_shown() { ! main_shown_quietly; }
main_shown_quietly() {
  shoot 2>/dev/null || return 1
  [ "$(pixel "$work/screen.png" $((X + 780)) $((Y + 380)))" = "$background" ]
}
wait_until 20 "no thank-you screen" thanks_shown
xdotool key --window "$wid" alt+F4 || true   # the window may already be gone
start=$(date +%s%N)
wait_end 15 "the close request"
ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$status" = 0 ] || fail "exited with status $status"
no_sanitizer_report
"$tool" options show "$work/home/sv.dat" >/dev/null || fail "the options file does not read back"
echo "ok: ended ${ms} ms after the close request (leak check included)"
