#!/usr/bin/env bash
# A wave effect and a MIDI track, each mixed through SDL's disk audio driver, give sound; an
# effect restarted while it plays never cuts its wave, and the device rests between sounds,
# closes after a rest and opens again, as loud, for the next sound or piece of music; a
# missing soundfont or a missing audio device leaves the program silent but running normally.
set -uo pipefail
probe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the probe and checks its exit status: 0 sound, 1 silence, 3 no audio device.
check() {
  local expected=$1
  shift
  timeout 60 env "$@" >"$work/out" 2>&1
  local status=$?
  cat "$work/out"
  if [ "$status" -ne "$expected" ]; then
    echo "FAIL: expected status $expected, got $status from: $*" >&2
    exit 1
  fi
}

disk=(SDL_AUDIODRIVER=disk)
check 0 "${disk[@]}" SDL_DISKAUDIOFILE="$work/effect.raw" "$probe" audio "$work" effect
check 0 "${disk[@]}" SDL_DISKAUDIOFILE="$work/music.raw" "$probe" audio "$work" music
check 0 "${disk[@]}" SDL_DISKAUDIOFILE="$work/restart.raw" "$probe" audio "$work" restart
check 0 "${disk[@]}" SDL_DISKAUDIOFILE="$work/reopen.raw" "$probe" audio "$work" reopen
check 0 "${disk[@]}" SDL_DISKAUDIOFILE="$work/reopenmusic.raw" "$probe" audio "$work" reopen-music
check 1 "${disk[@]}" SDL_DISKAUDIOFILE="$work/nofont.raw" RUBELLO_SOUNDFONT="$work/missing.sf2" \
  "$probe" audio "$work" music
check 3 SDL_AUDIODRIVER=no-such-driver SDL_DISKAUDIOFILE="$work/none.raw" "$probe" audio "$work" music
echo ok
