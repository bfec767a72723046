#!/usr/bin/env bash
# A wave effect and a MIDI track, each mixed through SDL's disk audio driver, give sound.
set -euo pipefail
probe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for what in effect music; do
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$what.raw" timeout 60 "$probe" audio "$work" "$what"
done
