"""End to end: the communication setup changes the settings file, and the next run of vantic
works with what was saved."""
import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_session import make_workdir  # noqa: E402
from pagersim_process import PAGER_IMAGE, VANTIC, Pagersim, start_vantic, write_settings  # noqa: E402,E501


class CommSetupTest(unittest.TestCase):
    def setUp(self):
        self.workdir = make_workdir(None)
        self.addCleanup(shutil.rmtree, self.workdir, True)
        write_settings(self.workdir)  # COM1: at 9600 bit/s, no software password
        self.link = os.path.join(self.workdir, "com1")

    def settings_lines(self):
        with open(os.path.join(self.workdir, "VANTIC.FIL"), newline="") as f:
            return f.read().split("\r\n")

    def test_bit_rate_and_password_hold_for_the_next_run(self):
        shutil.copy(PAGER_IMAGE, os.path.join(self.workdir, "p1.img"))
        sim = Pagersim(self.workdir, "p1", self.link, ["--rate", "4800"])
        self.addCleanup(sim.stop)
        s = start_vantic(self, self.workdir, self.link)

        s.send("F9")
        s.wait_for("F7   - Color Configuration")
        s.send("F3")
        screen = s.wait_for("Main:Setup:Comm;")
        self.assertIn("9600", screen)
        s.send("Down")
        s.wait_for("Enter characters.")
        s.send_text("e2e pw")
        s.send("Down", "Down")  # past the Com Port to the Bit Rate
        s.wait_for("Use SPACE BAR to select.")
        s.send("Space")
        screen = s.wait_for("4800")
        self.assertIn("... ..", screen)  # the password, masked
        self.assertNotIn("E2E PW", screen)
        s.send("F8")
        s.wait_for("SAVE Will Replace Current Configuration")
        s.send("F8")
        s.wait_gone("SAVE Will Replace Current Configuration")
        s.send("Escape")
        s.wait_for("F3   - READ a pager")
        s.send("Escape")
        s.wait_for("Press F10 to EXIT")
        s.send("F10")
        s.wait_for("STATUS=0")

        lines = self.settings_lines()
        self.assertEqual(lines[3], "4800")
        self.assertEqual(len(lines[1]), 10)
        self.assertNotIn("E2E", lines[1])  # scrambled, never in the clear
        self.assertEqual(sim.log_text(), "")  # this run never opened the port

        # The next run asks for the password and opens the port at 4800 bit/s.
        s.run("clear; %s; echo SECOND=$?" % VANTIC)
        s.wait_for("Press Any Key To Continue")
        s.send("Space")
        s.wait_for("Enter Current Password")
        s.send_text("e2e pw")
        s.send("Enter")
        s.wait_for("F3   - READ a pager")
        s.send("F3")
        screen = s.wait_for("Main:Code;", timeout=30)
        self.assertIn("1234567", screen)
        log = sim.log_text()
        self.assertIn("line 4800 bit/s", log)
        self.assertLess(log.index("line 4800 bit/s"), log.index("probe"))
        self.assertNotIn("line 9600", log)


if __name__ == "__main__":
    unittest.main(verbosity=2)
