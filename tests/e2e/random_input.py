#!/usr/bin/env python3
"""Random input against the real game on an X display.

Drives the game binary with real X events (xdotool) drawn from a seeded generator: clicks
anywhere and on the panel's buttons, right clicks, double clicks, drags (inside the window and
in the drag zone), every key the screens handle, typed text (the name field takes it when the
result screen is up), pastes, full-screen toggles, minimising, dialogs opened and closed.
The same seed always gives the same events; what the game does with them depends on timing.

The game may end itself (its quit button, the thank-you screen): each exit must have status 0,
no sanitizer report and an options file that rubello-tool reads back; the game is then started
again and the events go on. After the last event the window must answer a close request within
2 s (it comes twice: the first opens the thank-you screen), and the process then end with the
same checks.

Usage: random_input.py GAME TOOL DATA SEED EVENTS [--list]
  --list prints the events of the seed and exits (no display needed).
  $RANDOM_INPUT_SHOT: a PNG of the window is saved there after the last event.
  $RANDOM_INPUT_ANSWER_S: the time allowed for the answer to the close request (default 2 s).
Exit status 0 when every check held; 1 with the reason on stderr otherwise.
"""
import collections
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src")


def game_constants(header):
    """The integer constants of one of the game's headers, so the events follow its layout."""
    with open(os.path.join(SOURCE, header), encoding="utf-8") as f:
        return {m[1]: int(m[2]) for m in re.finditer(r"inline constexpr int (\w+) = (\d+);", f.read())}


WINDOW = game_constants("common/window_size.h")
WINDOW_W, WINDOW_H = WINDOW["WindowWidth"], WINDOW["WindowHeight"]
BOARD = game_constants("game/board_geometry.h")
BOARD_X, BOARD_Y = BOARD["BoardOriginX"], BOARD["BoardOriginY"]
BOARD_W, BOARD_H = BOARD["BoardColumns"] * BOARD["CellSize"], BOARD["BoardRows"] * BOARD["CellSize"]
# Main screen buttons: help, quit, minimise, options, new game, demo, replay, top ten, and the
# board's middle; the dialogs' buttons are met by the clicks anywhere.
HOT_SPOTS = [(747, 12), (771, 12), (720, 12), (706, 55), (639, 129), (748, 158), (642, 169), (705, 203)]
KEYS = ["Return", "Escape", "space", "Tab", "BackSpace", "Delete", "Insert", "Home", "End", "Left",
        "Right", "Up", "Down", "F1", "F3", "F5", "ctrl+v", "shift+Insert", "shift+KP_Insert",
        "shift+Tab", "ctrl+z", "ctrl+y", "ctrl+shift+z", "a", "z", "q", "1", "9", "alt+F4"]
TEXT_CHARS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-_!?'"
# How long the window may take to answer the last close request ($RANDOM_INPUT_ANSWER_S).
ANSWER_S = float(os.environ.get("RANDOM_INPUT_ANSWER_S", "2"))
SANITIZER = re.compile(r"ERROR: (Address|Leak|Thread|Memory)Sanitizer|runtime error:|SUMMARY: \w+Sanitizer")


def make_events(seed, count):
    rng = random.Random(seed)

    def point():
        kind = rng.random()
        if kind < 0.35:  # the board
            return rng.randrange(BOARD_X, BOARD_X + BOARD_W), rng.randrange(BOARD_Y, BOARD_Y + BOARD_H)
        if kind < 0.55:
            x, y = rng.choice(HOT_SPOTS)
            return x + rng.randrange(-4, 5), y + rng.randrange(-4, 5)
        return rng.randrange(WINDOW_W), rng.randrange(WINDOW_H)

    events = []
    for _ in range(count):
        r = rng.random()
        pause = rng.choice([0, 0, 10, 30, 80, 200])
        if r < 0.45:
            events.append(("click", *point(), pause))
        elif r < 0.50:
            events.append(("rclick", *point(), pause))
        elif r < 0.55:
            events.append(("dclick", *point(), pause))
        elif r < 0.62:
            x0, y0 = point()
            events.append(("drag", x0, y0, x0 + rng.randrange(-120, 121), y0 + rng.randrange(-120, 121), pause))
        elif r < 0.66:
            events.append(("move", *point(), pause))
        elif r < 0.86:
            key = rng.choice(KEYS)
            # Closing and minimising end the events' effect for a while: keep them rare.
            if key in ("alt+F4", "Return", "F3") and rng.random() < 0.7:
                key = "Escape"
            events.append(("key", key, pause))
        elif r < 0.97:
            text = "".join(rng.choice(TEXT_CHARS) for _ in range(rng.randrange(1, 12)))
            events.append(("type", text, pause))
        else:
            events.append(("fullscreen", pause))
    return events


class Failure(Exception):
    pass


class Game:
    def __init__(self, game, tool, data, work):
        self.game, self.tool, self.data, self.work = game, tool, data, work
        self.home = os.path.join(work, "home")
        os.makedirs(self.home, exist_ok=True)
        self.proc = None
        self.wid = None
        self.launches = 0
        self.exits = 0
        self.err_path = None

    def env(self):
        env = dict(os.environ)
        env.update(SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy", RUBELLO_DATA=self.data, RUBELLO_HOME=self.home)
        # Web addresses go to a stand-in that only notes them.
        env["PATH"] = os.path.join(self.work, "bin") + os.pathsep + env.get("PATH", "")
        return env

    def start(self):
        self.launches += 1
        self.err_path = os.path.join(self.work, f"err.{self.launches}")
        with open(self.err_path, "wb") as err, open(os.devnull, "wb") as out:
            self.proc = subprocess.Popen([self.game], cwd=self.work, env=self.env(), stdout=out, stderr=err)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                self.check_exit(self.proc.returncode, "at start-up")
                raise Failure(f"launch {self.launches} ended at start-up")
            out = xdo("search", "--pid", str(self.proc.pid), "--name", "^Rubello$", check=False)
            ids = out.split()
            if ids:
                self.wid = ids[-1]
                xdo("windowactivate", self.wid, check=False)
                return
            time.sleep(0.2)
        raise Failure(f"launch {self.launches}: no window titled Rubello within 60 s")

    def stderr_text(self):
        with open(self.err_path, "r", errors="replace") as f:
            return f.read()

    def check_exit(self, status, when):
        text = self.stderr_text()
        report = SANITIZER.search(text)
        if report:
            raise Failure(f"sanitizer report {when} (launch {self.launches}):\n{text[-6000:]}")
        if status != 0:
            raise Failure(f"the game ended with status {status} {when} (launch {self.launches}):\n{text[-3000:]}")
        options = os.path.join(self.home, "sv.dat")
        if os.path.exists(options):
            shown = subprocess.run([self.tool, "options", "show", options], capture_output=True, text=True)
            if shown.returncode != 0:
                raise Failure(f"the options file does not read back {when}: {shown.stderr.strip()}")

    def ensure_running(self):
        if self.proc.poll() is None:
            return
        self.exits += 1
        self.check_exit(self.proc.returncode, "after an exit the events caused")
        self.start()

    def restore(self):
        """Brings the window back: mapped, focused, on the screen."""
        xdo("windowactivate", self.wid, check=False)
        geometry = xdo("getwindowgeometry", "--shell", self.wid, check=False)
        values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
        try:
            x, y = int(values["X"]), int(values["Y"])
        except (KeyError, ValueError):
            return
        if x < 0 or y < 0 or x > 400 or y > 300:
            xdo("windowmove", self.wid, "50", "50", check=False)

    def window_exists(self):
        done = subprocess.run(["xwininfo", "-id", self.wid], capture_output=True, text=True, timeout=10)
        return done.returncode == 0 and "IsUnMapped" not in done.stdout

    def close_and_wait(self):
        """Asks the window to close (twice: the first opens the thank-you screen). Returns the
        seconds until the window was gone and until the process had ended (leak check included)."""
        self.restore()
        xdo("key", "--window", self.wid, "alt+F4", check=False)
        time.sleep(0.5)
        start = time.monotonic()
        xdo("key", "--window", self.wid, "alt+F4", check=False)
        while self.window_exists():
            if time.monotonic() - start > ANSWER_S:
                raise Failure(f"the window did not answer the close request within {ANSWER_S} s")
            time.sleep(0.05)
        gone = time.monotonic() - start
        try:
            status = self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure("the process did not end within 30 s of closing its window")
        ended = time.monotonic() - start
        self.check_exit(status, "at the final close")
        return gone, ended


def xdo(*args, check=True):
    try:
        done = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=20)
    except subprocess.TimeoutExpired:
        raise Failure(f"xdotool {' '.join(args[:4])}... did not return within 20 s")
    if check and done.returncode != 0:
        raise Failure(f"xdotool {' '.join(args)}: {done.stderr.strip()}")
    return done.stdout


def chain(wid, event):
    """The xdotool commands of one event, ready to be chained after others."""
    kind, pause = event[0], event[-1]
    w = str(wid)
    if kind in ("click", "rclick", "dclick", "move"):
        args = ["mousemove", "--window", w, str(event[1]), str(event[2])]
        if kind == "click":
            args += ["click", "1"]
        elif kind == "rclick":
            args += ["click", "3"]
        elif kind == "dclick":
            args += ["click", "--repeat", "2", "--delay", "60", "1"]
    elif kind == "drag":
        x0, y0, x1, y1 = event[1:5]
        args = ["mousemove", "--window", w, str(x0), str(y0), "mousedown", "1",
                "mousemove", "--window", w, str((x0 + x1) // 2), str((y0 + y1) // 2), "sleep", "0.03",
                "mousemove", "--window", w, str(x1), str(y1), "mouseup", "1"]
    elif kind == "key":
        args = ["key", "--window", w, event[1]]
    elif kind == "fullscreen":
        args = ["key", "--window", w, "F5"]
    else:  # type: takes the rest of the command line, so it ends a chain
        args = ["type", "--window", w, "--delay", "5", event[1]]
    if pause and kind != "type":
        args += ["sleep", str(pause / 1000)]
    return args


def play(game, events):
    """Sends a batch of events in one xdotool run; a typed text or a minimising key ends it."""
    args = []
    for event in events:
        args += chain(game.wid, event)
    xdo(*args, check=False)
    if events[-1][0] == "type" and events[-1][-1]:
        time.sleep(events[-1][-1] / 1000)
    if events[-1][0] == "key" and events[-1][1] in ("Return", "F3"):
        time.sleep(0.1)
        game.restore()


def batches(events, size=8):
    batch = []
    for event in events:
        batch.append(event)
        if len(batch) == size or event[0] == "type" or (event[0] == "key" and event[1] in ("Return", "F3", "alt+F4")):
            yield batch
            batch = []
    if batch:
        yield batch


def main():
    args = [a for a in sys.argv[1:] if a != "--list"]
    if len(args) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    game_bin, tool, data, seed, count = args[0], args[1], args[2], int(args[3]), int(args[4])
    events = make_events(seed, count)
    if "--list" in sys.argv:
        for e in events:
            print(*e)
        return 0

    work = tempfile.mkdtemp(prefix="rubello-random-")
    os.makedirs(os.path.join(work, "bin"))
    opener = os.path.join(work, "bin", "xdg-open")
    with open(opener, "w") as f:
        f.write('#!/bin/sh\necho "$1" >>"$(dirname "$0")/../opened"\n')
    os.chmod(opener, 0o755)
    # Something long to paste into the name field.
    clip = subprocess.Popen(["xclip", "-selection", "clipboard", "-loops", "0"], stdin=subprocess.PIPE,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) if shutil.which("xclip") else None
    if clip:
        clip.stdin.write(("Pasted name " * 200).encode())
        clip.stdin.close()
    wm = subprocess.Popen(["jwm"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) if shutil.which("jwm") else None
    time.sleep(0.5)

    g = Game(game_bin, tool, data, work)
    started = time.monotonic()
    status = 0
    try:
        g.start()
        time.sleep(1.0)
        sent = 0
        for batch in batches(events):
            g.ensure_running()
            play(g, batch)
            before, sent = sent, sent + len(batch)
            if sent // 24 != before // 24:
                g.restore()
            if sent // 1000 != before // 1000:
                print(f"{sent} events, {time.monotonic() - started:.0f} s, launches {g.launches}", flush=True)
        g.ensure_running()
        shot = os.environ.get("RANDOM_INPUT_SHOT")
        if shot:
            g.restore()
            subprocess.run(["import", "-window", g.wid, shot], check=False)
        gone, ended = g.close_and_wait()
        opened = os.path.join(work, "opened")
        addresses = sum(1 for _ in open(opened)) if os.path.exists(opened) else 0
        kinds = collections.Counter(e[0] for e in events)
        print("events: " + ", ".join(f"{kind} {n}" for kind, n in sorted(kinds.items())))
        print(f"seed {seed}: {count} events in {time.monotonic() - started:.0f} s; launches {g.launches}, "
              f"exits caused by the events {g.exits}, web addresses opened {addresses}; "
              f"window gone {gone:.2f} s after the close request, process ended after {ended:.2f} s; "
              "options file reads back")
    except Failure as failure:
        print(f"FAIL (seed {seed}): {failure}", file=sys.stderr)
        status = 1
    finally:
        if g.proc and g.proc.poll() is None:
            g.proc.kill()
            g.proc.wait()
        for helper in (wm, clip):
            if helper and helper.poll() is None:
                helper.kill()
                helper.wait()
        if status == 0:
            shutil.rmtree(work, ignore_errors=True)
        else:
            print(f"the run's folder is kept: {work}", file=sys.stderr)
    return status


if __name__ == "__main__":
    sys.exit(main())
