"""End to end: subaddresses of a Mail Drop source entered on the model features screen of an
enhanced pager, programmed into pagersim and read back."""
import os
import re
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_session import make_workdir  # noqa: E402
from pagersim_process import PAGER_IMAGE, Pagersim, start_vantic, write_settings  # noqa: E402

ENHANCED = 185          # bit 1: the pager has the model features
CODE_TYPES = 123        # bit 3: code A is a Mail Drop code (with bit 3 of byte 122 clear)
FUNCTIONS_AB = 36       # low nibble: code A function 1
COUNTS = 202            # one byte per source, 202..217
ROOM = 220
AREA_TOP = 745          # entries are packed downward from here, source 16 first


def enhanced_mail_drop_image(path):
    """The e2e pager made enhanced, with code A a Mail Drop code of functions N, N, A, A."""
    with open(PAGER_IMAGE, "rb") as f:
        image = bytearray(f.read())
    image[ENHANCED] |= 0x02
    image[CODE_TYPES] |= 0x08
    image[FUNCTIONS_AB] = (image[FUNCTIONS_AB] & 0xF0) | 0x02  # tone -> numeric
    for source in range(16):
        image[COUNTS + source] = 0
    with open(path, "wb") as f:
        f.write(image)


class ModelFeaturesTest(unittest.TestCase):
    def setUp(self):
        self.workdir = make_workdir(None)
        self.addCleanup(shutil.rmtree, self.workdir, True)
        write_settings(self.workdir)
        self.link = os.path.join(self.workdir, "com1")
        enhanced_mail_drop_image(os.path.join(self.workdir, "p1.img"))
        self.sim = Pagersim(self.workdir, "p1", self.link)
        self.addCleanup(self.sim.stop)

    def open_model_features(self, s):
        s.send("F3")
        s.wait_for("Main:Code;", timeout=30)
        s.send("PageDown")
        return s.wait_for("Main:Tessaraline Q7 Features;")

    def test_subaddresses_programmed_and_read_back(self):
        s = start_vantic(self, self.workdir, self.link)
        screen = self.open_model_features(s)
        row = screen.splitlines()[8]  # source 3: code A, function 3
        self.assertIn("3  Code A", row)
        self.assertIn("None", row)
        # CmdDecode, SuperMail Yes, RdLink, Time/Date, then past them into the editor.
        s.send("Tab", "Space", "Tab", "Tab", "Tab")
        screen = s.wait_for("SuperMaildrop SubAddresses")
        available = int(re.search(r"Available SubAddresses: +(-?\d+)", screen).group(1))
        self.assertGreater(available, 2)
        s.send_text("AB")
        s.send("Enter")
        s.send_text("C1")
        s.send("Enter")
        s.wait_for("SubAddresses Used:   2")
        s.send("F10")
        screen = s.wait_gone("SuperMaildrop SubAddresses")
        self.assertIn("AB,C1", screen.splitlines()[8])
        # On to the Prompts screen, which programs the pager with F2.
        s.send("PageDown")
        s.wait_for("Main:Prompts;")
        s.send("F2")
        s.wait_for("Programming pager", timeout=10)
        s.wait_for("F3   - READ a pager", timeout=40)

        image = self.sim.stored()
        self.assertTrue(image[ENHANCED] & 0x02)
        counts = list(image[COUNTS:COUNTS + 16])
        self.assertEqual(counts, [0, 0, 2] + [0] * 13)
        self.assertEqual(image[AREA_TOP - 3:AREA_TOP + 1],
                         bytes([2 * ord("A") + 1, ord("B"), 2 * ord("C") + 1, ord("1")]))
        self.assertEqual(image[ROOM], available - 2)

        # Read back: the same summary, and SuperMail on again for the source.
        screen = self.open_model_features(s)
        row = screen.splitlines()[8]
        self.assertIn("AB,C1", row)
        self.assertEqual(row[32:35], "Yes")
        s.send("Escape")


if __name__ == "__main__":
    unittest.main()
