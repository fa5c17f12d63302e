"""The Service menu end to end: vantic in tmux against a pagersim, with the helpers that wait
for the pager's side of each exchange in the simulator's log."""
import os
import re
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_session import make_workdir  # noqa: E402
from pagersim_process import PAGER_IMAGE, Pagersim, start_vantic, write_settings  # noqa: E402

# After the pager took a test command the program waits a second before it reads the reply
# (and two after a display pattern); keys typed meanwhile are lost in its receive loop.
REPLY_PAUSE = 1.6
PATTERN_PAUSE = 2.6


class ServiceE2ETest(unittest.TestCase):
    def setUp(self):
        self.workdir = make_workdir(None)
        self.addCleanup(shutil.rmtree, self.workdir, True)
        write_settings(self.workdir)
        self.link = os.path.join(self.workdir, "com1")
        self.sim = None
        self.s = None

    def pager(self, name="p1", image=PAGER_IMAGE, options=()):
        """Puts a pager into the box: its image (None: unprogrammed) and pagersim options."""
        if self.sim is not None:
            self.sim.stop()
        if image is not None:
            shutil.copy(image, os.path.join(self.workdir, name + ".img"))
        self.sim = Pagersim(self.workdir, name, self.link, list(options))
        self.addCleanup(self.sim.stop)
        return self.sim

    def start(self):
        self.s = start_vantic(self, self.workdir, self.link)
        return self.s

    # ---- The screen ----

    def rows(self):
        return self.s.screen().splitlines()

    def text_at(self, row, col, length):
        rows = self.rows()
        return rows[row][col:col + length] if row < len(rows) else ""

    def wait_text_at(self, row, col, text, timeout=15):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.text_at(row, col, len(text)) == text:
                return
            time.sleep(0.05)
        self.fail("timed out waiting for %r at (%d, %d); screen:\n%s"
                  % (text, row, col, self.s.screen()))

    # ---- The simulator's log ----

    def log_lines(self, pattern):
        """The log lines that match the regular expression, in order."""
        return [line for line in self.sim.log_text().splitlines() if re.search(pattern, line)]

    def wait_log(self, pattern, count=1, timeout=15):
        """Waits until `count` log lines match pattern; returns them."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            lines = self.log_lines(pattern)
            if len(lines) >= count:
                return lines
            time.sleep(0.05)
        self.fail("timed out waiting for %d x %r; log:\n%s\nscreen:\n%s"
                  % (count, pattern, self.sim.log_text(), self.s.screen()))

    def commands(self):
        """The test command bytes the pager took (not the sub-commands), in order."""
        return [int(m.group(1)) for m in
                (re.search(r"PC> test command (\d+)", line) for line in
                 self.sim.log_text().splitlines()) if m]

    def press(self, key, pattern, pause=REPLY_PAUSE):
        """Presses key, waits until the pager took what it sends (one more log line matching
        pattern), then until the program has read the pager's reply."""
        before = len(self.log_lines(pattern))
        self.s.send(key)
        lines = self.wait_log(pattern, before + 1)
        time.sleep(pause)
        return lines

    # ---- Getting there ----

    def service_menu(self):
        self.s.send("F2")
        self.s.wait_for("Main:Service;")

    def enter_test_mode(self):
        """From the Service menu into test mode."""
        self.s.send("F5")
        self.s.wait_for("Main:Service:TestMode;", timeout=20)

    def down(self, n):
        for _ in range(n):
            self.s.send("Down")

    def run_item(self, moves, command, pause=REPLY_PAUSE):
        """Moves the highlight down `moves` times and sends the item with F3."""
        self.down(moves)
        self.press("F3", r"PC> test command %d\b" % command, pause)


def main():
    unittest.main(verbosity=2)
