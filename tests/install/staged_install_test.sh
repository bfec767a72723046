#!/usr/bin/env bash
# Installs the build tree below a scratch prefix and checks what a desktop needs from it: the
# files in their standard places, valid desktop entry and AppStream metadata, the command
# lines, and the installed tool and game running on the installed data with the player's
# files in the user's data folder.
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  cat "$work"/out "$work"/err >&2 2>/dev/null || true
  exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share

for file in games/rubello games/rubello-tool share/rubello/clp/0.clp share/rubello/wav share/rubello/music \
            share/rubello/pages/games.html share/rubello/pages/keys.html share/rubello/rubello.png \
            share/icons/hicolor/scalable/apps/rubello.svg \
            share/applications/org.example.rubello.desktop share/metainfo/org.example.rubello.metainfo.xml \
            share/man/man6/rubello.6.gz share/man/man6/rubello-tool.6.gz \
            share/doc/rubello/copyright share/doc/rubello/changelog.gz; do
  [ -e "$prefix/$file" ] || fail "not installed: $file"
done
[ ! -e "$share/rubello/.assetgen-stamp" ] || fail "the build's stamp file was installed"
for size in 16 24 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/rubello.png
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "icon $icon is not ${size}x${size}"
done
grep -q '<svg' "$share/icons/hicolor/scalable/apps/rubello.svg" || fail "the scalable icon is no SVG"
desktop-file-validate "$share/applications/org.example.rubello.desktop" || fail "desktop entry invalid"
appstreamcli validate --no-net "$share/metainfo/org.example.rubello.metainfo.xml" >"$work/out" ||
  fail "AppStream metadata invalid"

# The manual pages format without a warning.
for page in rubello rubello-tool; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$share/man/man6/$page.6.gz" >/dev/null 2>"$work/err" &&
    [ ! -s "$work/err" ] || fail "manual page $page.6 does not format cleanly"
done

# Help and version need no display; an unknown option is one line and status 2.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
"${nodisplay[@]}" "$prefix/games/rubello" --help >"$work/out" 2>"$work/err" || fail "rubello --help failed"
grep -q '^usage: rubello' "$work/out" || fail "no usage from rubello --help"
[ "$("${nodisplay[@]}" "$prefix/games/rubello" --version)" = "rubello $version" ] || fail "wrong rubello --version"
status=0
"${nodisplay[@]}" "$prefix/games/rubello" --frobnicate >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 2 ] && [ "$(wc -l <"$work/err")" = 1 ] && [ ! -s "$work/out" ] &&
  grep -q -- "--frobnicate" "$work/err" || fail "unknown option: status $status"
"$prefix/games/rubello-tool" --help >"$work/out" || fail "rubello-tool --help failed"
for command in options config scores clip run-script replay; do
  grep -q "rubello-tool $command " "$work/out" || fail "rubello-tool --help lacks $command"
done

# Both programs find their data beside games/ and keep the player's files under XDG_DATA_HOME;
# they run from an empty folder so that the working-directory fallback cannot stand in.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
player=(env -u RUBELLO_DATA -u RUBELLO_HOME HOME="$work/home" XDG_DATA_HOME="$work/xdg")
printf 'wait 1000\nshot start\n' >"$work/script.txt"
"${player[@]}" "$prefix/games/rubello-tool" run-script "$work/script.txt" --out "$work/shots" \
  >"$work/out" 2>"$work/err" || fail "the installed tool's scripted run failed"
[ "$(identify -format '%wx%h' "$work/shots/start.png")" = 800x600 ] || fail "no 800x600 screenshot"
[ -s "$work/xdg/rubello/sv.dat" ] || fail "the scripted run kept no options file in XDG_DATA_HOME"

# The game itself, with no window to show: it runs until asked to close (the first request
# opens the closing screen, the second ends it) and then saves its options.
rm -rf "$work/xdg"
"${player[@]}" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$prefix/games/rubello" >"$work/out" 2>"$work/err" &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the installed game ended by itself"
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  kill -TERM "$pid" 2>/dev/null || true
  sleep 0.2
done
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "the installed game exited with status $status"
[ -s "$work/xdg/rubello/sv.dat" ] || fail "the game kept no options file in XDG_DATA_HOME"
[ ! -e "$work/elsewhere/sv.dat" ] && [ ! -e "$share/rubello/sv.dat" ] || fail "options file in the wrong place"
echo ok
