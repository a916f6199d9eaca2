#!/usr/bin/env python3
"""Measures the built game in a real window under its own Xvfb.

    python3 tools/benchmark.py [path/to/marrowgloam] [--runs 5] [--keys 40] [--starts 15]

Each run starts the game, goes through the intro, the prompt, a text screen ("EXAMINE
TICKET"), the help screen and the end-of-program prompt ("QUIT"), and ends it with a key.
It prints, as medians over the runs:

- CPU of the game process in each of those waits: utime + stime from /proc/PID/stat over a
  fixed window after a warm-up, as % of one core;
- key to screen at the prompt: from an XTEST key press to the DAMAGE event of the frame that
  shows its echo on the prompt row (the countdown's own damage on row 2 is told apart by its
  rectangle, and every echo is checked by reading the row back);
- start-up: from exec to the first damage after which the window shows the intro box, over
  the runs and some start-ups alone (closed with WM_DELETE_WINDOW once the intro shows);
- peak resident memory (VmHWM) just before the last key.

Exit code: 0 when every figure meets its target, 1 when one misses, 2 when the benchmark
could not finish. Needs Xvfb and python3-xlib (for XTEST and DAMAGE); started by another
Python that lacks the latter, it runs itself again with /usr/bin/python3.
"""

import argparse
import gzip
import math
import os
import random
import re
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

try:
    from Xlib import X, XK, display as xdisplay, error as xerror
    from Xlib.ext import damage, xtest
    from Xlib.protocol import event as xevent
except ImportError:
    # A Python of its own (pyenv, venv) on PATH does not see Debian's python3-xlib.
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath(
        "/usr/bin/python3"
    ):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    print("benchmark: python3-xlib is missing (apt-get install python3-xlib)", file=sys.stderr)
    sys.exit(2)

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_GAME = os.path.join(REPO, "build", "app", "marrowgloam")
FONT = "/usr/share/consolefonts/default8x16.psf.gz"

COLS, ROWS, CELL_W, CELL_H = 80, 30, 8, 16
WIDTH, HEIGHT = COLS * CELL_W, ROWS * CELL_H
COUNTDOWN_ROW = 2
PROMPT_ROW = 25  # location 1's prompt; no command of this benchmark leaves location 1
STATUS_ROW = 30
COUNTDOWN_RE = re.compile(r"^ {31} +\d+:[ \d]\d\.\d{3}")

TARGETS = {  # % of one core, ms, MB
    "wait": 0.5,
    "prompt": 1.5,
    # The prompt draws the echo, then takes a key, then presents: an echo shows one pass after
    # the pass that takes its key, 33-67 ms after the press at 30 passes a second; 3 ms more.
    "key_p99_ms": 70.0,
    "startup_ms": 100.0,
    "rss_mb": 16.0,
}


class BenchError(Exception):
    pass


# --- time limits for anything that talks to X or waits on a process ---------------------------


class time_limit:
    """Raises BenchError when the block takes longer than `seconds` (SIGALRM)."""

    def __init__(self, seconds, what):
        self.seconds, self.what = seconds, what

    def _expired(self, signum, frame):
        raise BenchError("timed out after %.0f s: %s" % (self.seconds, self.what))

    def __enter__(self):
        self.old = signal.signal(signal.SIGALRM, self._expired)
        signal.setitimer(signal.ITIMER_REAL, self.seconds)

    def __exit__(self, *exc):
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, self.old)
        return False


# --- reading the screen back ---------------------------------------------------------------------


def load_glyphs():
    """Glyph bitmap (16 row bytes) -> character, from the same PSF1 font the game draws with."""
    with gzip.open(FONT, "rb") as f:
        data = f.read()
    if data[:2] != b"\x36\x04" or data[3] != 16:
        raise BenchError("%s is not an 8x16 PSF1 font" % FONT)
    glyphs = {}
    for code in range(255, -1, -1):  # lower codes win, so blank is the space
        glyphs[data[4 + code * 16 : 4 + code * 16 + 16]] = bytes([code]).decode("cp437")
    for code in range(0x7E, 0x1F, -1):  # and printable ASCII over any look-alike
        glyphs[data[4 + code * 16 : 4 + code * 16 + 16]] = chr(code)
    return glyphs


LIT = bytes.maketrans(bytes(range(256)), b"0" * 0x41 + b"1" * (256 - 0x41))


def decode_rows(image, width_px, first_row, row_count, glyphs):
    """Text of `row_count` character rows from a ZPixmap image (32 bits a pixel, BGRX)."""
    green = image[1::4].translate(LIT)  # a lit pixel is 00AA00
    lines = []
    for r in range(row_count):
        cells = [bytearray(CELL_H) for _ in range(COLS)]
        for y in range(CELL_H):
            base = (r * CELL_H + y) * width_px
            for c in range(COLS):
                cells[c][y] = int(green[base + c * 8 : base + c * 8 + 8], 2)
        lines.append("".join(glyphs.get(bytes(cell), "\ufffd") for cell in cells))
    return lines


# --- the X side ------------------------------------------------------------------------------------


def free_display_number():
    for n in range(90, 200):
        if not os.path.exists("/tmp/.X%d-lock" % n) and not os.path.exists("/tmp/.X11-unix/X%d" % n):
            return n
    raise BenchError("no free X display number in 90-199")


def start_xvfb(log):
    for _ in range(5):
        n = free_display_number()
        proc = subprocess.Popen(
            ["Xvfb", ":%d" % n, "-screen", "0", "800x600x24", "-r", "-nolisten", "tcp"],
            stdout=log, stderr=log, stdin=subprocess.DEVNULL,
            start_new_session=True,  # Ctrl+C reaches the benchmark alone, which cleans up
        )
        end = time.monotonic() + 10
        while time.monotonic() < end and proc.poll() is None:
            if os.path.exists("/tmp/.X11-unix/X%d" % n):
                try:
                    with time_limit(5, "connecting to Xvfb :%d" % n):
                        return proc, n, xdisplay.Display(":%d" % n)
                except (xerror.DisplayError, ConnectionError, BenchError):
                    pass
            time.sleep(0.05)
        stop_process(proc)  # lost the number to someone else, or too slow: try the next one
    raise BenchError("Xvfb did not start")


def stop_process(proc, grace=2.0):
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait(grace)


class Screen:
    """One connection to the Xvfb: watches the game window's damage and sends keys."""

    def __init__(self, disp, glyphs):
        self.d = disp
        self.glyphs = glyphs
        self.root = disp.screen().root
        with time_limit(5, "DAMAGE and XTEST versions"):
            if not disp.has_extension("DAMAGE") or not disp.has_extension("XTEST"):
                raise BenchError("the X server lacks DAMAGE or XTEST")
            disp.damage_query_version()  # the server refuses DAMAGE requests before this
            xtest.get_version(disp, 2, 2)
            self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
            disp.sync()
        self.window = None
        self.damage_ids = {}
        self.keycodes = {}

    def keycode(self, name):
        if name not in self.keycodes:
            code = self.d.keysym_to_keycode(XK.string_to_keysym(name))
            if not code:
                raise BenchError("no keycode for %s" % name)
            self.keycodes[name] = code
        return self.keycodes[name]

    def _pending(self, now=None):
        with time_limit(5, "reading X events"):
            got = []
            while self.d.pending_events():
                got.append(self.d.next_event())
        now = time.monotonic() if now is None else now
        return [(now, ev) for ev in got]

    def events(self, timeout):
        """Yields (receive time, event) until `timeout` seconds have passed."""
        end = time.monotonic() + timeout
        while True:
            yield from self._pending()
            left = end - time.monotonic()
            if left <= 0:
                return
            select.select([self.d], [], [], left)
            yield from self._pending(time.monotonic())

    def drain(self):
        """Drops every event the server has sent so far (the round trip makes sure of it)."""
        with time_limit(5, "syncing with the X server"):
            self.d.sync()
        for _ in self.events(0):
            pass

    def watch_new_window(self, ev):
        # The game's window is a top-level 640x480 window; track damage from its creation on.
        if ev.type == X.CreateNotify and ev.width == WIDTH and ev.height == HEIGHT:
            with time_limit(5, "creating a damage object"):
                self.damage_ids[ev.window.id] = ev.window.damage_create(
                    damage.DamageReportRawRectangles)
                self.d.flush()

    @staticmethod
    def is_damage(ev):
        return type(ev).__name__ == "DamageNotify"

    def read_rows(self, window, first_row, row_count):
        with time_limit(5, "reading the window's pixels"):
            img = window.get_image(0, (first_row - 1) * CELL_H, WIDTH, row_count * CELL_H,
                                   X.ZPixmap, 0xFFFFFFFF)
        if len(img.data) != WIDTH * row_count * CELL_H * 4:
            raise BenchError("unexpected image format (depth %d)" % img.depth)
        return decode_rows(img.data, WIDTH, first_row, row_count, self.glyphs)

    def screen_text(self):
        return self.read_rows(self.window, 1, ROWS)

    def press(self, name):
        with time_limit(5, "sending a key press"):
            xtest.fake_input(self.d, X.KeyPress, self.keycode(name))
            self.d.flush()

    def release(self, name):
        with time_limit(5, "sending a key release"):
            xtest.fake_input(self.d, X.KeyRelease, self.keycode(name))
            self.d.flush()

    def tap(self, name, hold=0.04, after=0.06):
        self.press(name)
        time.sleep(hold)
        self.release(name)
        time.sleep(after)

    def type_text(self, text):
        for ch in text:
            self.tap({" ": "space", "\n": "Return"}.get(ch, ch))

    def wait_for_screen(self, what, test, timeout=5.0):
        """Polls the window's text until `test(lines)` holds."""
        end = time.monotonic() + timeout
        while True:
            lines = self.screen_text()
            if test(lines):
                return lines
            if time.monotonic() > end:
                raise BenchError("%s did not appear; the screen showed:\n%s" % (what, "\n".join(
                    l.rstrip() for l in lines)))
            time.sleep(0.05)

    def close_window(self):
        """What a window manager's close button sends (ICCCM WM_DELETE_WINDOW)."""
        if self.window is None:
            return
        with time_limit(5, "closing the window"):
            protocols = self.d.intern_atom("WM_PROTOCOLS")
            delete = self.d.intern_atom("WM_DELETE_WINDOW")
            msg = xevent.ClientMessage(window=self.window, client_type=protocols,
                                       data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            self.window.send_event(msg, event_mask=X.NoEventMask)
            self.d.flush()


# --- the game process --------------------------------------------------------------------------


CLK_TCK = os.sysconf("SC_CLK_TCK")


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime: fields 14 and 15 of the whole line


def peak_rss_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise BenchError("no VmHWM for pid %d" % pid)


def context_switches(pid):
    """tid -> voluntary + involuntary context switches of that thread so far."""
    counts = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, tid)) as f:
                counts[int(tid)] = sum(int(line.split()[1]) for line in f if line.startswith(
                    ("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")))
        except FileNotFoundError:
            continue  # a thread that ended meanwhile
    return counts


def cpu_percent(proc, warmup, seconds):
    """CPU of the whole process in % of one core, and wake-ups per second of its main thread
    and of its other threads together (context switches, mostly sleeps ending)."""
    time.sleep(warmup)
    if proc.poll() is not None:
        raise BenchError("the game ended (exit code %s) during a wait" % proc.returncode)
    t0, c0, s0 = time.monotonic(), cpu_ticks(proc.pid), context_switches(proc.pid)
    time.sleep(seconds)
    t1, c1, s1 = time.monotonic(), cpu_ticks(proc.pid), context_switches(proc.pid)
    elapsed = t1 - t0
    main_wakes = other_wakes = 0
    for tid, switches in s1.items():
        delta = switches - s0.get(tid, 0)
        if tid == proc.pid:
            main_wakes += delta
        else:
            other_wakes += delta
    return (100.0 * (c1 - c0) / CLK_TCK / elapsed, main_wakes / elapsed, other_wakes / elapsed)


def is_prompt(lines):
    return COUNTDOWN_RE.match(lines[COUNTDOWN_ROW - 1]) is not None and lines[
        PROMPT_ROW - 1].startswith("> ")


# --- one run -------------------------------------------------------------------------------------


def start_game(scr, game, env, log):
    """Starts the game; returns (process, milliseconds from exec to: the window's creation, its
    first frame of any content, its first frame showing the intro box)."""
    time.sleep(0.5)  # the previous game's window is gone and the server idle
    scr.drain()
    scr.window = None
    t0 = time.monotonic()
    proc = subprocess.Popen([game], env=env, stdout=log, stderr=log, stdin=subprocess.DEVNULL,
                            start_new_session=True)
    created = first = None
    for t, ev in scr.events(10.0):
        scr.watch_new_window(ev)
        if ev.type == X.CreateNotify and created is None:
            created = (t - t0) * 1000.0
        if scr.is_damage(ev) and ev.drawable.id in scr.damage_ids:
            if first is None:
                first = (t - t0) * 1000.0
            window = scr.d.create_resource_object("window", ev.drawable.id)
            # The intro box's top rule is 70 underscores on row 3.
            if scr.read_rows(window, 3, 1)[0].startswith("_" * 70):
                scr.window = window
                return proc, (created, first, (t - t0) * 1000.0)
        if proc.poll() is not None:
            raise BenchError("the game ended at start-up with exit code %d" % proc.returncode)
    raise BenchError("no frame with the intro box within 10 s of exec")


def extra_startups(scr, game, env, count, log):
    """Start-ups alone: each game is closed as a window manager would once the intro shows."""
    times = []
    for _ in range(count):
        proc, startup = start_game(scr, game, env, log)
        try:
            scr.close_window()
            proc.wait(5)
        except subprocess.TimeoutExpired:
            raise BenchError("the game did not end within 5 s of closing its window")
        finally:
            stop_process(proc)
        times.append(startup)
    return times


def measure_keys(scr, count, proc):
    """Key to screen at location 1's prompt; letters and Backspaces alternately."""
    prompt_top, prompt_bottom = (PROMPT_ROW - 1) * CELL_H, PROMPT_ROW * CELL_H
    countdown_top = (COUNTDOWN_ROW - 1) * CELL_H
    wid = scr.window.id
    latencies, frames_between = [], []
    letters = "etaoinshrdlu"
    for i in range(count):
        # Past the release's pass, at a random phase of the 30 Hz passes.
        time.sleep(random.uniform(0.12, 0.22))
        scr.drain()
        if i % 2 == 0:
            key, expected = letters[(i // 2) % len(letters)], "> " + letters[(i // 2) % len(
                letters)].upper()
        else:
            key, expected = "BackSpace", "> "
        t0 = time.monotonic()
        scr.press(key)
        shown, countdown_times = None, []
        for t, ev in scr.events(1.0):
            if scr.is_damage(ev) and ev.drawable.id == wid:
                a = ev.area
                if a.y < prompt_bottom and a.y + a.height > prompt_top:
                    shown = t
                    # Passes presented without the echo; the echo's own frame updates the
                    # countdown too, within the same millisecond or so (server time, ms).
                    countdown_frames = sum(1 for ts in countdown_times if ev.timestamp - ts > 5)
                    break
                if a.y <= countdown_top < a.y + a.height:
                    countdown_times.append(ev.timestamp)
        scr.release(key)
        if shown is None:
            raise BenchError("key %d (%s): no damage on the prompt row within 1 s" % (i, key))
        row = scr.read_rows(scr.window, PROMPT_ROW, 1)[0]
        if row.rstrip() != expected.rstrip():
            raise BenchError("key %d (%s): the prompt row shows %r, not %r" % (
                i, key, row.rstrip(), expected))
        latencies.append((shown - t0) * 1000.0)
        frames_between.append(countdown_frames)
        if proc.poll() is not None:
            raise BenchError("the game ended during the key test")
    return latencies, frames_between


def one_run(scr, game, env, args, log):
    result = {}
    proc = None

    def measure_wait(name):
        measured = cpu_percent(proc, args.warmup, args.seconds)
        result[name], result[name + "_wakes"] = measured[0], measured[1:]

    try:
        proc, (result["window_ms"], result["first_frame_ms"], result["startup_ms"]) = start_game(
            scr, game, env, log)

        measure_wait("intro")
        scr.tap("space")
        scr.tap("space")
        scr.wait_for_screen("the first prompt", is_prompt)

        measure_wait("prompt")
        result["keys"], result["frames_between"] = measure_keys(scr, args.keys, proc)

        scr.type_text("examine ticket\n")
        scr.wait_for_screen("the ticket's text screen", lambda l: not COUNTDOWN_RE.match(
            l[COUNTDOWN_ROW - 1]) and not l[PROMPT_ROW - 1].startswith("> ") and "".join(l).strip())
        measure_wait("text")
        scr.tap("space")
        scr.wait_for_screen("the prompt after the text screen", is_prompt)
        time.sleep(0.2)  # the prompt empties the key queues as it starts

        scr.type_text("help\n")
        scr.wait_for_screen("the help screen", lambda l: any("VIEW THIS SCREEN" in x for x in l))
        measure_wait("help")  # its first wait, for any key press
        scr.tap("space")  # the first key ends the help screen's any-key wait
        time.sleep(0.3)
        scr.tap("space")  # the second, a typed key, leaves it
        scr.wait_for_screen("the prompt after the help screen", is_prompt)
        time.sleep(0.2)

        scr.type_text("quit\n")
        scr.wait_for_screen("the end-of-program prompt",
                            lambda l: l[STATUS_ROW - 1].startswith("Press any key to continue"))
        measure_wait("end")
        result["rss_kb"] = peak_rss_kb(proc.pid)

        scr.tap("space")
        try:
            code = proc.wait(5)
        except subprocess.TimeoutExpired:
            raise BenchError("the game did not end within 5 s of the last key")
        if code != 0:
            raise BenchError("the game ended with exit code %d after the last key" % code)
        return result
    finally:
        if proc is not None and proc.poll() is None:
            try:
                scr.close_window()
                proc.wait(3)
            except Exception:  # the X server may be gone too; the process is stopped below
                pass
            stop_process(proc)


# --- report ----------------------------------------------------------------------------------------


def percentile(values, p):
    """Nearest rank."""
    s = sorted(values)
    return s[max(0, math.ceil(p / 100.0 * len(s)) - 1)]


def report(runs, starts, args):
    keys = [k for r in runs for k in r["keys"]]
    starts = [(r["window_ms"], r["first_frame_ms"], r["startup_ms"]) for r in runs] + starts
    startup = [s[2] for s in starts]
    rows = [
        ("CPU, intro wait", statistics.median(r["intro"] for r in runs), "%", TARGETS["wait"]),
        ("CPU, prompt (30 passes/s)", statistics.median(r["prompt"] for r in runs), "%",
         TARGETS["prompt"]),
        ("CPU, text screen", statistics.median(r["text"] for r in runs), "%", TARGETS["wait"]),
        ("CPU, help screen", statistics.median(r["help"] for r in runs), "%", TARGETS["wait"]),
        ("CPU, end-of-program prompt", statistics.median(r["end"] for r in runs), "%",
         TARGETS["wait"]),
        ("Key to screen p50", percentile(keys, 50), "ms", None),
        ("Key to screen p99", percentile(keys, 99), "ms", TARGETS["key_p99_ms"]),
        ("Start-up", statistics.median(startup), "ms", TARGETS["startup_ms"]),
        ("Peak RSS", statistics.median(r["rss_kb"] for r in runs) / 1024.0, "MB",
         TARGETS["rss_mb"]),
    ]
    print()
    print("Per run:")
    print("  run  start-up  intro  prompt   text   help    end  keys p50/max  peak RSS")
    for i, r in enumerate(runs, 1):
        print("  %3d  %6.1f ms %5.2f%% %5.2f%% %5.2f%% %5.2f%% %5.2f%%  %5.1f/%5.1f ms  %6.1f MB" % (
            i, r["startup_ms"], r["intro"], r["prompt"], r["text"], r["help"], r["end"],
            statistics.median(r["keys"]), max(r["keys"]), r["rss_kb"] / 1024.0))
    print()
    print("Medians over %d runs (CPU: %g s after %g s warm-up, %% of one core); key to screen "
          "over %d keys; start-up over %d starts:" % (len(runs), args.seconds, args.warmup,
                                                      len(keys), len(startup)))
    print()
    print("| Figure | Measured | Target | Result |")
    print("|---|---|---|---|")
    misses = 0
    for name, value, unit, target in rows:
        fmt = "%.2f %s" if unit == "%" else "%.1f %s"
        measured = fmt % (value, unit)
        if target is None:
            print("| %s | %s | - | - |" % (name, measured))
            continue
        ok = value <= target
        misses += not ok
        print("| %s | %s | <= %s | %s |" % (name, measured, fmt % (target, unit),
                                            "PASS" if ok else "MISS"))
    print()
    print("Wake-ups per second in each wait (context switches of the main thread / of the other "
          "threads), medians:")
    for name, key in (("intro wait", "intro"), ("prompt", "prompt"), ("text screen", "text"),
                      ("help screen", "help"), ("end-of-program prompt", "end")):
        print("  %-22s %6.0f / %6.0f" % (name, statistics.median(r[key + "_wakes"][0] for r in runs),
                                         statistics.median(r[key + "_wakes"][1] for r in runs)))
    print()
    print("Key to screen: min %.1f ms, max %.1f ms." % (min(keys), max(keys)))
    between = [n for r in runs for n in r["frames_between"]]
    print("Frames presented between a key press and the frame with its echo (countdown only): " +
          ", ".join("%d frame(s) for %d keys" % (n, between.count(n)) for n in sorted(set(between))))
    print("Start-up, medians: window created %.1f ms, first frame %.1f ms, first frame with the "
          "intro box %.1f ms after exec (min %.1f ms, max %.1f ms)." % (
              tuple(statistics.median(s[k] for s in starts) for k in range(3)) +
              (min(startup), max(startup))))
    return misses


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("game", nargs="?", default=DEFAULT_GAME, help="the built marrowgloam "
                    "(default: build/app/marrowgloam)")
    ap.add_argument("--runs", type=int, default=5, help="runs of the game (default 5)")
    ap.add_argument("--keys", type=int, default=40, help="keys timed at the prompt in each run "
                    "(default 40)")
    ap.add_argument("--starts", type=int, default=15, help="start-ups alone after the runs, "
                    "for the start-up median (default 15)")
    ap.add_argument("--seconds", type=float, default=10.0, help="CPU measuring window (default 10)")
    ap.add_argument("--warmup", type=float, default=2.0, help="warm-up before it (default 2)")
    args = ap.parse_args()
    if args.runs < 1 or args.keys < 1 or args.starts < 0 or args.seconds <= 0 or args.warmup < 0:
        ap.error("--runs and --keys must be at least 1, --starts and --warmup not negative, "
                 "--seconds above 0")

    game = os.path.abspath(args.game)
    if not os.access(game, os.X_OK):
        print("benchmark: %s is not an executable; build the game first" % game, file=sys.stderr)
        return 2
    try:
        glyphs = load_glyphs()
    except (OSError, BenchError) as e:
        print("benchmark: cannot read the font %s: %s" % (FONT, e), file=sys.stderr)
        return 2

    def interrupted(signum, frame):
        raise KeyboardInterrupt

    for signum in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(signum, interrupted)  # so that the game and Xvfb are stopped as well

    workdir = tempfile.mkdtemp(prefix="marrowgloam-bench-")
    xlog = open(os.path.join(workdir, "xvfb.log"), "wb")
    glog_path = os.path.join(workdir, "game.log")
    glog = open(glog_path, "wb")
    xvfb = disp = None
    runs, starts = [], []
    try:
        xvfb, number, disp = start_xvfb(xlog)
        env = dict(os.environ, DISPLAY=":%d" % number)
        env.pop("WAYLAND_DISPLAY", None)
        scr = Screen(disp, glyphs)
        print("benchmark: %s on Xvfb :%d, %d runs; load average %.2f %.2f %.2f" % (
            (game, number, args.runs) + os.getloadavg()))
        for i in range(args.runs):
            r = one_run(scr, game, env, args, glog)
            runs.append(r)
            print("  run %d: start-up %.1f ms, CPU intro %.2f%% prompt %.2f%% text %.2f%% "
                  "help %.2f%% end %.2f%%, keys p50 %.1f ms, peak RSS %.1f MB" % (
                      i + 1, r["startup_ms"], r["intro"], r["prompt"], r["text"], r["help"],
                      r["end"], statistics.median(r["keys"]), r["rss_kb"] / 1024.0), flush=True)
        starts = extra_startups(scr, game, env, args.starts, glog)
        print("  %d more start-ups: %s ms" % (len(starts), " ".join("%.0f" % s[2] for s in starts)))
    except BenchError as e:
        glog.flush()
        with open(glog_path, "rb") as f:
            out = f.read().decode(errors="replace").strip()
        print("benchmark: %s%s" % (e, ("\ngame output:\n" + out) if out else ""), file=sys.stderr)
        return 2
    except KeyboardInterrupt:
        print("benchmark: interrupted", file=sys.stderr)
        return 2
    finally:
        if disp is not None:
            try:
                with time_limit(5, "closing the X connection"):
                    disp.close()
            except Exception:
                pass
        stop_process(xvfb)
        xlog.close()
        glog.close()
        shutil.rmtree(workdir, ignore_errors=True)
    misses = report(runs, starts, args)
    print("Load average at the end: %.2f %.2f %.2f" % os.getloadavg())
    return 1 if misses else 0


if __name__ == "__main__":
    sys.exit(main())
