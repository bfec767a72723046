#!/usr/bin/env bash
# The player's game when saving goes wrong, on the real game: a kill while a clicked group still
# bursts loses no move (the next start plays it from the move's journal); a damaged options file
# keeps the game in progress (rebuilt from the game file); on a state folder the player cannot
# write the game says so on the screen and on standard error, plays on, keeps one copy, and
# saves again once the folder can be written.
set -euo pipefail
game=$1
data=$2
tool=$3
source "$(dirname "$0")/e2e_lib.sh"
chmod 755 "$work"  # another user's copy reaches into it

options() { "$tool" options show "$work/$1/sv.dat" 2>/dev/null || true; }
field() { options "$1" | sed -n 's/^\tField=\[\(.*\)\]$/\1/p'; }
score() { options "$1" | sed -n 's/^\tScore=//p'; }
verify() { "$tool" replay verify "$work/$1/ZarnikSquares_curr.dat" 2>/dev/null || true; }
recorded() { verify "$1" | python3 -c 'import json,sys
try: print(json.load(sys.stdin)["moves"])
except Exception: print(-1)'; }
replayed_score() { verify "$1" | python3 -c 'import json,sys; print(json.load(sys.stdin)["score"])'; }

# The board a game file leads to, as a field.
board_of() {
  "$tool" replay verify "$1" | python3 -c 'import json,sys; print(" ".join(str(v) for v in json.load(sys.stdin)["board"]))'
}
# FILE X Y OUT: OUT is the game file FILE with one more click at (X, Y).
with_click() {
  python3 - "$@" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
open(sys.argv[4], "wb").write(data + struct.pack("<ii", int(sys.argv[2]), int(sys.argv[3])))
PY
}

# "COL ROW" of a cell of the largest group of a saved field.
largest_group() {
  python3 - "$1" <<'PY'
import sys
cells = [int(v) for v in sys.argv[1].split()]
seen, best = set(), (0, 0)
for start in range(289):
    if start in seen or cells[start] < 0:
        continue
    group, todo = 0, [start]
    seen.add(start)
    while todo:
        i = todo.pop()
        group += 1
        c, r = i % 17, i // 17
        for n, ok in ((i - 1, c > 0), (i + 1, c < 16), (i - 17, r > 0), (i + 17, r < 16)):
            if ok and n not in seen and cells[n] == cells[i]:
                seen.add(n)
                todo.append(n)
    best = max(best, (group, start))
print(best[1] % 17, best[1] // 17)
PY
}

# Waits up to 60 s until COMMAND's output is VALUE.
wait_for() {
  local value=$1; shift
  for _ in $(seq 600); do [ "$("$@")" = "$value" ] && return 0; sleep 0.1; done
  fail "'$*' never gave $value (last: $("$@"))"
}

# Ends the intro with Space until the main screen shows. The window opens at the main screen's
# size and place before the intro shapes it smaller, so Space goes only to the intro once it is
# seen, and the main screen counts only after it.
reach_main() {
  find_window
  for _ in $(seq 300); do
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH" != 800 ] && break
    sleep 0.2
  done
  [ "$WIDTH" != 800 ] || fail "no intro"
  for _ in $(seq 300); do
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH" = 800 ] && [ "$X" = 112 ] && [ "$Y" = 84 ] && return 0
    xdotool key --window "$wid" space 2>/dev/null || true
    sleep 0.2
  done
  fail "no main screen"
}

# Clicks a cell of the largest group of FIELD; sets `cx` and `cy` to the click's place.
click_largest_group() {
  local col row
  read -r col row < <(largest_group "$1")
  cx=$(cell_x "$col")
  cy=$(cell_y "$row")
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool mousemove $((X + cx)) $((Y + cy)) click 1
  xdotool mousemove $((X + 700)) $((Y + 300))
}

start_x

# A kill while the move still plays: the next start makes the move.
start_game play
reach_main
wait_for 0 recorded play
for _ in $(seq 600); do [ -n "$(field play)" ] && break; sleep 0.1; done
click_largest_group "$(field play)"
for _ in $(seq 6000); do [ -s "$work/play/ZarnikSquares_move.dat" ] && break; sleep 0.01; done
[ -s "$work/play/ZarnikSquares_move.dat" ] || fail "no journal of the click"
kill -KILL "$pid"
{ wait "$pid"; } 2>/dev/null || true
pid=
start_game play
reach_main
wait_for 1 recorded play
wait_for "$(replayed_score play)" score play
for _ in $(seq 100); do [ -s "$work/play/ZarnikSquares_move.dat" ] || break; sleep 0.1; done
[ ! -s "$work/play/ZarnikSquares_move.dat" ] || fail "the journal outlived its move"
kill -TERM "$pid"
wait_end 30 SIGTERM

# A damaged options file: the game goes on from its game file.
printf 'damaged' | dd of="$work/play/sv.dat" bs=1 seek=20 conv=notrunc 2>/dev/null
start_game play
reach_main
for _ in $(seq 600); do [ -e "$work/play/sv.dat.damaged" ] && break; sleep 0.1; done
[ -e "$work/play/sv.dat.damaged" ] || fail "the damaged options file was not kept aside"
wait_for "$(replayed_score play)" score play
[ "$(recorded play)" = 1 ] || fail "the game file changed"
kill -TERM "$pid"
wait_end 30 SIGTERM

# A folder the player cannot write: the game runs as another user on a copy owned by root.
mkdir "$work/locked"
cp "$work/play/sv.dat" "$work/play/ZarnikSquares_curr.dat" "$work/locked/"
chmod 755 "$work/locked"
as_player() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/nonexistent SDL_VIDEODRIVER=x11 \
    SDL_AUDIODRIVER=dummy RUBELLO_DATA="$data" RUBELLO_HOME="$work/locked" "$@"
}
(cd / && as_player "$game" >"$work/log" 2>"$work/err") &
pid=$!
line="Cannot save your game in $work/locked: Permission denied"
red_pixels() {
  shoot
  convert "$work/screen.png" -crop "780x18+$((X + 10))+$((Y + 578))" -fx '(r>0.5 && g<0.3 && b<0.3) ? 1 : 0' \
    -format '%[fx:round(mean*w*h)]' info:
}
reach_main
click_largest_group "$(board_of "$work/locked/ZarnikSquares_curr.dat")"
with_click "$work/locked/ZarnikSquares_curr.dat" "$cx" "$cy" "$work/after-one.dat"
for _ in $(seq 600); do grep -qF "$line" "$work/err" && break; sleep 0.1; done
grep -qF "$line" "$work/err" || fail "no word about the failed save"
for _ in $(seq 100); do [ "$(red_pixels)" -gt 0 ] && break; sleep 0.1; done
[ "$(red_pixels)" -gt 0 ] || fail "the screen does not say that the save failed"
# One copy: a second start brings the first one forward.
status=0
as_player timeout 60 "$game" >/dev/null 2>"$work/second-err" || status=$?
[ "$status" = 0 ] || fail "a second start ended with status $status: $(cat "$work/second-err")"
[ "$(xdotool search --onlyvisible --name '^Rubello$' | wc -l)" = 1 ] || fail "two windows on one folder"
# The game plays on; once the folder can be written, the next move saves and the line goes.
chmod 777 "$work/locked"
moves=$(recorded locked)
click_largest_group "$(board_of "$work/after-one.dat")"
wait_for $((moves + 2)) recorded locked
for _ in $(seq 100); do [ "$(red_pixels)" = 0 ] && break; sleep 0.1; done
[ "$(red_pixels)" = 0 ] || fail "the warning stayed after a save worked"
[ "$(grep -cF "$line" "$work/err")" = 1 ] || fail "more than one line for one kind of failure"
kill -TERM "$pid"
wait_end 30 SIGTERM
echo "ok"
