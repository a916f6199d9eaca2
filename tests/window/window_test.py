#!/usr/bin/env python3
"""End-to-end tests of the real window: the built marrowgloam on its own Xvfb, typed at with
xdotool, read back from screenshots through the game's own font table (decode_screen).

    window_test.py --game PATH --decoder PATH --closer PATH --intro-box game/intro_box.h CASE

ctest passes the paths (tests/window/CMakeLists.txt). Each case starts its own X server on a
free display and names itself when it fails. `--save-turn-screen docs/turn-screen.png play`
makes the README's screenshot.
"""

import argparse
import os
import re
import select
import subprocess
import sys
import time

SCREEN_WAIT = 10.0  # seconds for an expected screen to appear
EXIT_WAIT = 5.0     # seconds for the process to end once it should


class Failure(Exception):
    pass


class Tools:
    def __init__(self, args):
        self.game = args.game
        self.decoder = args.decoder
        self.closer = args.closer
        self.xvfb = args.xvfb
        self.xdotool = args.xdotool
        self.xwd = args.xwd
        self.convert = args.convert
        self.intro_box = intro_box_lines(args.intro_box)


def intro_box_lines(header):
    """The eight intro box lines, as game/intro_box.h holds them."""
    with open(header, encoding="ascii") as f:
        lines = re.findall(r'^\s*"(.*)",\s*$', f.read(), re.MULTILINE)
    if len(lines) != 8:
        raise Failure(f"{header}: found {len(lines)} intro box lines, not 8")
    return lines


class XServer:
    """An Xvfb of its own, on the first free display number (Xvfb -displayfd picks it)."""

    def __init__(self, tools, size="800x600x24"):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            [tools.xvfb, "-displayfd", str(write_end), "-screen", "0", size, "-r",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 10
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                os.close(read_end)
                self.stop()
                raise Failure("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


class Game:
    """One run of marrowgloam on a display, with its window found."""

    def __init__(self, tools, display):
        self.tools = tools
        self.env = dict(os.environ, DISPLAY=display)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.process = subprocess.Popen([tools.game], env=self.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.window = self._find_window()
        self.last_screen = None

    def _find_window(self):
        deadline = time.monotonic() + SCREEN_WAIT
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise Failure(f"marrowgloam ended at start-up with exit code "
                              f"{self.process.returncode}: {self.process.stderr.read()!r}")
            found = self.x(self.tools.xdotool, "search", "--all", "--onlyvisible", "--name",
                           "^Untitled$", check=False).split()
            if found:
                return found[0]
            time.sleep(0.05)
        raise Failure("no visible window titled Untitled appeared")

    def x(self, *command, check=True):
        """Runs an X client on the game's display; its standard output."""
        result = subprocess.run(command, env=self.env, capture_output=True, timeout=10)
        if check and result.returncode != 0:
            raise Failure(f"{command[0]} failed: {result.stderr!r}")
        return result.stdout.decode()

    def screenshot_ppm(self, root=False):
        target = ["-root"] if root else ["-id", self.window]
        xwd = subprocess.run(["timeout", "5", self.tools.xwd, *target, "-silent"],
                             env=self.env, capture_output=True, timeout=10)
        if xwd.returncode != 0:
            raise Failure(f"xwd failed: {xwd.stderr!r}")
        return subprocess.run([self.tools.convert, "xwd:-", "-depth", "8", "ppm:-"],
                              input=xwd.stdout, capture_output=True, timeout=10,
                              check=True).stdout

    def save_png(self, path):
        subprocess.run([self.tools.convert, "ppm:-", path], input=self.screenshot_ppm(),
                       check=True, timeout=10)

    def screen(self, layout=None, root=False):
        """The 30 rows of 80 characters on the window; an unreadable cell reads as '\\0'."""
        args = [str(v) for v in layout] if layout else []
        result = subprocess.run([self.tools.decoder, *args], input=self.screenshot_ppm(root),
                                capture_output=True, timeout=10)
        if result.returncode not in (0, 3):
            raise Failure(f"decode_screen failed: {result.stderr!r}")
        rows = result.stdout.decode("latin-1").split("\n")[:30]
        self.last_screen = rows
        self.border_black = result.returncode == 0
        return rows

    def wait_for(self, what, test, timeout=SCREEN_WAIT, **screen_args):
        deadline = time.monotonic() + timeout
        while True:
            rows = self.screen(**screen_args)
            if test(rows):
                return rows
            if self.process.poll() is not None:
                raise Failure(f"waiting for {what}: marrowgloam ended with exit code "
                              f"{self.process.returncode}")
            if time.monotonic() > deadline:
                raise Failure(f"waiting for {what}: not on the screen after {timeout} s; "
                              f"the screen was:\n{show(rows)}")
            time.sleep(0.05)

    def type(self, text):
        self.x(self.tools.xdotool, "type", "--delay", "40", text)

    def key(self, *names):
        self.x(self.tools.xdotool, "key", "--delay", "40", *names)

    def close_window(self):
        self.x(self.tools.closer, self.window)

    def expect_exit(self, code, within=EXIT_WAIT):
        try:
            actual = self.process.wait(within)
        except subprocess.TimeoutExpired:
            raise Failure(f"marrowgloam still runs {within} s after it should have ended")
        stderr = self.process.stderr.read().decode(errors="replace")
        if actual != code:
            raise Failure(f"exit code {actual}, expected {code}; stderr: {stderr!r}")
        return stderr

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def show(rows):
    return "\n".join(f"{n:2}|{row.replace(chr(0), '¤')}|" for n, row in enumerate(rows, 1))


def row(rows, n):
    return rows[n - 1]


def cell(rows, r, c):
    return rows[r - 1][c - 1]


COUNTDOWN = re.compile(r"^ ([ \d]{2}\d):([ \d]\d\.\d{3})$")


def countdown(rows):
    """(minutes, seconds) of the countdown on row 2, columns 32-42, or None."""
    match = COUNTDOWN.match(row(rows, 2)[31:42])
    return (int(match.group(1)), float(match.group(2))) if match else None


def shows_intro(tools):
    expected = [line.ljust(80) for line in tools.intro_box]
    return lambda rows: rows[2:10] == expected and row(rows, 1).strip() == ""


def shows_turn_screen(rows):
    return countdown(rows) is not None and any(r.startswith("> ") for r in rows[18:28])


def start_first_turn(game, tools):
    game.wait_for("the intro box on rows 3-10", shows_intro(tools))
    game.type("ab")
    return game.wait_for("the first turn screen with the countdown", shows_turn_screen)


# --- The cases -----------------------------------------------------------------------------

def case_play(tools, args):
    """Intro, first turn, a walk north, QUIT, and a key that ends the program with 0."""
    with XServer(tools) as server:
        game = Game(tools, server.display)
        try:
            rows = start_first_turn(game, tools)
            minutes, seconds = countdown(rows)
            if minutes != 59 or seconds < 50:
                raise Failure(f"the first countdown reads {row(rows, 2)[31:42]!r}, not 59:5x")
            compass = (cell(rows, 13, 39), cell(rows, 14, 37), cell(rows, 14, 41), row(rows, 15).strip())
            if compass != ("N", " ", " ", ""):
                raise Failure(f"location 1's compass should be N alone:\n{show(rows)}")
            if args.save_turn_screen:
                game.save_png(args.save_turn_screen)
            later = game.wait_for("the countdown running on", lambda r: countdown(r) not in (None, countdown(rows)))
            if countdown(later) > countdown(rows):
                raise Failure(f"the countdown went up: {row(rows, 2)!r} then {row(later, 2)!r}")

            game.type("n")
            game.key("Return")
            rows = game.wait_for(
                "location 2's compass (E and S, no N)",
                lambda r: cell(r, 14, 41) == "E" and cell(r, 15, 39) == "S" and shows_turn_screen(r))
            if row(rows, 13).strip() != "" or cell(rows, 14, 37) != " ":
                raise Failure(f"location 2 exits SOUTH OR EAST only:\n{show(rows)}")

            game.type("quit")
            game.key("Return")
            rows = game.wait_for("the end prompt on row 30",
                                 lambda r: row(r, 30) == "Press any key to continue".ljust(80))
            if not (cell(rows, 14, 41) == "E" and any(r.startswith("> QUIT ") for r in rows)):
                raise Failure(f"the screen did not stay as it was under the end prompt:\n{show(rows)}")
            time.sleep(0.3)
            if game.process.poll() is not None:
                raise Failure("the program ended before a key was pressed at the end prompt")
            game.type("x")
            game.expect_exit(0)
        finally:
            game.kill()


def case_close_at_prompt(tools, args):
    """WM_DELETE_WINDOW while the prompt's countdown runs: exit code 0 at once."""
    with XServer(tools) as server:
        game = Game(tools, server.display)
        try:
            start_first_turn(game, tools)
            game.close_window()
            game.expect_exit(0, within=2.0)
        finally:
            game.kill()


def case_close_at_end_prompt(tools, args):
    """WM_DELETE_WINDOW while the end prompt waits for its key: exit code 0 at once."""
    with XServer(tools) as server:
        game = Game(tools, server.display)
        try:
            start_first_turn(game, tools)
            game.type("q")
            game.key("Return")
            game.wait_for("the end prompt", lambda r: row(r, 30).startswith("Press any key to continue"))
            game.close_window()
            game.expect_exit(0, within=2.0)
        finally:
            game.kill()


def case_close_at_intro(tools, args):
    """WM_DELETE_WINDOW while the intro waits for its keys: exit code 0 at once."""
    with XServer(tools) as server:
        game = Game(tools, server.display)
        try:
            game.wait_for("the intro box", shows_intro(tools))
            game.close_window()
            game.expect_exit(0, within=2.0)
        finally:
            game.kill()


def case_break_keys(tools, args):
    """Ctrl+Scroll Lock at the intro, and Break (Ctrl+Pause) on the help screen: exit code 0."""
    with XServer(tools) as server:
        game = Game(tools, server.display)
        try:
            game.wait_for("the intro box", shows_intro(tools))
            game.key("ctrl+Scroll_Lock")
            game.expect_exit(0, within=2.0)
        finally:
            game.kill()
        game = Game(tools, server.display)
        try:
            start_first_turn(game, tools)
            game.type("help")
            game.key("Return")
            game.wait_for("the help screen", lambda r: row(r, 1).startswith("HERE ARE SOME BASIC COMMANDS"))
            game.key("ctrl+Pause")
            game.expect_exit(0, within=2.0)
        finally:
            game.kill()


def case_pause(tools, args):
    """Pause freezes the prompt; the next key resumes it and is consumed."""
    with XServer(tools) as server:
        game = Game(tools, server.display)
        try:
            start_first_turn(game, tools)
            game.key("Pause")
            time.sleep(0.3)
            frozen = game.screen()
            time.sleep(0.5)
            if game.screen()[1] != frozen[1]:
                raise Failure("the countdown went on while paused")
            game.type("x")  # resumes, and is not typed
            game.type("n")
            game.key("Return")
            game.wait_for("location 2 (the command was N, not XN)",
                          lambda r: cell(r, 14, 41) == "E" and cell(r, 15, 39) == "S")
        finally:
            game.kill()


def case_full_screen(tools, args):
    """Alt+Enter: the picture doubled and centred on black, and no key for the game; again: back
    to 640x480."""
    with XServer(tools, size="1600x1000x24") as server:
        game = Game(tools, server.display)
        try:
            start_first_turn(game, tools)
            game.type("n")
            game.wait_for("the echo N", lambda r: any(x.startswith("> N ") for x in r))
            game.key("alt+Return")
            # 1600x1000 takes scale 2: 1280x960 at 160,20.
            rows = game.wait_for("the doubled turn screen", shows_turn_screen,
                                 layout=(160, 20, 2), root=True)
            if not game.border_black:
                raise Failure("the full screen shows something else than black around the picture")
            if cell(rows, 13, 39) != "N" or not any(r.startswith("> N ") for r in rows):
                raise Failure(f"Alt+Enter reached the game as Enter:\n{show(rows)}")
            game.key("alt+Return")
            game.wait_for("the 640x480 window again", shows_turn_screen)
            game.key("Return")
            game.wait_for("location 2", lambda r: cell(r, 14, 41) == "E" and shows_turn_screen(r))
        finally:
            game.kill()


def cpu_ticks(stat_path):
    """utime + stime from a /proc stat file, in clock ticks."""
    with open(stat_path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def thread_ticks(pid):
    ticks = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            ticks[tid] = cpu_ticks(f"/proc/{pid}/task/{tid}/stat")
        except OSError:
            pass
    return ticks


def cpu_share(game, seconds):
    """The share of one core that the game used over `seconds`, from /proc/PID/stat, and the
    ticks of each thread."""
    pid = game.process.pid
    ticks_per_second = os.sysconf("SC_CLK_TCK")
    start_ticks, start_threads, start = cpu_ticks(f"/proc/{pid}/stat"), thread_ticks(pid), time.monotonic()
    time.sleep(seconds)
    ticks, elapsed = cpu_ticks(f"/proc/{pid}/stat") - start_ticks, time.monotonic() - start
    threads = {tid: t - start_threads.get(tid, 0) for tid, t in thread_ticks(pid).items()}
    return ticks / ticks_per_second / elapsed, ticks, threads


def case_cpu(tools, args):
    """While the game waits for a key it uses under 1 % of a core, at the prompt under 2 %."""
    limits = []
    with XServer(tools) as server:
        game = Game(tools, server.display)
        try:
            def measure(phase, limit):
                time.sleep(0.5)  # what led to the phase settles first
                share, ticks, threads = cpu_share(game, args.seconds)
                by_thread = ", ".join(f"{t}" for t in sorted(threads.values(), reverse=True) if t)
                print(f"{phase}: {100 * share:.2f} % of a core ({ticks} ticks in {args.seconds} s;"
                      f" by thread: {by_thread or 'none'})")
                limits.append((phase, share, limit))

            game.wait_for("the intro box", shows_intro(tools))
            measure("intro wait", 0.01)
            start_first_turn(game, tools)
            measure("prompt with countdown", 0.02)
            game.type("help")
            game.key("Return")
            game.wait_for("the help screen", lambda r: row(r, 1).startswith("HERE ARE SOME BASIC COMMANDS"))
            measure("help screen, first wait (wait_for_keypress)", 0.01)
            game.type("x")  # the help screen takes two keys
            measure("help screen, second wait (read_typed_key)", 0.01)
            game.type("x")
            game.wait_for("the turn screen", shows_turn_screen)
            game.type("quit")
            game.key("Return")
            game.wait_for("the end prompt", lambda r: row(r, 30).startswith("Press any key to continue"))
            measure("end prompt", 0.01)
        finally:
            game.kill()
    over = [f"{phase} {100 * share:.2f} % (limit {100 * limit:.0f} %)"
            for phase, share, limit in limits if share >= limit]
    if over:
        raise Failure("too much CPU: " + "; ".join(over))


def case_no_display(tools, args):
    """Without a display: exit code 1 and one line on stderr, before the game begins."""
    for display in (None, ":" + str(dead_display_number())):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        if display:
            env["DISPLAY"] = display
        result = subprocess.run([tools.game], env=env, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=10)
        lines = result.stderr.decode(errors="replace").splitlines()
        if result.returncode != 1 or len(lines) != 1 or result.stdout:
            raise Failure(f"DISPLAY={display}: exit code {result.returncode}, stderr {lines!r}, "
                          f"stdout {result.stdout!r}")


def dead_display_number():
    number = 1000
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    return number


CASES = {name[len("case_"):]: f for name, f in globals().items() if name.startswith("case_")}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game", required=True)
    parser.add_argument("--decoder", required=True)
    parser.add_argument("--closer", required=True)
    parser.add_argument("--intro-box", required=True)
    parser.add_argument("--xvfb", default="Xvfb")
    parser.add_argument("--xdotool", default="xdotool")
    parser.add_argument("--xwd", default="xwd")
    parser.add_argument("--convert", default="/usr/bin/convert")
    parser.add_argument("--save-turn-screen", help="write the first turn screen to this PNG")
    parser.add_argument("--seconds", type=float, default=10.0,
                        help="how long the cpu case measures each phase")
    parser.add_argument("case", choices=sorted(CASES))
    args = parser.parse_args()
    started = time.monotonic()
    try:
        CASES[args.case](Tools(args), args)
    except Failure as failure:
        print(f"FAILED window.{args.case}: {failure}", file=sys.stderr)
        return 1
    print(f"passed window.{args.case} in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
