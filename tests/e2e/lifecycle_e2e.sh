#!/usr/bin/env bash
# The game's lifecycle on virtual X servers of its own: one copy per state folder (a second
# start exits 0 and leaves the first alone; a scripted run on the folder is refused; a copy
# killed outright leaves no lock behind); SIGTERM and SIGHUP end it through its normal shutdown
# (scripts/measure-program times that); so does the loss of the display, and the loss of the
# display while a message box is open ends the program as answering the box would.
set -euo pipefail
game=$1
data=$2
tool=$3
source "$(dirname "$0")/e2e_lib.sh"

# The window is shown once start-up is done, just before the frame loop starts.
wait_window() {
  timeout 90 xdotool search --sync --onlyvisible --name '^Rubello$' >/dev/null || fail "no window titled Rubello"
}

kill_x() {
  kill -KILL "$xserver"
  { wait "$xserver"; } 2>/dev/null || true
  xserver=
}

# Whether the game has ended (a zombie counts: it is waited for next).
game_ended() {
  ! [ -e "/proc/$pid" ] || grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null
}

# Waits for the options file of HOME, then for the game to end; sets `status`.
written_and_ended() {
  wait_until 20 "no options file after the stop" test -s "$work/$1/sv.dat"
  wait_until 20 "the game still runs after the stop" game_ended
  status=0
  { wait "$pid"; } 2>/dev/null || status=$?
  pid=
}

options_readable() {
  "$tool" options show "$work/$1/sv.dat" >/dev/null 2>&1 || fail "no readable options file in $1 after $2"
}

start_x
start_game home
wait_window
first=$pid

# A second start on the same folder: status 0 at once, the first copy untouched.
status=0
(SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy RUBELLO_DATA="$data" RUBELLO_HOME="$work/home" \
  timeout 20 "$game" >"$work/second-log" 2>"$work/second-err") || status=$?
[ "$status" = 0 ] || fail "a second start ended with status $status: $(cat "$work/second-err")"
[ ! -s "$work/second-err" ] || fail "the second start could not reach the first: $(cat "$work/second-err")"
kill -0 "$first" || fail "the first copy ended"
[ "$(xdotool search --name '^Rubello$' | wc -l)" = 1 ] || fail "more than one window"
mkdir -p "$work/shots"
printf 'wait 10\n' >"$work/script.txt"
if "$tool" run-script "$work/script.txt" --out "$work/shots" --home "$work/home" --data "$data" 2>"$work/refused"; then
  fail "a scripted run on the folder of a running game was not refused"
fi

# Killed outright, it leaves no lock: the next start opens its window. It also sweeps the
# temporary file a write killed long ago left, and leaves a recent one alone.
kill -KILL "$first"
{ wait "$first"; } 2>/dev/null || true
printf 'half' >"$work/home/sv.dat.tmpAb12Cd"
touch -d '10 minutes ago' "$work/home/sv.dat.tmpAb12Cd"
printf 'half' >"$work/home/sv.dat.tmpXy34Zw"
for signal in TERM HUP; do
  rm -f "$work/home/sv.dat"
  start_game home
  wait_window
  [ ! -e "$work/home/sv.dat.tmpAb12Cd" ] || fail "an old temporary of a killed write is still there"
  [ -e "$work/home/sv.dat.tmpXy34Zw" ] || fail "a recent temporary was removed"
  kill -"$signal" "$pid"
  written_and_ended home
  [ "$status" = 0 ] || fail "SIG$signal: status $status"
  options_readable home "SIG$signal"
done

# The display goes away under the running game.
rm -f "$work/home/sv.dat"
start_game home
wait_window
kill_x
written_and_ended home
[ "$status" = 0 ] || fail "display loss: status $status"
grep -q "the display connection was lost" "$work/err" || fail "display loss: $(cat "$work/err")"
options_readable home "the display loss"

# ... and while the message box about a missing data file is open.
start_x
data_without data-missing clp/buttons/32.clp
start_game home2 "$work/data-missing"
expect_error '^Error: file'
wait_message_box
kill -0 "$pid" || fail "the game did not wait for its message box"
kill_x
wait_until 20 "the game still runs after the display went away" game_ended
status=0
{ wait "$pid"; } 2>/dev/null || status=$?
pid=
[ "$status" = 255 ] || fail "display loss under a message box: status $status"
echo "ok"
