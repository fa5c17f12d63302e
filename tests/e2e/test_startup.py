"""End to end: the real vantic binary in tmux at 80x25."""
import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_session import TmuxSession, make_workdir  # noqa: E402

VANTIC = os.environ["VANTIC_BIN"]
SOURCE = os.environ["VANTIC_SOURCE_DIR"]


class StartupTest(unittest.TestCase):
    def session(self, with_settings=True):
        workdir = make_workdir(os.path.join(SOURCE, "scripts", "demo-vantic.fil")
                               if with_settings else None)
        self.addCleanup(shutil.rmtree, workdir, True)
        s = TmuxSession(workdir, env={"VANTIC_DRIVE_C": workdir})
        self.addCleanup(s.stop)
        s.start()
        return s

    def test_title_menu_and_exit(self):
        s = self.session()
        s.run("%s; echo STATUS=$?" % VANTIC)
        screen = s.wait_for("Press Any Key To Continue")
        self.assertIn("TELVORAN INC.", screen)
        self.assertIn("R02.00.00", screen)
        s.send("Space")
        screen = s.wait_for("Main;")
        self.assertIn("F3   - READ a pager", screen)
        self.assertIn("Select key F1 - F10", screen)
        s.send("Escape")
        screen = s.wait_for("Press F10 to EXIT")
        self.assertIn("Press any other key to continue", screen)
        s.send("Enter")  # any key but F10 keeps the menu
        s.wait_gone("Press F10 to EXIT")
        s.send("Escape")
        s.wait_for("Press F10 to EXIT")
        s.send("F10")
        screen = s.wait_for("STATUS=0")
        self.assertNotIn("Main;", screen)
        self.assertIn("e2e$", screen.split("STATUS=0")[1])

    def test_missing_settings_file(self):
        s = self.session(with_settings=False)
        s.run("%s; echo STATUS=$?" % VANTIC)
        s.wait_for("Press Any Key To Continue")
        s.send("Space")
        screen = s.wait_for("This program will not operate unless installed using the")
        self.assertIn("be able to locate the archive path and parameters properly.", screen)
        s.send("Space")
        s.wait_for("STATUS=218")


if __name__ == "__main__":
    unittest.main(verbosity=2)
