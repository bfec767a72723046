#!/usr/bin/env bash
# The options file written while the game runs, on the headless game of rubello-tool
# run-script: a game stopped after two moves by SIGKILL, SIGTERM, SIGHUP or SIGINT leaves the
# options file and game file a clean exit leaves, and the next start resumes that game; a
# top-ten entry survives SIGKILL; a second run on the state folder in use is refused.
set -euo pipefail
tool=$1
data=$2
source "$(dirname "$0")/e2e_lib.sh"

moves='wait 100
key Space
wait 2500
click 29 29
wait 3000
click 61 29
wait 3000
click 93 29
wait 3000'
printf '%s\n' "$moves" >"$work/moves.txt"
printf '%s\nhold 120000\n' "$moves" >"$work/moves-hold.txt"

run() {  # run HOME SCRIPT: a scripted run on a state folder of its own
  mkdir -p "$work/$1"
  "$tool" run-script "$work/$2" --out "$work/shots" --home "$work/$1" --data "$data" >"$work/log" 2>"$work/err"
}
run_in_background() {  # the same, the tool's process in `pid`
  mkdir -p "$work/$1"
  "$tool" run-script "$work/$2" --out "$work/shots" --home "$work/$1" --data "$data" >"$work/log" 2>"$work/err" &
  pid=$!
}
shown() {
  "$tool" options show "$work/$1/sv.dat" 2>/dev/null || true
}
# Waits up to 30 s until the options file of HOME reads as EXPECTED.
wait_for_options() {
  for _ in $(seq 300); do
    [ "$(shown "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  fail "the options file of $1 never reached the expected state"
}

run reference moves.txt || fail "the reference run failed"
expected=$(shown reference)
grep -qP '^\tScore=[1-9]' <<<"$expected" || fail "no move was played: $expected"

for signal in KILL TERM HUP INT; do
  home=stopped-$signal
  run_in_background "$home" moves-hold.txt
  wait_for_options "$home" "$expected"
  if [ "$signal" = KILL ]; then
    # The folder is in use: another run is refused and changes nothing.
    mkdir -p "$work/shots"
    if "$tool" run-script "$work/moves.txt" --out "$work/shots" --home "$work/$home" --data "$data" \
        2>"$work/refused"; then
      fail "a second run on a folder in use was not refused"
    fi
    grep -q "the game is running on the state folder" "$work/refused" || fail "refusal: $(cat "$work/refused")"
  fi
  kill -"$signal" "$pid"
  status=0
  { wait "$pid"; } 2>/dev/null || status=$?
  pid=
  if [ "$signal" = KILL ]; then
    [ "$status" = 137 ] || fail "SIGKILL: status $status"
  else
    [ "$status" = 1 ] || fail "SIG$signal: status $status"
    grep -q "stopped by a signal" "$work/err" || fail "SIG$signal: $(cat "$work/err")"
  fi
  [ "$(shown "$home")" = "$expected" ] || fail "SIG$signal: the options file differs from a clean exit's"
  cmp -s "$work/reference/ZarnikSquares_curr.dat" "$work/$home/ZarnikSquares_curr.dat" ||
    fail "SIG$signal: the game file differs from a clean exit's"
done

# The next start resumes the game the kill left: a run that only starts and ends keeps it.
printf 'wait 100\nkey Space\nwait 2500\n' >"$work/start.txt"
run stopped-KILL start.txt || fail "the run after the kill failed"
[ "$(shown stopped-KILL)" = "$expected" ] || fail "the next start did not resume the killed game"

# A game one pair from its end (the pair at the top of the middle column): the move ends it,
# Enter on the result screen enters the score, and the process is killed.
field=$(for i in $(seq 0 288); do if [ "$i" = 8 ] || [ "$i" = 25 ]; then printf '0 '; else printf -- '-1 '; fi; done)
shown reference | sed -e "s/^\tField=.*/\tField=[${field% }]/" >"$work/last-pair.txt"
mkdir -p "$work/top"
"$tool" options write "$work/last-pair.txt" "$work/top/sv.dat" >/dev/null
printf 'wait 100\nkey Space\nwait 2500\nclick 285 29\nwait 6000\nkey Enter\nwait 500\nhold 120000\n' >"$work/finish.txt"
run_in_background top finish.txt
for _ in $(seq 300); do
  "$tool" scores list "$work/top/sv.dat" 2>/dev/null | grep -q . && break
  sleep 0.1
done
kill -KILL "$pid"
{ wait "$pid"; } 2>/dev/null || true
pid=
"$tool" scores list "$work/top/sv.dat" >"$work/scores" || fail "no readable options file after the kill"
grep -q . "$work/scores" || fail "the top-ten entry did not survive the kill"
echo "ok"
