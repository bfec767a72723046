# Shared by the end-to-end scripts that drive a program on a virtual display: a scratch
# folder, the program's process (and a window manager's) ended on exit, failure reports with
# the program's output, and pixel reads of screenshots. Scripts set `pid` and `wm` when they
# start those processes and write the program's output to "$work/log" and "$work/err".
work=$(mktemp -d)
pid=
wm=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- program output:" >&2
  cat "$work/log" "$work/err" >&2 2>/dev/null || true
  exit 1
}

# Waits up to 10 s for a whole line in the program's standard output.
expect_line() {
  for _ in $(seq 100); do
    grep -qxF -- "$1" "$work/log" && return 0
    sleep 0.1
  done
  fail "no line '$1'"
}

# The colour of one pixel of a picture as RRGGBB.
pixel() {
  convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}
