"""End to end: reading the older Corvane pager with the real vantic in tmux against pagersim
--corvane on a pseudo-terminal, and programming what was read into a simulated Q7 pager."""
import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_session import make_workdir  # noqa: E402
from pagersim_process import (  # noqa: E402
    CODE_A, IMAGE_BYTES, PAGER_IMAGE, Pagersim, start_vantic, write_settings)

CORVANE_DATA_BYTES = 258


def corvane_memory():
    """A Corvane memory with code A 1234567 (TNAA, priority on function 1) and code B 0000015
    (NNNN), both Individual, POCSAG 1200."""
    d = bytearray(CORVANE_DATA_BYTES)
    d[1] = ord(" ")
    d[3] = 0x77                       # frame 7 for codes A and B
    d[4:8] = bytes([0xD2, 0x5A, 0x00, 0x00])  # 1234567
    d[8:12] = bytes([0x00, 0x00, 0x04, 0x00])  # 0000015
    d[25:29] = bytes([0x21, 0x22, 0x28, 0x28])  # A: T N A A (low), B: N N N N (high)
    d[33] = 0x80                      # POCSAG 1200
    d[85] = 0x01                      # A: priority on function 1
    return bytes(d)


class CorvaneTest(unittest.TestCase):
    def setUp(self):
        self.workdir = make_workdir(None)
        self.addCleanup(shutil.rmtree, self.workdir, True)
        write_settings(self.workdir)
        self.link = os.path.join(self.workdir, "com1")
        self.data = os.path.join(self.workdir, "corvane.bin")
        with open(self.data, "wb") as f:
            f.write(corvane_memory())
        self.sim = None

    def put_in_box(self, name, options):
        """Takes the pager in the box out and puts another one in."""
        if self.sim is not None:
            self.sim.stop()
        self.sim = Pagersim(self.workdir, name, self.link, options)
        self.addCleanup(self.sim.stop)
        return self.sim

    def corvane(self, options=()):
        return self.put_in_box("corvane", ["--corvane", "--corvane-data", self.data] +
                               list(options))

    def wait_programmed(self, sim, timeout=40):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if "clock set to" in sim.log_text() and "Please wait..." not in self.s.screen():
                return
            time.sleep(0.1)
        raise AssertionError("not programmed; log:\n%s\nscreen:\n%s"
                             % (sim.log_text(), self.s.screen()))

    def test_read_then_program_into_a_q7_pager(self):
        corvane = self.corvane()
        self.s = s = start_vantic(self, self.workdir, self.link)
        s.send("F7")
        s.wait_for("Reading Corvane pager.", timeout=10)
        screen = s.wait_for("Main:Code;", timeout=30)
        codes = [line for line in screen.splitlines() if "0000015" in line]
        self.assertEqual(len(codes), 1, screen)
        self.assertRegex(codes[0], r"1234567 +0000015 +None +None")
        self.assertIn("TNAA", screen)
        self.assertIn("NNNN", screen)
        self.assertIn("YNNN", screen)
        self.assertIn("POCSAG 1200", screen)
        self.assertNotIn("Reading Corvane pager.", screen)
        log = corvane.log_text()
        self.assertIn("Corvane start command", log)
        self.assertIn("loader acknowledge", log)
        self.assertIn("closing byte", log)
        self.assertNotIn("loader differs", log)

        # The configuration goes into a Q7 pager put in the box instead.
        shutil.copy(PAGER_IMAGE, os.path.join(self.workdir, "q7.img"))
        q7 = self.put_in_box("q7", [])
        s.send("F2")
        s.wait_for("Programming pager", timeout=10)
        self.wait_programmed(q7)
        image = q7.stored()
        self.assertEqual(len(image), IMAGE_BYTES)
        self.assertEqual(image[CODE_A:CODE_A + 3], bytes([0xD2, 0x5A, 0x70]))
        self.assertEqual(image[CODE_A + 3:CODE_A + 6], bytes([0x00, 0x00, 0x74]))  # code B
        s.wait_for("F3   - READ a pager")

    def use_line(self, bit_rate, stop_bits):
        """The settings file's bit rate and stop bits."""
        path = os.path.join(self.workdir, "VANTIC.FIL")
        with open(path, newline="") as f:
            lines = f.read().split("\r\n")
        lines[3] = bit_rate
        lines[6] = stop_bits
        with open(path, "w", newline="") as f:
            f.write("\r\n".join(lines))

    def test_password_is_asked_once_at_the_fixed_line(self):
        self.use_line("4800", "2")  # the Corvane read keeps to 9600 8N1 all the same
        corvane = self.corvane(["--corvane-reply", "P", "--password", "OLD1"])
        self.s = s = start_vantic(self, self.workdir, self.link)
        s.send("F7")
        s.wait_for("Enter Current Password", timeout=30)
        s.send_text("old1")
        s.send("Enter")
        screen = s.wait_for("Main:Code;", timeout=30)
        self.assertIn("1234567", screen)
        log = corvane.log_text()
        self.assertEqual(log.count("Corvane start command"), 2)
        self.assertEqual(log.count("PC> password"), 1, log)
        self.assertNotIn("password refused", log)
        self.assertIn("line 9600 bit/s 8N1", log)
        self.assertNotIn("line 4800", log)


if __name__ == "__main__":
    unittest.main()
