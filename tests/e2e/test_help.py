"""End to end: F1 help with the real vantic in tmux and the help file shipped beside it, on the
Main menu and on the Code screen read from a simulated pager."""
import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_session import make_workdir  # noqa: E402
from pagersim_process import PAGER_IMAGE, VANTIC, Pagersim, start_vantic, write_settings  # noqa: E402

HELP_FILE = os.path.join(os.path.dirname(VANTIC), "VANTIC.HLP")
PAGE_LINES = 15
PAGE_WIDTH = 76


def topic_lines(key):
    """The text lines of a topic of the shipped help file."""
    with open(HELP_FILE, encoding="ascii") as f:
        lines = f.read().split("\n")
    start = lines.index(".INDEX " + key) + 1
    end = start
    while end < len(lines) and ".INDEX" not in lines[end]:
        end += 1
    topic = lines[start:end]
    if end == len(lines) and topic and topic[-1] == "":  # the file's last line feed
        topic.pop()
    return topic


def shown_page(screen):
    """The 15 text rows of the help screen, columns 2..77, trailing blanks removed."""
    rows = screen.split("\n")
    return [rows[r][2:2 + PAGE_WIDTH].rstrip() for r in range(6, 6 + PAGE_LINES)]


def expected_page(topic, first):
    page = [line[:PAGE_WIDTH].rstrip() for line in topic[first:first + PAGE_LINES]]
    return page + [""] * (PAGE_LINES - len(page))


class HelpTest(unittest.TestCase):
    def setUp(self):
        self.workdir = make_workdir(None)
        self.addCleanup(shutil.rmtree, self.workdir, True)
        write_settings(self.workdir)
        shutil.copy(HELP_FILE, os.path.join(self.workdir, "VANTIC.HLP"))
        self.link = os.path.join(self.workdir, "com1")
        with open(os.path.join(self.workdir, "p1.img"), "wb") as f:
            with open(PAGER_IMAGE, "rb") as image:
                f.write(image.read())
        self.sim = Pagersim(self.workdir, "p1", self.link)
        self.addCleanup(self.sim.stop)
        self.session = start_vantic(self, self.workdir, self.link)

    def wait_page(self, topic, first, timeout=10.0):
        """Waits until the help screen shows the topic from its line first (0-based)."""
        want = expected_page(topic, first)
        deadline = time.time() + timeout
        while time.time() < deadline:
            page = shown_page(self.session.screen())
            if page == want:
                return
            time.sleep(0.05)
        self.assertEqual(shown_page(self.session.screen()), want)

    def wait_screen(self, before, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.session.screen() == before:
                return
            time.sleep(0.05)
        self.assertEqual(self.session.screen(), before)

    def test_main_menu_help_pages_through_its_topic(self):
        s = self.session
        topic = topic_lines("MAIN.HLP")
        self.assertGreater(len(topic), 40, "the Main menu topic is long enough to page")
        before = s.screen()
        s.send("F1")
        screen = s.wait_for("MAIN MENU")
        self.assertTrue(screen.split("\n")[4].startswith("\u2551HELP"), screen)
        self.assertIn("KEY", screen.split("\n")[23])
        self.wait_page(topic, 0)
        s.send("PageDown")  # eleven lines on: lines 12..26
        self.wait_page(topic, 11)
        s.send("PageDown")
        self.wait_page(topic, 22)
        s.send("Down")
        self.wait_page(topic, 23)
        s.send("PageUp")
        self.wait_page(topic, 12)
        s.send("End")  # the last 14 lines
        self.wait_page(topic, len(topic) - 14)
        s.send("Home")
        self.wait_page(topic, 0)
        s.send("Escape")
        self.wait_screen(before)

    def test_code_screen_frequency_help(self):
        s = self.session
        s.send("F3")
        s.wait_for("Main:Code;", timeout=30)
        s.wait_for("Enter characters.")  # the inventory number, where the screen starts
        for _ in range(4):  # operating mode, coding format, receiver type, frequency
            s.send("Down")
        s.wait_for("Enter digits.")
        before = s.screen()
        s.send("F1")
        s.wait_for("CODE SCREEN - FREQUENCY")
        self.wait_page(topic_lines("FREQ.HLP"), 0)
        s.send("F10")
        self.wait_screen(before)


if __name__ == "__main__":
    unittest.main(verbosity=2)
