# Shared by the end-to-end scripts that drive a program on a virtual display: a scratch
# folder, the program's process (and a window manager's, and a virtual display's of the
# script's own) ended on exit, failure reports with the program's output, starting the game,
# screenshots and pixel reads of them. Scripts set `pid` and `wm` when they start those
# processes and write the program's output to "$work/log" and "$work/err"; start_game and
# start_x do that themselves.
work=$(mktemp -d)
pid=
wm=
xserver=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xserver" ] && kill "$xserver" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- program output:" >&2
  cat "$work/log" "$work/err" >&2 2>/dev/null || true
  exit 1
}

# wait_until SECONDS WHAT COMMAND...: runs COMMAND every tenth of a second until it succeeds;
# fails with "WHAT" when it has not within SECONDS.
wait_until() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what (waited $seconds s)"
    sleep 0.1
  done
}

# Waits up to 10 s for a whole line in the program's standard output.
expect_line() {
  wait_until 10 "no line '$1'" grep -qxF -- "$1" "$work/log"
}

# Waits up to 20 s for a line of the program's error output that matches REGEX.
expect_error() {
  wait_until 20 "no error line matching '$1'" grep -qE -- "$1" "$work/err"
}

# Waits up to 20 s for the program's message box about a start-up error: the one window shown
# (the game's own is shown only once start-up is done), without a title.
wait_message_box() {
  wait_until 20 "no message box" xdotool search --onlyvisible --name '^$'
}

# The colour of one pixel of a picture as RRGGBB.
# The board's place on the main screen, read from the game's own header so the scripts follow it.
board_constant() {
  sed -n "s/^inline constexpr int $1 = \([0-9]*\);.*/\1/p" \
    "$(dirname "${BASH_SOURCE[0]}")/../../src/game/board_geometry.h"
}
cell_size=$(board_constant CellSize)
board_x=$(board_constant BoardOriginX)
board_y=$(board_constant BoardOriginY)
[ -n "$cell_size" ] && [ -n "$board_x" ] && [ -n "$board_y" ] || { echo "FAIL: no board geometry" >&2; exit 1; }
# cell_x COL, cell_y ROW [OFFSET]: a window pixel inside a cell, OFFSET from its top (its middle
# by default).
cell_x() { echo $((board_x + cell_size * $1 + ${2:-cell_size / 2})); }
cell_y() { echo $((board_y + cell_size * $1 + ${2:-cell_size / 2})); }

pixel() {
  convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}

# clip_pixel CLIP X Y [FRAME]: the colour of pixel (x, y) of frame FRAME (default 0) of the data
# tree's clip CLIP ("clp/0.clp"), exported once through "$tool".
clip_pixel() {
  local frames="$work/clips/$1"
  [ -d "$frames" ] || "$tool" clip export "$data/$1" "$frames" >/dev/null
  pixel "$frames/frame_0_${4:-0}.png" "$2" "$3"
}

# Starts a virtual display of the script's own (1024 x 768) and exports DISPLAY for it; its
# process is `xserver`.
start_x() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" >/dev/null 2>&1 &
  xserver=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
}

# start_game [HOME [DATA]]: the game ("$game") in the background on the display, without sound,
# on the data tree DATA (default "$data") and the state folder "$work/HOME" (default home); its
# output in "$work/log" and "$work/err", its process `pid`.
start_game() {
  local home=${1:-home} tree=${2:-$data}
  (cd "$work" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy RUBELLO_DATA="$tree" RUBELLO_HOME="$work/$home" \
    exec "$game" >"$work/log" 2>"$work/err") &
  pid=$!
}

# Waits up to 20 s for the window titled Rubello; sets `wid`.
find_window() {
  wid=$(timeout 90 xdotool search --sync --name '^Rubello$' | head -n1) || fail "no window titled Rubello"
}

# wait_end SECONDS WHAT: waits up to SECONDS for the program to end, else fails as "still
# running SECONDS s after WHAT"; sets `status` to its exit status.
wait_end() {
  for _ in $(seq $(($1 * 10))); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  ! kill -0 "$pid" 2>/dev/null || fail "still running $1 s after $2"
  status=0
  wait "$pid" || status=$?
  pid=
}

# A shot of the whole display in "$work/screen.png"; X, Y, WIDTH and HEIGHT are set to the
# window's place and size.
shoot() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  import -window root "$work/screen.png"
}

# data_without NAME FILE: a copy of the data tree (links to its files) in "$work/NAME" that lacks
# FILE (a path inside the tree).
data_without() {
  cp -rs "$(cd "$data" && pwd)" "$work/$1"
  rm "$work/$1/$2"
}

# Fails when the program's error output holds a sanitizer report.
no_sanitizer_report() {
  ! grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/err" || fail "sanitizer report"
}
