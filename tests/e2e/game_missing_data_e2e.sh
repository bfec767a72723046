#!/usr/bin/env bash
# Starts the game (run under xvfb-run) with a data tree that lacks one heart clip: it names the
# missing file in its message and, once the message is dismissed, exits with status 255.
set -euo pipefail
game=$1
data=$2
source "$(dirname "$0")/e2e_lib.sh"

data_without data clp/ball/2.clp
missing="$work/data/clp/ball/2.clp"

start_game home "$work/data"
line="Error: file $missing not found. Please reinstall game."
wait_until 20 "no message naming the missing file" grep -qxF -- "$line" "$work/err"

# The message waits for the player: Return dismisses it (repeated, as the box may still be
# opening).
for _ in $(seq 20); do
  kill -0 "$pid" 2>/dev/null || break
  xdotool key Return
  sleep 0.5
done
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 255 ] || fail "exited with status $status"
echo ok
