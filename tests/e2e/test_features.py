"""End to end: a Features and a More Features value changed in the real vantic, programmed into
the simulated pager and read back by a new run."""
import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_session import make_workdir  # noqa: E402
from pagersim_process import PAGER_IMAGE, Pagersim, start_vantic, write_settings  # noqa: E402

RETAIN_FLAGS = 122   # b4: Retain Errored Numeric Msg
FEATURE_FLAGS = 118  # b5: Print Enabled


def cell(screen, row, col, length):
    lines = screen.splitlines()
    return lines[row][col:col + length] if row < len(lines) else ""


class FeaturesTest(unittest.TestCase):
    def setUp(self):
        self.workdir = make_workdir(None)
        self.addCleanup(shutil.rmtree, self.workdir, True)
        write_settings(self.workdir)
        self.link = os.path.join(self.workdir, "com1")
        shutil.copy(PAGER_IMAGE, os.path.join(self.workdir, "p1.img"))

    def start_pager(self):
        sim = Pagersim(self.workdir, "p1", self.link)
        self.addCleanup(sim.stop)
        return sim

    def read_features(self, s):
        """Reads the pager and opens the Features screen; returns its screen."""
        s.send("F3")
        s.wait_for("Main:Code;", timeout=30)
        s.send("F8")
        return s.wait_for("Main:Features;")

    def test_features_are_programmed_and_read_back(self):
        sim = self.start_pager()
        s = start_vantic(self, self.workdir, self.link)
        screen = self.read_features(s)
        self.assertEqual(cell(screen, 6, 4, 26), "Retain Errored Numeric Msg")
        self.assertEqual(cell(screen, 6, 32, 3), "No ")
        s.send("Space")
        s.wait_for("Yes")
        screen = s.screen()
        self.assertEqual(cell(screen, 6, 32, 3), "Yes")
        s.send("F8")
        screen = s.wait_for("Main:MoreFeatures;")
        self.assertEqual(cell(screen, 11, 4, 13), "Print Enabled")
        self.assertEqual(cell(screen, 11, 32, 3), "No ")
        s.send("Down", "Down", "Down", "Down", "Down", "Space")  # gauge on: 1..5, then 6
        deadline = time.time() + 10
        while cell(s.screen(), 11, 32, 3) != "Yes" and time.time() < deadline:
            time.sleep(0.05)
        self.assertEqual(cell(s.screen(), 11, 32, 3), "Yes")
        s.send("F2")
        s.wait_for("Programming pager", timeout=30)
        s.wait_for("F3   - READ a pager", timeout=40)  # programmed, the editor left
        self.assertIn("clock set to", sim.log_text())
        image = sim.stored()
        self.assertTrue(image[RETAIN_FLAGS] & 0x10)
        self.assertTrue(image[FEATURE_FLAGS] & 0x20)
        s.send("F10")
        s.wait_for("Press F10 to EXIT")
        s.send("F10")
        s.wait_for("STATUS=0")
        s.stop()
        sim.stop()

        # A new run against the pager with the programmed image.
        self.start_pager()
        s = start_vantic(self, self.workdir, self.link)
        screen = self.read_features(s)
        self.assertEqual(cell(screen, 6, 32, 3), "Yes")
        s.send("F8")
        screen = s.wait_for("Main:MoreFeatures;")
        self.assertEqual(cell(screen, 11, 32, 3), "Yes")


if __name__ == "__main__":
    unittest.main(verbosity=2)
