"""End to end: the configuration read from pagersim printed from the PRINT menu to a printer
that is a file, with every page's values in it, and the editor's screen as it was."""
import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_session import make_workdir  # noqa: E402
from pagersim_process import PAGER_IMAGE, Pagersim, start_vantic, write_settings  # noqa: E402


class PrintoutTest(unittest.TestCase):
    def test_the_printout_holds_every_page(self):
        workdir = make_workdir(None)
        self.addCleanup(shutil.rmtree, workdir, True)
        write_settings(workdir)  # printer port PRN1:
        link = os.path.join(workdir, "com1")
        shutil.copy(PAGER_IMAGE, os.path.join(workdir, "p1.img"))
        sim = Pagersim(workdir, "p1", link)
        self.addCleanup(sim.stop)
        printed = os.path.join(workdir, "printer.out")
        s = start_vantic(self, workdir, link, {"VANTIC_PRN1": printed})
        s.send("F3")
        s.wait_for("Main:Code;", timeout=30)
        for _ in range(9):  # Code, Prompts, More Prompts, Alert, Password, Features, More, PROGRAM, SAVE
            s.send("PgDn")
            if "PRINT Menu" in s.screen():
                break
        s.wait_for("PRINT Menu")
        before = s.screen()
        s.send("F4")
        deadline = time.time() + 30
        while time.time() < deadline:  # the last page ends with its form feed
            if os.path.exists(printed):
                with open(printed, "rb") as f:
                    if f.read().count(b"\x0c") == 4:
                        break
            time.sleep(0.1)
        time.sleep(0.3)
        self.assertEqual(s.screen(), before, "the PRINT menu is back as it was")
        with open(printed, "rb") as f:
            data = f.read().decode("latin-1")
        # The pager's own values and a label of every page, in page order.
        at = 0
        for text in ("Inventory Control No.", "E2E0001", "152.5800", "1234567",  # Code
                     "Retain Errored Numeric Msg",                              # Features
                     "Print Enabled",                                           # More Features
                     "Alert",                                                   # Alert
                     "Power Up",                                                # Prompts
                     "Set Auto On/Off",                                         # More Prompts
                     "Download Security",                                       # Password/OTA
                     "Select Personal Memory Size"):                            # partitions
            found = data.find(text, at)
            self.assertNotEqual(found, -1, "%r after offset %d" % (text, at))
            at = found
        self.assertEqual(data.count("\x0c"), 4, "form feeds before 5, after 8, around 9")


if __name__ == "__main__":
    unittest.main(verbosity=2)
