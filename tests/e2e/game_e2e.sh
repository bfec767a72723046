#!/usr/bin/env bash
# The game on a virtual display (run under xvfb-run) with the build's data tree and a state
# folder of its own: it starts with the intro, a key hands over to the main screen, two moves
# are played by clicks, the close button and the thank-you screen end it with status 0 and an
# options file, and the next start shows the same board again. Then each dialog opens over the
# board and closes again: options, help, top ten, the restart question,
# and the quit question (automatic saving switched off in the options), whose yes ends the game.
set -euo pipefail
game=$1
data=$2
tool=$3
source "$(dirname "$0")/e2e_lib.sh"

background=$(clip_pixel clp/0.clp 780 380)
# The resting look of each heart colour and its highlighted look (where the game believes the
# pointer is; on a virtual display that need not be where the test put it).
declare -A resting
for n in 0 1 2 3; do
  rest=$(clip_pixel "clp/ball/$n.clp" 16 24 9)
  resting[$rest]=$rest
  resting[$(clip_pixel "clp/ball/$n.clp" 16 24 7)]=$rest
done

# Client pixel (x, y) of the last shot.
at() {
  pixel "$work/screen.png" $((X + $1)) $((Y + $2))
}

# The pixel reads of every cell for convert, made once for each place of the window.
board_format=
board_format_at=
board_pixels() {
  [ "$board_format_at" = "$X,$Y" ] && return 0
  local c r
  board_format=
  for r in $(seq 0 16); do
    for c in $(seq 0 16); do
      board_format="$board_format%[hex:p{$((X + board_x + cell_size * c + cell_size / 2)),$((Y + board_y + cell_size * r + 24))}] "
    done
  done
  board_format_at="$X,$Y"
}

# The resting colour of every cell of the board ("-" for anything but a heart).
board() {
  board_pixels
  local colour
  for colour in $(convert "$work/screen.png" -format "$board_format" info:); do
    printf '%s ' "${resting[${colour:0:6}]:--}"
  done
}

# Waits for the main screen with a full board of resting hearts, pressing a key meanwhile to
# end the intro.
wait_board() {
  for _ in $(seq 60); do
    shoot
    if [ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] && [ "$(at 780 380)" = "$background" ]; then
      cells=$(board)
      [[ "$cells" != *-* ]] && return 0
    else
      xdotool key --window "$wid" space
    fi
    sleep 0.5
  done
  fail "no main screen with a full board"
}

# Waits until two shots half a second apart show the same board (the move is over).
settle() {
  local last=
  for _ in $(seq 40); do
    xdotool mousemove $((X + 700)) $((Y + 580))
    sleep 0.5
    shoot
    cells=$(board)
    [ "$cells" = "$last" ] && return 0
    last=$cells
  done
  fail "the board never came to rest"
}

# Clicks the first pair of same-coloured neighbours of the board.
play_move() {
  local -a c=($cells)
  local i
  for i in $(seq 0 288); do
    local col=$((i % 17)) row=$((i / 17))
    [ "${c[$i]}" = - ] && continue
    if { [ $col -lt 16 ] && [ "${c[$i]}" = "${c[$((i + 1))]}" ]; } ||
       { [ $row -lt 16 ] && [ "${c[$i]}" = "${c[$((i + 17))]}" ]; }; then
      xdotool mousemove $((X + $(cell_x "$col"))) $((Y + $(cell_y "$row"))) click 1
      xdotool mousemove $((X + 700)) $((Y + 580))
      return 0
    fi
  done
  fail "no pair on the board"
}

wait_exit() {
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" = 0 ] || fail "exited with status $status"
}

start_game
find_window
# The window carries the data tree's icon for the desktop's task bar and switcher (set just after
# the window appears).
has_icon() { xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (64 x 64)'; }
wait_until 10 "no 64 x 64 _NET_WM_ICON on the window" has_icon
xdotool mousemove 0 0
wait_board
first=$cells
play_move
settle
[ "$cells" != "$first" ] || fail "the first move changed nothing"
play_move
settle
played=$cells

# Whether the last shot shows the thank-you screen (no main screen behind it).
thanks_shown() { shoot; [ "$(at 780 380)" != "$background" ]; }

# Close button: with automatic saving on, no question; then the thank-you screen, whose close
# button (345, 520) ends the program.
xdotool mousemove $((X + 770)) $((Y + 10)) click 1
wait_until 10 "no thank-you screen" thanks_shown
xdotool mousemove $((X + 380)) $((Y + 530)) click 1
wait_exit
[ -s "$work/home/sv.dat" ] || fail "no options file after the exit"

# The next start resumes the same board.
start_game
find_window
wait_for_resumed() {
  for _ in $(seq 60); do
    shoot
    if [ "$WIDTH" = 800 ] && [ "$(at 780 380)" = "$background" ]; then
      xdotool mousemove $((X + 700)) $((Y + 580))
      [ "$(board)" = "$played" ] && return 0
    else
      xdotool key --window "$wid" space
    fi
    sleep 0.5
  done
  fail "the game was not resumed"
}
wait_for_resumed

# Clicks (x, y) of the window and moves the pointer off the board again; what the click does
# is waited for by `covered` and `closed` (a button acts 500 ms after its release, and dialogs
# fly in).
press() {
  xdotool mousemove $((X + $1)) $((Y + $2)) click 1
  xdotool mousemove $((X + 700)) $((Y + 580))
}
key() {
  xdotool key --window "$wid" "$1"
}
# A dialog over the board, come to rest; the board as it was again.
board_covered() { settle; [ "$cells" != "$played" ]; }
board_back() { settle; [ "$cells" = "$played" ]; }
covered() { wait_until 20 "$1 did not open over the board" board_covered; }
closed() { wait_until 20 "$1 did not close" board_back; }

press 706 55; covered options; key Escape; closed options
press 747 12; covered help; key Return; closed help
press 705 203; covered "top ten"; key Return; closed "top ten"
press 639 129; covered "restart question"; press 382 296; closed "restart question"
# Options: automatic saving off (its box at (40, 465) of the dialog), then OK.
press 706 55; covered options
press 162 475
press 465 484; closed "options after OK"
press 771 12; covered "quit question"; press 382 296; closed "quit question"
press 771 12; covered "quit question"; press 242 296
wait_until 10 "no thank-you screen after quitting" thanks_shown
xdotool mousemove $((X + 380)) $((Y + 530)) click 1
wait_exit
echo ok
