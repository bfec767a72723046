#!/usr/bin/env bash
# Started with no display at all, the program says so in one line and exits with status 1.
set -uo pipefail
probe=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$probe" window >/dev/null 2>"$err"
status=$?
lines=$(wc -l <"$err")
if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q 'no display' "$err"; then
  echo "expected exit status 1 and one line about the display; got status $status and:" >&2
  cat "$err" >&2
  exit 1
fi
echo "ok: $(cat "$err")"
