#!/usr/bin/env bash
# The start-up error's message box is open (a heart clip is missing) when the display goes away:
# the game still ends, without a crash and without a sanitizer report (leaks included), and
# writes no options file. Starts a virtual display of its own, so that it can end it.
set -euo pipefail
game=$1
data=$2
source "$(dirname "$0")/e2e_lib.sh"

data_without data clp/ball/2.clp
start_x
start_game home "$work/data"
expect_error '^Error: file'
wait_message_box
kill "$xserver"
wait "$xserver" 2>/dev/null || true
xserver=
wait_end 20 "the display went away"
[ "$status" -lt 128 ] || [ "$status" = 255 ] || fail "ended by signal $((status - 128))"
no_sanitizer_report
[ ! -e "$work/home/sv.dat" ] || fail "an options file was written by a failed start"
echo "ok: ended with status $status"
