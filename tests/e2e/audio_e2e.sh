#!/usr/bin/env bash
# An effect and a MIDI track, mixed through SDL's disk audio driver, give non-silent samples.
set -euo pipefail
probe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/mixed.raw" timeout 60 "$probe" audio "$work"
