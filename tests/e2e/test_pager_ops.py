"""End to end: reading and programming pagers with the real vantic in tmux against pagersim on a
pseudo-terminal."""
import os
import re
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_session import make_workdir  # noqa: E402
from pagersim_process import (  # noqa: E402
    CODE_A, FREQUENCY, IMAGE_BYTES, INVENTORY, PAGER_IMAGE, PARTITION, SERIAL, Pagersim,
    start_vantic, write_settings)


def frequency_bytes(mhz_text):
    units = int(mhz_text.replace(".", ""))  # "136.0008" -> 1360008 units of 100 Hz
    return bytes([(units >> 16) & 0xFF, (units >> 8) & 0xFF, units & 0xFF])


class PagerOpsTest(unittest.TestCase):
    def setUp(self):
        self.workdir = make_workdir(None)
        self.addCleanup(shutil.rmtree, self.workdir, True)
        write_settings(self.workdir)
        self.link = os.path.join(self.workdir, "com1")
        self.sims = []

    def pager(self, name, image=PAGER_IMAGE, options=()):
        """Puts a pager into the box: its image (None: unprogrammed) and pagersim options."""
        for sim in self.sims:
            sim.stop()
        if image is not None:
            shutil.copy(image, os.path.join(self.workdir, name + ".img"))
        sim = Pagersim(self.workdir, name, self.link, options)
        self.sims.append(sim)
        self.addCleanup(sim.stop)
        return sim

    def start_vantic(self):
        self.session = start_vantic(self, self.workdir, self.link)
        return self.session

    def read_into_code_screen(self, key="F3"):
        s = self.session
        s.send(key)
        screen = s.wait_for("Main:Code;", timeout=30)
        return screen

    def wait_programmed(self, sim, count, timeout=40):
        """Waits until the pager has stored `count` images and its clock was set each time."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            log = sim.log_text()
            if log.count("clock set to") >= count and self.session_idle():
                return log
            time.sleep(0.1)
        raise AssertionError("not programmed %d times; log:\n%s\nscreen:\n%s"
                             % (count, log, self.session.screen()))

    def session_idle(self):
        return "Please wait..." not in self.session.screen()

    def test_read_shows_the_pagers_values(self):
        self.pager("p1")
        s = self.start_vantic()
        s.send("F3")
        s.wait_for("Reading pager", timeout=10)
        # The bar in the box follows the image on its way in.
        partial = False
        deadline = time.time() + 30
        while time.time() < deadline:
            screen = s.screen()
            if "Main:Code;" in screen:
                break
            partial = partial or any("\u2588\u2591" in line for line in screen.splitlines())
            time.sleep(0.03)
        self.assertTrue(partial, "no partly filled transfer bar was seen")
        screen = s.wait_for("Main:Code;")
        self.assertIn("1234567", screen)
        self.assertIn("152.5800", screen)
        self.assertIn("E2E0001", screen)
        self.assertIn("Q7E2E00001", screen)
        self.assertNotIn("Please wait...", screen)

    def test_change_code_and_frequency_then_program(self):
        sim = self.pager("p1")
        s = self.start_vantic()
        self.read_into_code_screen()
        # From the inventory number: operating mode, coding format, receiver type, frequency.
        s.send("Enter", "Enter", "Enter", "Enter")
        s.send_text("1360008")
        s.send("Enter", "Enter")  # receiver IC type, then code A
        s.send_text("0000008")
        s.send("Enter")
        screen = s.wait_for("136.0008")
        self.assertIn("0000008", screen)
        s.send("F2")
        s.wait_for("Programming pager", timeout=10)
        log = self.wait_programmed(sim, 1)
        image = sim.stored()
        self.assertEqual(len(image), IMAGE_BYTES)
        self.assertEqual(image[CODE_A:CODE_A + 3], bytes([0x00, 0x00, 0x04]))
        self.assertEqual(image[FREQUENCY:FREQUENCY + 3], frequency_bytes("136.0008"))
        self.assertEqual(image[FREQUENCY:FREQUENCY + 3], bytes([0x14, 0xC0, 0x88]))
        # The pager was read extended first, then written, then its clock was set.
        self.assertRegex(log, r"ReadPager\s+66 01 0D")
        program_at = log.index("ProgramPager")
        clock_at = log.index("SetPagerClock")
        self.assertLess(program_at, clock_at)
        now = time.localtime()
        clock = re.search(r"clock set to (\d+):(\d+) (\d+)\.(\d+)\.(\d+)", log)
        self.assertIsNotNone(clock, log)
        hour, minute, day, month, year = (int(g) for g in clock.groups())
        self.assertEqual((day, month, year), (now.tm_mday, now.tm_mon, now.tm_year % 100))
        self.assertLess(abs(hour * 60 + minute - (now.tm_hour * 60 + now.tm_min)) % 1440, 3)
        # F2 on the Code screen also leaves the editor: the Main menu again.
        s.wait_gone("Main:Code;")
        s.wait_for("F3   - READ a pager")

    def test_sequential_run_of_three_pagers(self):
        self.pager("p1")
        s = self.start_vantic()
        screen = self.read_into_code_screen("F6")
        self.assertIn("Sequential Code Increment [1]", screen)
        for n, name in enumerate(["p1", "p2", "p3"]):
            sim = self.sims[-1] if n == 0 else self.pager(name)
            s.send("F2")
            self.wait_programmed(sim, 1)
            stored = sim.stored()
            self.assertEqual(stored[INVENTORY:INVENTORY + 10], ("E2E000%d   " % (n + 1)).encode())
            # The screen shows the next pager's code and inventory number.
            s.wait_for("E2E000%d" % (n + 2))
            screen = s.wait_for("%07d" % (1234567 + n + 1))
            self.assertIn("Main:Code;", screen)
        codes = [self.sims[k].stored()[CODE_A:CODE_A + 3] for k in range(3)]
        self.assertEqual(len(set(codes)), 3)  # each pager got its own code

    def test_unprogrammed_pager(self):
        sim = self.pager("fresh", image=None, options=["--serial", "Q7NEW00001"])
        s = self.start_vantic()
        s.send("F3")
        s.wait_for("Pager is unprogrammed.", timeout=30)
        s.send("Enter")
        screen = s.wait_for("Main:Code;")
        self.assertIn("None", screen)
        s.send("Enter", "Enter", "Enter", "Enter", "Enter", "Enter")  # to code A
        s.send_text("0000008")
        s.send("F2")
        s.wait_for("Pager is unprogrammed.", timeout=30)
        s.send("Enter")
        s.wait_for("Enter Serial #")
        s.send_text("SN4711")
        s.send("Enter")
        s.wait_for("Select Personal Memory Size")
        s.send("Space")  # 10K -> 16K
        s.wait_for("16K")
        s.send("F2")
        # Behind the box the Code screen shows the new serial number and partition.
        screen = s.wait_for("SN4711", timeout=20)
        self.assertIn("Main:Code;", screen)
        self.assertIn("Programming pager", screen)
        self.assertIn("16K", screen)
        self.wait_programmed(sim, 1)
        image = sim.stored()
        self.assertEqual(image[SERIAL:SERIAL + 10], b"SN4711    ")
        self.assertEqual(image[PARTITION], 16)
        self.assertEqual(image[CODE_A:CODE_A + 3], bytes([0x00, 0x00, 0x04]))

    def test_wrong_download_password_shows_its_tries(self):
        self.pager("locked", options=["--password", "SECRET", "--access", "Y"])
        s = self.start_vantic()
        s.send("F3")
        s.wait_for("Enter Current Password", timeout=30)
        s.send_text("WRONG")
        s.send("Enter")
        screen = s.wait_for("WARNING : Wrong Password.", timeout=30)
        self.assertRegex(screen, r"You have +\d+ times left")
        s.send("Enter")
        screen = s.wait_gone("Reading pager", timeout=15)
        self.assertIn("Main;", screen)
        self.assertNotIn("Main:Code;", screen)

    def test_escape_at_a_probe_without_answer(self):
        sim = self.pager("silent", options=["--silent"])
        s = self.start_vantic()
        s.send("F3")
        s.wait_for("Reading pager", timeout=10)
        time.sleep(0.5)
        s.send("Escape")
        s.wait_for("Escape key is pressed. Abort", timeout=10)
        s.send("Enter")
        screen = s.wait_gone("Reading pager")
        self.assertIn("Main;", screen)
        self.assertNotIn("Main:Code;", screen)
        self.assertNotIn("ReadPager", sim.log_text())


if __name__ == "__main__":
    unittest.main(verbosity=2)
