#!/usr/bin/env python3
"""End-to-end tests of the real window: the built marrowgloam on its own Xvfb, typed at with
xdotool, read back from screenshots through the game's own font table (decode_screen).

    window_test.py --game PATH --decoder PATH --closer PATH --intro-box game/intro_box.h
                   --location-table game/location_table.h --ending-screens game/ending_screens.h
                   CASE

ctest passes the paths (tests/window/CMakeLists.txt). Each case starts its own X server on a
free display and names itself when it fails. The map and the texts that the cases expect come
from the game's headers. `--save-turn-screen docs/turn-screen.png play` makes the README's
screenshot.
"""

import argparse
import collections
import os
import re
import select
import signal
import subprocess
import sys
import tempfile
import time

SCREEN_WAIT = 10.0  # seconds for an expected screen to appear
EXIT_WAIT = 5.0     # seconds for the process to end once it should
QUICK_EXIT = 0.2    # seconds from a close or Break to the end of the process
SETTLE_GAP = 0.005  # seconds between the two looks that find the game asleep in a wait
SKIPPED = 77        # exit code of a case that cannot run here (ctest's SKIP_RETURN_CODE)


class Failure(Exception):
    pass


class Skip(Exception):
    pass


class Tools:
    def __init__(self, args):
        self.game = os.path.abspath(args.game)  # some cases run it in a directory of their own
        self.decoder = args.decoder
        self.closer = args.closer
        self.xvfb = args.xvfb
        self.xdotool = args.xdotool
        self.xwd = args.xwd
        self.convert = args.convert
        self.strace = args.strace
        self.faketime = args.faketime
        self.intro_box = intro_box_lines(args.intro_box)
        self.locations = read_locations(args.location_table)
        self.closing_texts = read_closing_texts(args.ending_screens)


def intro_box_lines(header):
    """The eight intro box lines, as game/intro_box.h holds them."""
    with open(header, encoding="ascii") as f:
        lines = re.findall(r'^\s*"(.*)",\s*$', f.read(), re.MULTILINE)
    if len(lines) != 8:
        raise Failure(f"{header}: found {len(lines)} intro box lines, not 8")
    return lines


C_STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')

Location = collections.namedtuple("Location", "exits moves description item_line")


def read_locations(header):
    """The map and the description boxes, as game/location_table.h holds them, by number; the
    moves by their letter N, E, S or W."""
    with open(header, encoding="ascii") as f:
        entries = re.split(r"\{\.number = ", f.read())[1:]
    locations = {}
    for entry in entries:
        number = int(re.match(r"\d+", entry).group())
        exits = re.search(r'\.exits_text = "([^"]*)"', entry).group(1)
        moves = {direction[0].upper(): int(to)
                 for direction, to in re.findall(r"\.(north|east|south|west) = (\d+)", entry)}
        lines = re.search(r"\.description_lines =\s*\{(.*?)\}", entry, re.DOTALL).group(1)
        item = re.search(r'\.item_line = "([^"]*)"', entry)
        locations[number] = Location(exits, moves, C_STRING.findall(lines),
                                     item.group(1) if item else None)
    if sorted(locations) != list(range(1, 64)):
        raise Failure(f"{header}: found locations {sorted(locations)}, not 1 to 63")
    return locations


def read_closing_texts(header):
    """The closing text of each ending screen, by the name of its entry."""
    with open(header, encoding="ascii") as f:
        found = re.findall(r"\.name = EndingName::(\w+),\s*\.closing_text = \{\{(.*?)\}\}",
                           f.read(), re.DOTALL)
    texts = {name: C_STRING.findall(body) for name, body in found}
    if len(texts) != 12:
        raise Failure(f"{header}: found {len(texts)} closing texts, not 12")
    return texts


class XServer:
    """An Xvfb of its own, on the first free display number (Xvfb -displayfd picks it). With
    -noreset: by default the server resets when its last client leaves, and a game connecting
    during that reset (right after an xdotool search) finds no display."""

    def __init__(self, tools, size="800x600x24"):
        self.socket = None
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            [tools.xvfb, "-displayfd", str(write_end), "-screen", "0", size, "-r", "-noreset",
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
        self.number = number.decode().strip()
        self.display = ":" + self.number
        self.socket = f"/tmp/.X11-unix/X{self.number}"
        self.socket_inode = os.stat(self.socket).st_ino

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._remove_leftovers()

    def _remove_leftovers(self):
        """A killed Xvfb leaves its socket file behind (with -displayfd it takes no lock file);
        it goes unless another server has made it anew since."""
        if self.socket is None:
            return
        try:
            if os.stat(self.socket).st_ino == self.socket_inode:
                os.remove(self.socket)
        except FileNotFoundError:
            pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


class Game:
    """One run of marrowgloam on the display of `server`, with its window found. `wrapper` is a
    command that runs the game (strace), `cwd` its directory, `env` changes of its environment
    (None removes a variable)."""

    def __init__(self, tools, server, wrapper=(), cwd=None, env=None):
        self.tools = tools
        self.server = server
        self.env = dict(os.environ, DISPLAY=server.display)
        self.env.pop("WAYLAND_DISPLAY", None)
        for name, value in (env or {}).items():
            if value is None:
                self.env.pop(name, None)
            else:
                self.env[name] = value
        self.process = subprocess.Popen([*wrapper, tools.game], env=self.env, cwd=cwd,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self.clients = []
        self._stderr = None
        self.window = self._find_window()
        self.last_screen = None
        self.window_size = None
        self._display_size = None

    def _find_window(self):
        deadline = time.monotonic() + SCREEN_WAIT
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise Failure(f"marrowgloam ended at start-up with exit code "
                              f"{self.process.returncode}: {self.stderr()!r}")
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
            raise self.ended(f"running {command[0]}") or Failure(
                f"{command[0]} failed: {result.stderr!r}")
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
        ppm = self.screenshot_ppm(root)
        self.shot_size = ppm_size(ppm)
        result = subprocess.run([self.tools.decoder, *args], input=ppm,
                                capture_output=True, timeout=10)
        if result.returncode not in (0, 3):
            raise Failure(f"decode_screen failed: {result.stderr!r}")
        rows = result.stdout.decode("latin-1").split("\n")[:30]
        self.last_screen = rows
        self.border_black = result.returncode == 0
        return rows

    def geometry(self):
        """The window's position and size on the X screen: x, y, width, height."""
        found = re.search(r"Position: (-?\d+),(-?\d+).*Geometry: (\d+)x(\d+)",
                          self.x(self.tools.xdotool, "getwindowgeometry", self.window), re.DOTALL)
        if not found:
            raise Failure("xdotool getwindowgeometry told no position and size")
        return tuple(int(v) for v in found.groups())

    def cut_screen(self):
        """The 30 rows of the window at whatever size it has, its picture where picture_layout
        puts it; a cell the screenshot does not show whole reads as CUT. xwd shows only the part
        of the window on the X screen. Sets window_size, or None when the window changed size
        between the look at its size and the screenshot."""
        if self._display_size is None:
            self._display_size = tuple(
                int(v) for v in self.x(self.tools.xdotool, "getdisplaygeometry").split())
        x, y, width, height = self.geometry()
        left, top, scale = picture_layout(width, height)
        left, top = left - max(0, -x), top - max(0, -y)
        rows = self.screen(layout=(left, top, scale))
        on_screen = (min(x + width, self._display_size[0]) - max(x, 0),
                     min(y + height, self._display_size[1]) - max(y, 0))
        self.window_size = (width, height) if self.shot_size == on_screen else None

        def whole(r, c):
            x0, y0 = left + c * 8 * scale, top + r * 16 * scale
            return (x0 >= 0 and y0 >= 0 and x0 + 8 * scale <= self.shot_size[0]
                    and y0 + 16 * scale <= self.shot_size[1])
        return ["".join(ch if whole(r, c) else CUT for c, ch in enumerate(line))
                for r, line in enumerate(rows)]

    def wait_for(self, what, test, timeout=SCREEN_WAIT, look=None, **screen_args):
        """Polls `test` on the screen until it holds; `look` reads the screen in place of
        screen(**screen_args)."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                rows = look() if look else self.screen(**screen_args)
            except Failure as failure:
                # A window gone with its game: say how the game ended.
                raise self.ended(f"waiting for {what}") or failure
            if test(rows):
                return rows
            if failure := self.ended(f"waiting for {what}"):
                raise failure
            if time.monotonic() > deadline:
                raise Failure(f"waiting for {what}: not on the screen after {timeout} s; "
                              f"the screen was:\n{show(rows)}")
            time.sleep(0.05)

    def ended(self, doing):
        """The failure to report when the game has ended while `doing`; None while it runs."""
        if self.process.poll() is None:
            return None
        return Failure(f"{doing}: marrowgloam ended with exit code {self.process.returncode}; "
                       f"stderr: {self.stderr()!r}")

    def settle(self):
        """Returns once the game is known to wait for a key, seen from outside: the X server and
        every thread of the game asleep, read in the order a key travels (the server, the
        display thread, the game thread), in two looks SETTLE_GAP apart. The window can show a
        screen a while before the game thread reaches the wait that follows it, and a key sent
        before that wait may not count there: a prompt empties its queues first, a text screen
        discards pending keys, the help screen counts the presses from its wait on. A thread
        woken by the key before it is read as running, so the key before has been taken too."""
        processes = [self.server.process.pid, *processes_from(self.process.pid)]
        deadline = time.monotonic() + SCREEN_WAIT
        looks_asleep = 0
        while looks_asleep < 2:
            states = thread_states(processes)
            if failure := self.ended("waiting for the game to wait for a key"):
                raise failure
            looks_asleep = looks_asleep + 1 if set(states.values()) == {"S"} else 0
            if time.monotonic() > deadline:
                raise Failure(f"the game did not settle into a wait for a key within "
                              f"{SCREEN_WAIT} s; its threads and the X server's: {states}")
            time.sleep(SETTLE_GAP)

    def type(self, text):
        """Types `text` into the wait the game is in."""
        self.settle()
        self.x(self.tools.xdotool, "type", "--delay", "40", text)

    def key(self, *names):
        """Presses each key in turn, each once the game waits for a key again."""
        for name in names:
            self.settle()
            self.x(self.tools.xdotool, "key", name)

    def command(self, text):
        """Types a command and Return at the prompt, at a pace it follows: it takes one key event
        a 33 ms pass, and a key is a press and a release."""
        self.settle()
        self.x(self.tools.xdotool, "type", "--delay", "80", text)
        self.x(self.tools.xdotool, "key", "--delay", "80", "Return")

    def start_x_client(self, *command):
        """Starts an X client on the game's display without waiting for it to finish."""
        self.clients.append(subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL,
                                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

    def time_exit(self, end, within=EXIT_WAIT):
        """Calls `end`, which is to end the game, and waits for the process to exit: the seconds
        from the call to the exit, and the exit code."""
        exited = os.pidfd_open(self.process.pid)
        try:
            started = time.monotonic()
            end()
            ready, _, _ = select.select([exited], [], [], within)
            elapsed = time.monotonic() - started
        finally:
            os.close(exited)
        if not ready:
            raise Failure(f"marrowgloam still runs {within} s after it should have ended")
        return elapsed, self.process.wait()

    def expect_exit(self, code, within=EXIT_WAIT):
        try:
            actual = self.process.wait(within)
        except subprocess.TimeoutExpired:
            raise Failure(f"marrowgloam still runs {within} s after it should have ended")
        if actual != code:
            raise Failure(f"exit code {actual}, expected {code}; stderr: {self.stderr()!r}")
        return self.stderr()

    def stderr(self):
        """What the game wrote on stderr; for once it has ended."""
        if self._stderr is None:
            self._stderr = self.process.stderr.read().decode(errors="replace")
        return self._stderr

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for client in self.clients:
            try:
                client.wait(10)
            except subprocess.TimeoutExpired:
                client.kill()
                client.wait()


def stat_fields(path):
    """The fields of a /proc stat file after the command name, from the state on: fields[0] is
    the state letter, fields[1] the parent's id, fields[11] and [12] utime and stime."""
    with open(path) as f:
        return f.read().rsplit(")", 1)[1].split()


def processes_from(pid):
    """`pid` and the processes it started, and theirs (under strace the game is its child), in
    the order they started."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                parents[int(entry)] = int(stat_fields(f"/proc/{entry}/stat")[1])
            except (OSError, IndexError, ValueError):
                pass
    found = [pid]
    for process in found:
        found.extend(sorted(child for child, parent in parents.items() if parent == process))
    return found


def thread_states(pids):
    """{"PID/TID": state letter} of every thread of the processes `pids`, read in that order and
    each process's threads by id, its main thread first ('S' asleep, 'R' running or ready to);
    a process that has ended has none."""
    states = {}
    for pid in pids:
        try:
            threads = sorted(int(tid) for tid in os.listdir(f"/proc/{pid}/task"))
        except OSError:
            continue
        for tid in threads:
            try:
                states[f"{pid}/{tid}"] = stat_fields(f"/proc/{pid}/task/{tid}/stat")[0]
            except (OSError, IndexError):
                pass
    return states


CUT = "\x01"  # a cell that a screenshot of a window cut off shows only in part, or not at all


def show(rows):
    return "\n".join(f"{n:2}|{row.replace(chr(0), '¤').replace(CUT, '·')}|"
                     for n, row in enumerate(rows, 1))


def ppm_size(ppm):
    """Width and height from a binary PPM's header (convert writes a comment line into it)."""
    header = re.sub(rb"#[^\n]*\n", b"", ppm[:256])
    found = re.match(rb"P6\s+(\d+)\s+(\d+)", header)
    if not found:
        raise Failure(f"the screenshot is no binary PPM picture: {ppm[:32]!r}")
    return int(found.group(1)), int(found.group(2))


def picture_layout(width, height):
    """Where the game puts its 640x480 picture on a window of width x height: (left, top,
    scale). Scaled by the largest whole number that fits, 1 at least; centred on an axis where
    it fits, else at 0 and cut off at the far edge."""
    scale = max(1, min(width // 640, height // 480))

    def start(room, length):
        return (room - length) // 2 if room >= length else 0
    return start(width, 640 * scale), start(height, 480 * scale), scale


def row(rows, n):
    return rows[n - 1]


def cell(rows, r, c):
    return rows[r - 1][c - 1]


COUNTDOWN = re.compile(r"^ ([ \d]{2}\d):([ \d]\d\.\d{3})$")


def countdown(rows):
    """(minutes, seconds) of the countdown on row 2, columns 32-42, or None."""
    match = COUNTDOWN.match(row(rows, 2)[31:42])
    return (int(match.group(1)), float(match.group(2))) if match else None


def shows_part(expected):
    """A test that every cell not CUT reads as in the 30 rows `expected`, the countdown's digits
    aside: they run on, and where all of them show they read as a countdown."""
    def test(rows):
        for r, (seen, wanted) in enumerate(zip(rows, expected)):
            for c, (cell_seen, cell_wanted) in enumerate(zip(seen, wanted)):
                if cell_seen not in (CUT, cell_wanted) and not (r == 1 and 31 <= c < 42):
                    return False
        return CUT in row(rows, 2)[31:42] or countdown(rows) is not None
    return test


def with_echo(rows, typed):
    """The turn screen `rows` with `typed` echoed at its empty prompt."""
    prompt = rows.index("> ".ljust(80))
    return rows[:prompt] + [f"> {typed}".ljust(80)] + rows[prompt + 1:]


def shows_intro(tools):
    expected = [line.ljust(80) for line in tools.intro_box]
    return lambda rows: rows[2:10] == expected and row(rows, 1).strip() == ""


def shows_turn_screen(rows):
    return countdown(rows) is not None and any(r.startswith("> ") for r in rows[18:28])


def start_first_turn(game, tools):
    game.wait_for("the intro box on rows 3-10", shows_intro(tools))
    game.type("ab")
    return game.wait_for("the first turn screen with the countdown", shows_turn_screen)


RULE_LINE = "_" * 72
BLANK = " " * 80
END_PROMPT = "Press any key to continue".ljust(80)

# From location 1 to the troll's room: 1 N 2 E 3 N 5 E 6 E 7 N 8 W 9 N 10 W 11 S 12.
TO_THE_TROLL = "NENEENWNWS"


def description_box(tools, number, item_shown):
    """Rows 19 on of a turn at location `number`: the description box between its rule lines,
    then the item line while the item lies there."""
    here = tools.locations[number]
    box = [RULE_LINE, *here.description, RULE_LINE]
    if here.item_line and item_shown:
        box.append(here.item_line)
    return [line.ljust(80) for line in box]


def shows_location(tools, number, item_shown=True):
    """A test for the prompt's turn screen at location `number`: its compass marks, its box and,
    right below, the prompt with nothing typed yet."""
    exits = tools.locations[number].exits
    marks = tuple(mark if word in exits else " "
                  for word, mark in (("NORTH", "N"), ("WEST", "W"), ("EAST", "E"), ("SOUTH", "S")))
    box = description_box(tools, number, item_shown)

    def test(rows):
        compass = (cell(rows, 13, 39), cell(rows, 14, 37), cell(rows, 14, 41), cell(rows, 15, 39))
        return (countdown(rows) is not None and compass == marks
                and rows[18:18 + len(box)] == box and row(rows, 19 + len(box)) == "> ".ljust(80))
    return test


def walk(game, tools, moves, start=1, taken=()):
    """Types each move (N, E, S or W) at a prompt of its own and waits for the location the map
    leads to; the location reached. `taken` holds the locations whose item has been taken."""
    here = start
    for move in moves:
        there = tools.locations[here].moves.get(move)
        if there is None:
            raise Failure(f"the route goes {move} from location {here}, which has no such exit")
        game.command(move.lower())
        game.wait_for(f"location {there}, {move} of location {here}",
                      shows_location(tools, there, item_shown=there not in taken))
        here = there
    return here


def expect_rows(rows, expected, what):
    """Fails unless each row numbered in `expected` holds that text."""
    wrong = {n: text for n, text in expected.items() if row(rows, n) != text.ljust(80)}
    if wrong:
        raise Failure(f"{what}: rows {sorted(wrong)} should read {wrong!r}:\n{show(rows)}")


def ending_screen(closing_text, closing_lines):
    """The 30 rows of an ending screen under the end-of-program prompt."""
    rows = [line.ljust(80) for line in [*closing_text, *closing_lines]]
    return rows + [BLANK] * (29 - len(rows)) + [END_PROMPT]


def reach_intro(game, tools):
    game.wait_for("the intro box", shows_intro(tools))


def reach_prompt(game, tools):
    start_first_turn(game, tools)


def reach_text_screen(game, tools):
    start_first_turn(game, tools)
    game.command("examine ticket")
    game.wait_for("the ticket's text screen",
                  lambda r: row(r, 1).startswith("The sorta ticket one would expect"))


def reach_help_screen(game, tools):
    start_first_turn(game, tools)
    game.command("help")
    game.wait_for("the help screen", lambda r: row(r, 1).startswith("HERE ARE SOME BASIC COMMANDS"))


def reach_troll_ending(game, tools):
    start_first_turn(game, tools)
    walk(game, tools, TO_THE_TROLL)
    game.command("kill troll")
    expected = ending_screen(tools.closing_texts["KillTroll"], [""])
    return game.wait_for("the KillTroll screen under the end prompt", lambda r: r == expected)


def reach_end_prompt(game, tools):
    start_first_turn(game, tools)
    game.command("quit")
    game.wait_for("the end prompt on row 30", lambda r: row(r, 30) == END_PROMPT)


def expect_quick_exit(game, what, end):
    """`end` ends the program: exit code 0 within QUICK_EXIT seconds. Prints the time taken."""
    elapsed, code = game.time_exit(end)
    print(f"{what}: exit code {code} after {1000 * elapsed:.0f} ms")
    if code != 0:
        raise Failure(f"{what}: exit code {code}, expected 0; stderr: {game.stderr()!r}")
    if elapsed > QUICK_EXIT:
        raise Failure(f"{what}: the program ended {1000 * elapsed:.0f} ms later, not within "
                      f"{1000 * QUICK_EXIT:.0f} ms")


# --- The cases -----------------------------------------------------------------------------

def case_play(tools, args):
    """Intro, first turn, a walk north, QUIT, and a key that ends the program with 0."""
    with XServer(tools) as server:
        game = Game(tools, server)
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


def case_take_bell(tools, args):
    """The walk to location 12: its box, the bell's line on row 22 and the prompt on row 23.
    TAKE BELL: the next turn has no item line and the prompt on row 22. I: the inventory lists
    the bell between the popcorn and the empty row."""
    with XServer(tools) as server:
        game = Game(tools, server)
        try:
            start_first_turn(game, tools)
            walk(game, tools, TO_THE_TROLL)
            expect_rows(game.last_screen,
                        {19: RULE_LINE, 20: tools.locations[12].description[0], 21: RULE_LINE,
                         22: "A Bell rests upon a stone before the pond.", 23: "> ", 24: ""},
                        "location 12 with the bell")

            game.command("take bell")
            rows = game.wait_for("location 12 without the bell's line",
                                 shows_location(tools, 12, item_shown=False))
            expect_rows(rows, {21: RULE_LINE, 22: "> ", 23: ""}, "location 12, the bell taken")

            game.command("i")
            inventory = ["INVENTORY...", "", "A ticket for this little circus.",
                         "A bag of over salted porcorn.", "The bell from the Captains sunken ship.",
                         "", "PRESS ANY KEY..."]
            expected = [line.ljust(80) for line in inventory] + [BLANK] * (30 - len(inventory))
            game.wait_for("the inventory with the bell", lambda r: r == expected)
            game.type("x")
            game.wait_for("location 12 again, the bell still taken",
                          shows_location(tools, 12, item_shown=False))
        finally:
            game.kill()


def case_killing(tools, args):
    """KILL TROLL at location 12: the troll's closing text, an empty row and no Game Over under
    the end prompt; a lone Shift does not end it, a letter ends the program with exit code 0."""
    with XServer(tools) as server:
        game = Game(tools, server)
        try:
            screen = reach_troll_ending(game, tools)
            game.settle()
            game.x(tools.xdotool, "keydown", "shift")
            game.x(tools.xdotool, "keyup", "shift")
            time.sleep(0.5)  # the end prompt looks for a key every 100 ms
            if game.process.poll() is not None:
                raise Failure("a lone Shift ended the program at the end prompt")
            if game.screen() != screen:
                raise Failure(f"a lone Shift changed the ending screen:\n{show(game.last_screen)}")
            game.type("x")
            game.expect_exit(0)
        finally:
            game.kill()


# A whole game from location 1: the moves, then the command typed where they end.
PLAY_THROUGH = [("NENEENWN", "take eye of ra"), ("WS", "take bell"), ("NEENEESS", "take brain"),
                ("NNWNNWWW", "take doll"), ("EEENEES", "take blood knife"), ("ESSSE", "take soul"),
                ("WNNNWNWWNWWNNNNNEEEE", "hand over items")]
CREDITS = ["", "", "-" * 80, "---", "Thank you for playing", "", "-Marrowgloam-", "",
           "Written by Quillendorf"]


def case_play_through(tools, args):
    """A whole game in the window: the six items taken on the way (each item line gone on the
    next turn), handed over at location 62, the credits under the end prompt, and a key that
    ends the program with exit code 0."""
    with XServer(tools) as server:
        game = Game(tools, server)
        try:
            start_first_turn(game, tools)
            here, taken = 1, set()
            for moves, command in PLAY_THROUGH[:-1]:
                here = walk(game, tools, moves, here, taken)
                if tools.locations[here].item_line is None:
                    raise Failure(f"the route takes an item at location {here}, where none lies")
                game.command(command)
                taken.add(here)
                game.wait_for(f"location {here} after {command.upper()}, its item line gone",
                              shows_location(tools, here, item_shown=False))
            moves, command = PLAY_THROUGH[-1]
            walk(game, tools, moves, here, taken)
            game.command(command)
            expected = ending_screen(tools.closing_texts["OutsideTheFence"], CREDITS)
            game.wait_for("the credits under the end prompt", lambda r: r == expected)
            game.type("x")
            game.expect_exit(0)
        finally:
            game.kill()


def end_in_every_phase(tools, phases, how, closer):
    """For each (phase, reach): a game reached that phase, then `closer(game)`, the command of an
    X client that ends it: exit code 0 within 200 ms and nothing on stderr."""
    with XServer(tools) as server:
        for phase, reach in phases:
            game = Game(tools, server)
            try:
                reach(game, tools)
                what = f"{how} at the {phase}"
                expect_quick_exit(game, what, lambda: game.start_x_client(*closer(game)))
                if game.stderr():
                    raise Failure(f"{what}: stderr {game.stderr()!r}")
            finally:
                game.kill()


def case_close_in_every_phase(tools, args):
    """WM_DELETE_WINDOW in each wait of the game: exit code 0 within 200 ms at the intro, the
    prompt, a text screen, the help screen, an ending screen and the end prompt."""
    end_in_every_phase(tools, [("intro", reach_intro), ("prompt", reach_prompt),
                               ("text screen of EXAMINE TICKET", reach_text_screen),
                               ("help screen", reach_help_screen),
                               ("ending screen of KILL TROLL", reach_troll_ending),
                               ("end prompt after QUIT", reach_end_prompt)],
                       "closed", lambda game: (tools.closer, game.window))


def reach_pause(game, tools):
    start_first_turn(game, tools)
    game.key("Pause")
    countdown_frozen(game, "Pause")


def case_destroy_in_every_phase(tools, args):
    """The window destroyed by another program (xdotool windowclose, an XDestroyWindow) in each
    wait of the game ends it as a close does. Once Xlib's default handler ended the game with
    exit code 1 and its dump."""
    end_in_every_phase(tools, [("intro", reach_intro), ("prompt", reach_prompt),
                               ("text screen of EXAMINE TICKET", reach_text_screen),
                               ("help screen", reach_help_screen),
                               ("prompt under Pause", reach_pause),
                               ("end prompt after QUIT", reach_end_prompt)],
                       "destroyed", lambda game: (tools.xdotool, "windowclose", game.window))


def case_break_keys(tools, args):
    """Ctrl+Scroll Lock at the intro, Break (Ctrl+Pause) at the prompt and on the help screen:
    exit code 0 within 200 ms."""
    phases = [("Ctrl+Scroll Lock at the intro", reach_intro, "ctrl+Scroll_Lock"),
              ("Break at the prompt", reach_prompt, "ctrl+Pause"),
              ("Break on the help screen", reach_help_screen, "ctrl+Pause")]
    with XServer(tools) as server:
        for what, reach, keys in phases:
            game = Game(tools, server)
            try:
                reach(game, tools)
                expect_quick_exit(game, what,
                                  lambda: game.start_x_client(tools.xdotool, "key", keys))
            finally:
                game.kill()


def countdown_frozen(game, what):
    """Fails unless the countdown stands still for half a second."""
    time.sleep(0.3)
    frozen = game.screen()
    time.sleep(0.5)
    if game.screen()[1] != frozen[1]:
        raise Failure(f"{what}: the countdown went on while paused")
    return frozen


def case_pause(tools, args):
    """Pause freezes the prompt; the next key resumes it, a lone Shift too, and is consumed."""
    with XServer(tools) as server:
        game = Game(tools, server)
        try:
            start_first_turn(game, tools)
            game.key("Pause")
            frozen = countdown_frozen(game, "Pause")
            game.key("shift")  # once it took a key other than a lone modifier
            game.wait_for("the countdown going on after a lone Shift",
                          lambda r: countdown(r) is not None and r[1] != frozen[1])
            game.key("Pause")
            countdown_frozen(game, "Pause again")
            game.type("x")  # resumes, and is not typed
            game.type("n")
            game.key("Return")
            game.wait_for("location 2 (the command was N, not XN)",
                          lambda r: cell(r, 14, 41) == "E" and cell(r, 15, 39) == "S")
        finally:
            game.kill()


def case_other_keys(tools, args):
    """Scroll Lock, Menu, Super and Print Screen are key presses: they end the intro's waits and
    the help screen's, and type nothing at the prompt."""
    with XServer(tools) as server:
        game = Game(tools, server)
        try:
            game.wait_for("the intro box", shows_intro(tools))
            game.key("Scroll_Lock", "Menu")
            game.wait_for("the first turn screen, after Scroll Lock and Menu", shows_turn_screen)
            game.type("n")
            game.key("Super_L", "Print", "Scroll_Lock", "Menu")
            game.wait_for("the echo N alone", lambda r: any(x == "> N".ljust(80) for x in r))
            game.key("BackSpace")
            game.command("help")
            game.wait_for("the help screen", lambda r: row(r, 1).startswith("HERE ARE SOME BASIC"))
            game.key("Super_L", "Print")
            game.wait_for("the turn screen, after Super and Print Screen", shows_turn_screen)
            game.command("help")
            game.wait_for("the help screen", lambda r: row(r, 1).startswith("HERE ARE SOME BASIC"))
            game.key("Scroll_Lock")  # once ignored, so that the next key left the help up
            game.type("x")
            game.wait_for("the turn screen, after Scroll Lock and x", shows_turn_screen)
        finally:
            game.kill()


def case_typed_marks(tools, args):
    """Question marks, commas and apostrophes reach the prompt and show in the echo, and make no
    difference to a command: HELP? opens the help screen and NORTH, moves."""
    with XServer(tools) as server:
        game = Game(tools, server)

        def enter(typed, what, test):
            game.type(typed)
            echo = "> " + typed.upper()
            game.wait_for(f"the echo {echo}", lambda r: any(x == echo.ljust(80) for x in r))
            game.key("Return")
            game.wait_for(f"{what} after {echo}", test)
        try:
            start_first_turn(game, tools)
            enter("help?", "the help screen",
                  lambda r: row(r, 1).startswith("HERE ARE SOME BASIC"))
            game.type("x")
            game.type("y")
            game.wait_for("location 1 after the help screen", shows_location(tools, 1))
            enter("north,", "location 2", shows_location(tools, 2))
            enter("'n,?", "location 2 again (N is not open from there)", shows_location(tools, 2))
        finally:
            game.kill()


def case_type_after_text_screen(tools, args):
    """A command typed 15 ms after the key that leaves a text screen, at 25 ms a key, arrives
    whole: once the prompt's first letters went while it emptied its queues."""
    with XServer(tools) as server:
        game = Game(tools, server)
        try:
            start_first_turn(game, tools)
            here = 1
            for attempt, (word, there) in enumerate([("north", 2), ("south", 1), ("north", 2)], 1):
                game.command("examine ticket")
                game.wait_for("the ticket's text screen",
                              lambda r: row(r, 1).startswith("The sorta ticket one would expect"))
                time.sleep(1)  # the wait for a key has gone idle
                game.settle()
                game.x(tools.xdotool, "key", "space", "sleep", "0.015",
                       "type", "--delay", "25", word)
                echo = "> " + word.upper()
                game.wait_for(f"attempt {attempt}: the echo {echo} at location {here}",
                              lambda r: any(x == echo.ljust(80) for x in r[18:28]))
                game.key("Return")
                game.wait_for(f"attempt {attempt}: location {there}", shows_location(tools, there))
                here = there
        finally:
            game.kill()


def case_deadline_long_passed(tools, args):
    """The clock moved on 14 hours while a text screen waited: the next prompt times out."""
    with XServer(tools) as server, tempfile.TemporaryDirectory() as folder:
        clock = os.path.join(folder, "faketime")
        with open(clock, "w") as f:
            f.write("+0\n")
        env = {"LD_PRELOAD": tools.faketime, "FAKETIME_TIMESTAMP_FILE": clock,
               "FAKETIME_NO_CACHE": "1", "FAKETIME_DONT_FAKE_MONOTONIC": "1"}
        game = Game(tools, server, env=env)
        try:
            reach_text_screen(game, tools)
            with open(clock, "w") as f:
                f.write("+14h\n")
            game.type("x")
            game.wait_for("the time-out screen under the end prompt",
                          lambda r: row(r, 1).startswith("You get lost within the")
                          and row(r, 30) == END_PROMPT)
            game.type("x")
            game.expect_exit(0)
        finally:
            game.kill()


def wait_for_window(game, what, size, test):
    """Waits until the window is `size`, black around its picture, and `test` holds for the
    cells it shows whole (Game.cut_screen)."""
    return game.wait_for(what, lambda r: game.window_size == size and game.border_black
                         and test(r), look=game.cut_screen)


def case_small_window(tools, args):
    """The window resized (no window manager) to 1x1, 320x240, 639x479 and 1280x479: each shows
    what it has room for of the picture, its top left (across 1280, centred), and the game takes
    the keys typed meanwhile; at 640x480 again the whole picture returns. Then Alt+Enter on a
    600x400 X screen shows the top left, countdown and prompt included, and back again. The
    second game is expected to show the screens the first one showed."""
    with XServer(tools, size="1600x1000x24") as server:
        game = Game(tools, server)
        try:
            intro = game.wait_for("the intro box", shows_intro(tools))
            game.type("ab")
            first_turn = game.wait_for("the first turn screen", shows_turn_screen)
            typed = with_echo(first_turn, "N")
            # Room on the X screen for the window at 1280 across.
            game.x(tools.xdotool, "windowmove", game.window, "0", "0")
            for size, expected, keys in (((1, 1), first_turn, "n"), ((320, 240), first_turn, ""),
                                         ((639, 479), typed, ""), ((1280, 479), typed, "Return")):
                game.x(tools.xdotool, "windowsize", game.window, *map(str, size))
                wait_for_window(game, f"the window at {size[0]}x{size[1]}", size,
                                shows_part(expected))
                if keys:
                    game.key(keys)
            wait_for_window(game, "location 2 at 1280x479", (1280, 479), shows_location(tools, 2))
            game.x(tools.xdotool, "windowsize", game.window, "640", "480")
            location_2 = wait_for_window(game, "the whole of location 2 at 640x480", (640, 480),
                                         shows_location(tools, 2))
            game.command("quit")
            end = game.wait_for("the end prompt", lambda r: row(r, 30) == END_PROMPT)
            game.type("x")
            game.expect_exit(0)
        finally:
            game.kill()

    with XServer(tools, size="600x400x24") as server:
        game = Game(tools, server)
        try:
            # The 640x480 window hangs over the X screen's edges; its middle shows.
            wait_for_window(game, "the intro box", (640, 480), shows_part(intro))
            game.type("ab")
            wait_for_window(game, "the first turn screen", (640, 480), shows_part(first_turn))
            game.key("alt+Return")
            wait_for_window(game, "the full screen's top left", (600, 400), shows_part(first_turn))
            game.type("n")
            wait_for_window(game, "the echo N in full screen", (600, 400), shows_part(typed))
            game.key("alt+Return")
            wait_for_window(game, "the window again", (640, 480), shows_part(typed))
            game.key("Return")
            wait_for_window(game, "location 2", (640, 480), shows_part(location_2))
            # The bottom rows onto the X screen, for the end prompt.
            game.x(tools.xdotool, "windowmove", game.window, "-40", "-80")
            game.command("quit")
            wait_for_window(game, "the end prompt", (640, 480), shows_part(end))
            game.type("x")
            game.expect_exit(0)
        finally:
            game.kill()


def case_full_screen(tools, args):
    """Alt+Enter: the picture doubled and centred on black, and no key for the game; again: back
    to 640x480."""
    with XServer(tools, size="1600x1000x24") as server:
        game = Game(tools, server)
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
    fields = stat_fields(stat_path)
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
        game = Game(tools, server)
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


CRASH_SIGNALS = {signal.SIGSEGV, signal.SIGABRT, signal.SIGBUS, signal.SIGILL, signal.SIGFPE}


def case_x_server_dies(tools, args):
    """The X server killed (SIGKILL) under the prompt: a lost connection, not a window gone. The
    program ends within a few seconds with exit code 1 and the game's one line on stderr,
    instead of hanging or crashing; once both its threads printed Xlib's notice."""
    with XServer(tools) as server:
        game = Game(tools, server)
        try:
            start_first_turn(game, tools)
            elapsed, code = game.time_exit(server.process.kill)
            print(f"X server killed at the prompt: exit code {code} after {1000 * elapsed:.0f} ms;"
                  f" stderr: {game.stderr().strip()!r}")
            if -code in CRASH_SIGNALS:
                raise Failure(f"marrowgloam crashed ({signal.Signals(-code).name}) when its X "
                              f"server went away; stderr: {game.stderr()!r}")
            expected = f"marrowgloam: lost the connection to the X display {server.display}\n"
            if code != 1 or game.stderr() != expected:
                raise Failure(f"X server killed: exit code {code} and stderr {game.stderr()!r}, "
                              f"expected 1 and {expected!r}")
        finally:
            game.kill()


def file_rules(tools, home, cwd):
    """What the game may touch in the file system, first match wins: (allowed, the system calls
    the rule is for (empty: all), a pattern of the path, why). A path no rule matches is an
    offence. HOME and the current directory are fresh directories of the case, so that a file
    of the game's own shows up under one of them."""
    rules = [
        (True, {"execve"}, f"^{re.escape(tools.game)}$", "the game itself"),
        (True, {"execve"}, r"/dbus-launch$", "libdbus looking for a session bus to start"),
        (False, {"execve", "execveat"}, "", "another program"),
        (True, set(), rf"^{re.escape(home)}/\.(Xauthority|XCompose)$",
         "the user's X authority file and compose table"),
        (False, set(), rf"^{re.escape(home)}(/|$)", "a file under $HOME"),
        (False, set(), rf"^{re.escape(cwd)}(/|$)", "a file under the current directory"),
        (False, set(), r"consolefonts|\.psfu?(\.gz)?$", "a font file: the font is compiled in"),
        (True, set(), r"^/(usr/)?lib(32|64)?/", "shared libraries, locale data, gconv modules"),
        (True, set(), r"^/etc/ld\.so\.", "the dynamic loader"),
        (True, set(), r"^/etc/localtime$", "the time zone, for the time of day"),
        (True, set(), r"^/usr/share/(X11|locale)/", "libX11's locale data, libc's locale aliases"),
        (True, set(), r"^/var/cache/libx11/compose/", "libX11's compose cache"),
        (True, set(), r"^/(var/lib/dbus|etc)/machine-id$", "libdbus's machine id"),
        (True, set(), r"^/(proc|sys|dev)/", "the kernel's views of the process and machine"),
        (True, set(), r"^/run/WSL$", "SDL asking whether it runs under WSL"),
        (True, set(), r"^/tmp/\.X11-unix/", "the X server's socket directory"),
    ]
    if os.environ.get("XAUTHORITY"):
        rules.insert(0, (True, set(), f"^{re.escape(os.environ['XAUTHORITY'])}$",
                         "the X authority file of $XAUTHORITY"))
    return rules


TRACE_CALL = re.compile(r"^\d+ +(\w+)\((.*)")  # "PID call(arguments..."
NO_ADDRESS_CALLS = {"getpeername", "getsockname", "getsockopt", "setsockopt", "recvfrom",
                    "recvmsg", "recvmmsg", "shutdown", "socketpair"}


def judge_call(call, arguments, rules, x_socket):
    """(allowed, why) for one traced call, or None for a call with no path or address."""
    if call == "socket":
        if arguments.startswith("AF_UNIX"):
            return True, "a Unix socket"
        return False, "a socket other than a Unix socket"
    if call == "connect":
        address = re.search(r'sun_path=(@?)"([^"]*)"', arguments)
        if address and x_socket.match(address.group(1) + address.group(2)):
            return True, "the X server's socket"
        return False, "a connection elsewhere than to the X server"
    if call in ("bind", "listen", "accept", "accept4"):
        return False, "a socket that serves"
    if call in ("sendto", "sendmsg", "sendmmsg"):
        return (False, "sending to an address") if "sa_family=" in arguments else None
    if call in NO_ADDRESS_CALLS:
        return None
    path = C_STRING.search(arguments)
    if path is None or path.group(1) == "":
        return None  # no path, or one relative to an open file (AT_EMPTY_PATH)
    path = path.group(1)
    if not path.startswith("/"):
        return False, "a path relative to the current directory"
    for allowed, calls, pattern, why in rules:
        if (not calls or call in calls) and re.search(pattern, path):
            return allowed, why
    return False, "no rule allows it"


def case_strace(tools, args):
    """A short session under strace: the game opens no file of its own (none under the current
    directory or $HOME, not the font), only what its libraries read, and connects to the X
    server's socket alone."""
    probe = subprocess.run([tools.strace, "-o", os.devnull, "--", "true"], capture_output=True,
                           timeout=30)
    if probe.returncode != 0:
        raise Skip(f"strace cannot trace here: {probe.stderr.decode(errors='replace').strip()}")
    with tempfile.TemporaryDirectory(prefix="marrowgloam-strace-") as scratch:
        home, cwd, log = (os.path.join(scratch, name) for name in ("home", "cwd", "trace.log"))
        os.mkdir(home)
        os.mkdir(cwd)
        with XServer(tools) as server:
            # Without a session bus address, SDL's D-Bus use (the screen saver) stays the same
            # whatever bus the environment has.
            game = Game(tools, server,
                        wrapper=[tools.strace, "-f", "-e", "trace=%file,%network", "-o", log, "--"],
                        cwd=cwd, env={"HOME": home, "DBUS_SESSION_BUS_ADDRESS": None})
            try:
                start_first_turn(game, tools)
                game.command("n")
                game.wait_for("location 2", shows_location(tools, 2))
                game.command("quit")
                game.wait_for("the end prompt", lambda r: row(r, 30) == END_PROMPT)
                game.type("x")
                game.expect_exit(0)
            finally:
                game.kill()
            x_socket = re.compile(rf"^@?/tmp/\.X11-unix/X{server.number}$")
        rules = file_rules(tools, home, cwd)
        offences, allowed = [], collections.Counter()
        with open(log, errors="replace") as trace:
            for line in trace:
                match = TRACE_CALL.match(line)
                verdict = match and judge_call(*match.groups(), rules, x_socket)
                if verdict and verdict[0]:
                    allowed[verdict[1]] += 1
                elif verdict:
                    offences.append(f"{verdict[1]}: {line.rstrip()}")
    print("allowed calls: " + "; ".join(f"{why} {n}" for why, n in allowed.most_common()))
    if offences:
        raise Failure(f"{len(offences)} calls outside the allowed list:\n" + "\n".join(offences))
    for needed in ("the game itself", "the X server's socket", "shared libraries, locale data, "
                   "gconv modules"):
        if not allowed[needed]:
            raise Failure(f"the trace shows nothing of {needed}: it cannot have traced the game")


CASES = {name[len("case_"):]: f for name, f in globals().items() if name.startswith("case_")}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game", required=True)
    parser.add_argument("--decoder", required=True)
    parser.add_argument("--closer", required=True)
    parser.add_argument("--intro-box", required=True)
    parser.add_argument("--location-table", required=True)
    parser.add_argument("--ending-screens", required=True)
    parser.add_argument("--xvfb", default="Xvfb")
    parser.add_argument("--xdotool", default="xdotool")
    parser.add_argument("--xwd", default="xwd")
    parser.add_argument("--convert", default="/usr/bin/convert")
    parser.add_argument("--strace", default="strace")
    parser.add_argument("--faketime", default="/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1",
                        help="libfaketime's library, which moves the game's clock")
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
    except Skip as skip:
        print(f"skipped window.{args.case}: {skip}")
        return SKIPPED
    print(f"passed window.{args.case} in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
