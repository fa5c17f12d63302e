"""End to end: the prompt language, the character set and a custom prompt changed on the Prompts
screen of the real vantic in tmux, programmed into a simulated pager and saved to an archive;
the packed prompt stream checked in both, and the archive retrieved in a new run."""
import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_session import make_workdir  # noqa: E402
from pagersim_process import PAGER_IMAGE, Pagersim, start_vantic, write_settings  # noqa: E402
from test_archive import archive_image  # noqa: E402

LANGUAGE = 113         # bits 7..2: the prompt language code
CHARACTER_SET = 154    # the 14 national character positions
PROMPT_AREA = 236
PROMPT_AREA_END = 745  # the area is zeroed after the stream on a pager without enhanced features

GERMAN_CODE = 2
GERMAN_ROW = bytes([0x23, 0x24, 0x84, 0x7F, 0x8E, 0x92, 0x5E, 0x5F, 0x60, 0x99, 0x9D, 0x9F, 0xA0,
                    0x20])

# The 6-bit prompt alphabet: digits, capitals, then these bytes in order.
ALPHABET = (b"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ" +
            bytes([0x23, 0x24, 0x40, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x7B, 0x7C, 0x7D, 0x7E,
                   0x7F, 0x3F, 0x25, 0x26, 0x2F, 0x20, 0x3E, 0x3C, 0x22, 0x27, 0x2D, 0x2E, 0x2A,
                   0x21, 0x2C]))


def expected_german_stream(power_up):
    """The packed table of a type-33 pager with German prompts, Show Source off: prompts 0..29
    in order; those the German ROM holds (0..12, 14..17, 20..29, numbered 0..26 in that order)
    as built-in records, 13 ("Set Time & Alarm"), 18 (Pager Disable) and 19 (Power Up) as
    custom texts."""
    rom = list(range(0, 13)) + list(range(14, 18)) + list(range(20, 30))
    custom = {13: "UHRZEIT / WECKER", 18: "PAGER GESPERRT", 19: power_up}
    bits = ""
    for n in range(30):
        if n in custom:
            text = custom[n].encode("ascii")
            bits += "0" + format(len(text), "05b")
            bits += "".join(format(ALPHABET.index(ch), "06b") for ch in text)
        else:
            bits += "1" + format(rom.index(n), "07b")
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


class PromptsTest(unittest.TestCase):
    def setUp(self):
        self.workdir = make_workdir(None)
        self.addCleanup(shutil.rmtree, self.workdir, True)
        write_settings(self.workdir, "C:\\ARCHIVE")
        self.archive = os.path.join(self.workdir, "ARCHIVE")
        self.link = os.path.join(self.workdir, "com1")
        shutil.copy(PAGER_IMAGE, os.path.join(self.workdir, "p1.img"))
        self.sim = Pagersim(self.workdir, "p1", self.link)
        self.addCleanup(self.sim.stop)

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

    def row(self, s, n):
        return s.screen().splitlines()[n]

    def check_prompt_area(self, image, stream):
        self.assertEqual(image[LANGUAGE] >> 2, GERMAN_CODE)
        self.assertEqual(image[CHARACTER_SET:CHARACTER_SET + 14], GERMAN_ROW)
        end = PROMPT_AREA + len(stream)
        self.assertEqual(image[PROMPT_AREA:end].hex(), stream.hex())
        self.assertEqual(image[end:PROMPT_AREA_END + 1], bytes(PROMPT_AREA_END + 1 - end))

    def test_prompts_programmed_saved_and_retrieved(self):
        stream = expected_german_stream("HELLO E2E")
        s = start_vantic(self, self.workdir, self.link)
        s.send("F3")
        s.wait_for("Main:Code;", timeout=30)
        self.walk_to(s, "Main:Prompts;")
        s.wait_for("English")

        # The language: German loads the German prompts; leaving it with Down warns of the US
        # character set.
        s.send("Space")
        s.wait_for("WILLKOMMEN")
        self.assertIn("German", self.row(s, 6))
        s.send("Down")
        s.wait_for("WARNING: The character set selected may not work properly")
        s.send("Enter")
        s.wait_gone("WARNING: The character set")
        # The character set: US, Swiss, German.
        s.send("Space", "Space")
        deadline = time.time() + 10
        while "German" not in self.row(s, 7) and time.time() < deadline:
            time.sleep(0.05)
        self.assertIn("German", self.row(s, 7))
        # Show Source, then Power Up: its text cleared and a custom one typed.
        s.send("Down", "Down")
        s.send(*(["DC"] * 20))
        s.send_text("hello e2e")
        s.send("Down")
        deadline = time.time() + 10
        while "HELLO E2E" not in self.row(s, 11) and time.time() < deadline:
            time.sleep(0.05)
        self.assertIn("HELLO E2E", self.row(s, 11))
        self.assertIn("%", self.row(s, 4))  # the gauge

        # Saved to an archive from the SAVE menu, then programmed from the PROGRAM menu.
        self.walk_to(s, "SAVE Menu")
        s.send("F4")
        s.wait_for("Enter file name please")
        s.send_text("prompts")
        s.send("Enter")
        s.wait_for(" Enter comment ")
        s.send_text("german prompts")
        s.send("F8")
        s.wait_for("Pager information was saved successfully.")
        s.send("Enter")
        s.wait_for("SAVE Menu")
        with open(os.path.join(self.archive, "PROMPTS"), "rb") as f:
            self.check_prompt_area(archive_image(f.read().decode("ascii")), stream)

        self.walk_to(s, "PROGRAM Menu", key="PageUp")
        s.send("F4")
        deadline = time.time() + 40
        while time.time() < deadline and "clock set to" not in self.sim.log_text():
            time.sleep(0.1)
        self.assertIn("clock set to", self.sim.log_text())
        s.wait_for("PROGRAM Menu", timeout=10)
        self.check_prompt_area(self.sim.stored(), stream)

        s.send("Escape")
        s.wait_for("F3   - READ a pager")
        s.send("Escape")
        s.wait_for("Press F10 to EXIT")
        s.send("F10")
        s.wait_for("STATUS=0")
        s.stop()

        # A new run retrieves the archive: the same prompts on the Prompts screen.
        s = start_vantic(self, self.workdir, self.link)
        s.send("F8")
        s.wait_for("Main:RetrieveCP")
        s.send("Tab")
        s.send("Enter")  # the highlighted name into the field
        s.wait_for("PROMPTS     ")
        s.send("Enter")
        s.wait_for("Main:Code;", timeout=10)
        self.walk_to(s, "Main:Prompts;")
        s.wait_for("HELLO E2E")
        self.assertIn("German", self.row(s, 6))
        self.assertIn("German", self.row(s, 7))
        self.assertIn("PAGER GESPERRT", self.row(s, 12))


if __name__ == "__main__":
    unittest.main(verbosity=2)
