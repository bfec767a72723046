#!/usr/bin/env bash
# The display goes away while the window is being set up (right as it appears, while the game
# still moves and sizes it): the game ends anyway, soon, without a crash or a sanitizer report,
# instead of waiting forever for a server that is gone. A few rounds, each with a virtual display
# of its own, so that the loss meets the set-up at different moments.
set -euo pipefail
game=$1
data=$2
source "$(dirname "$0")/e2e_lib.sh"

for round in 1 2 3; do
  start_x
  start_game "home$round"
  find_window
  kill "$xserver"
  wait "$xserver" 2>/dev/null || true
  xserver=
  wait_end 20 "the display went away during the set-up (round $round)"
  [ "$status" -lt 128 ] || fail "ended by signal $((status - 128)) (round $round)"
  no_sanitizer_report
done
echo "ok: the game ended each time"
