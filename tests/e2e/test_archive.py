"""End to end: saving a configuration read from a simulated pager to an archive file, retrieving
it in a fresh run of vantic, and programming a second simulated pager from it."""
import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_session import make_workdir  # noqa: E402
from pagersim_process import (  # noqa: E402
    CODE_A, FREQUENCY, IMAGE_BYTES, INVENTORY, PAGER_IMAGE, Pagersim, start_vantic, write_settings)


def archive_image(text):
    """The image held by an archive file's S1 records."""
    image = bytearray(IMAGE_BYTES)
    for line in text.split("\r\n"):
        if line.startswith("S1"):
            count = int(line[2:4], 16)
            address = int(line[4:8], 16)
            data = bytes.fromhex(line[8:8 + 2 * (count - 3)])
            image[address:address + len(data)] = data
    return bytes(image)


class ArchiveTest(unittest.TestCase):
    def setUp(self):
        self.workdir = make_workdir(None)
        self.addCleanup(shutil.rmtree, self.workdir, True)
        write_settings(self.workdir, "C:\\ARCHIVE")
        self.archive = os.path.join(self.workdir, "ARCHIVE")
        self.link = os.path.join(self.workdir, "com1")
        self.sim = None

    def pager(self, name, image):
        if self.sim is not None:
            self.sim.stop()
        with open(os.path.join(self.workdir, name + ".img"), "wb") as f:
            f.write(image)
        self.sim = Pagersim(self.workdir, name, self.link)
        self.addCleanup(self.sim.stop)
        return self.sim

    def start_vantic(self):
        return start_vantic(self, self.workdir, self.link)

    def leave_vantic(self, s):
        """From the editor: Esc to the Main menu, Esc and F10 to leave."""
        s.send("Escape")
        s.wait_for("F3   - READ a pager")
        s.send("Escape")
        s.wait_for("Press F10 to EXIT")
        s.send("F10")
        s.wait_for("STATUS=0")
        s.stop()

    def walk_to(self, s, text, key="PageDown", most=16):
        """Presses key, one screen at a time, until the breadcrumb row shows text."""
        for _ in range(most):
            crumb = s.screen().splitlines()[4]
            if text in crumb:
                return
            s.send(key)
            deadline = time.time() + 10
            while s.screen().splitlines()[4] == crumb and time.time() < deadline:
                time.sleep(0.05)
        s.wait_for(text)

    def test_save_retrieve_and_program_a_second_pager(self):
        with open(PAGER_IMAGE, "rb") as f:
            first = f.read()
        self.pager("p1", first)

        # Read the first pager and save its configuration from the SAVE menu.
        s = self.start_vantic()
        s.send("F3")
        screen = s.wait_for("Main:Code;", timeout=30)
        self.assertIn("1234567", screen)
        self.walk_to(s, "SAVE Menu")
        s.send("F4")
        screen = s.wait_for("Main:SaveToCP")
        self.assertIn("Enter file name please", screen)
        s.send_text("e2e unit")
        s.send("Enter")
        s.wait_for(" Enter comment ")
        s.send_text("saved from p1 by the e2e test")
        s.send("F8")
        s.wait_for("Pager information was saved successfully.")
        s.send("Enter")
        s.wait_for("SAVE Menu")
        self.assertEqual(os.listdir(self.archive), ["E2EUNIT"])
        with open(os.path.join(self.archive, "E2EUNIT"), "rb") as f:
            text = f.read().decode("ascii")
        lines = text.split("\r\n")
        self.assertEqual(len(lines), 61)  # 60 lines, each ending in CR LF
        self.assertEqual(lines[0].rstrip(), "saved from p1 by the e2e test")
        self.assertEqual(lines[59], "S9030000FC")
        saved = archive_image(text)
        for offset, size in ((CODE_A, 3), (FREQUENCY, 3), (INVENTORY, 10)):
            self.assertEqual(saved[offset:offset + size], first[offset:offset + size])
        self.leave_vantic(s)

        # A second pager with another code and frequency, programmed from the retrieved file.
        second = bytearray(first)
        second[CODE_A:CODE_A + 3] = bytes([0x00, 0x00, 0x04])        # 0000008
        second[FREQUENCY:FREQUENCY + 3] = bytes([0x14, 0xC0, 0x88])  # 136.0008
        sim = self.pager("p2", bytes(second))
        s = self.start_vantic()
        s.send("F8")
        screen = s.wait_for("Main:RetrieveCP")
        self.assertIn("E2EUNIT", screen)
        s.send("Tab")
        s.send("F3")
        screen = s.wait_for("Press F10 to exit")
        self.assertIn("saved from p1 by the e2e test", screen)
        s.send("F10")
        s.wait_gone("Press F10 to exit")
        s.send("Enter")  # the highlighted name into the field
        s.wait_for("E2EUNIT     ")
        s.send("Enter")
        screen = s.wait_for("Main:Code;", timeout=10)
        self.assertIn("1234567", screen)
        self.assertIn("152.5800", screen)
        s.send("F2")
        s.wait_for("Programming pager", timeout=10)
        deadline = time.time() + 40
        while time.time() < deadline and "clock set to" not in sim.log_text():
            time.sleep(0.1)
        self.assertIn("clock set to", sim.log_text())
        s.wait_for("F3   - READ a pager", timeout=10)
        stored = sim.stored()
        self.assertEqual(stored[CODE_A:CODE_A + 3], first[CODE_A:CODE_A + 3])
        self.assertEqual(stored[FREQUENCY:FREQUENCY + 3], first[FREQUENCY:FREQUENCY + 3])
        self.assertEqual(stored[INVENTORY:INVENTORY + 10], first[INVENTORY:INVENTORY + 10])

    def test_retrieve_from_an_empty_archive_directory(self):
        s = self.start_vantic()
        s.send("F8")
        s.wait_for("Warning: No file/directory found.")
        s.send("Enter")
        screen = s.wait_gone("Warning: No file/directory found.")
        self.assertIn("Main;", screen)
        self.assertNotIn("Main:RetrieveCP", screen)


if __name__ == "__main__":
    unittest.main(verbosity=2)
