"""End to end: the display test pattern from test mode, with what the simulated pager received:
the count field, the grid, the checksum, and the type-32 pager that takes no checksum."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from service_e2e import PATTERN_PAUSE, REPLY_PAUSE, ServiceE2ETest, main  # noqa: E402

COUNT_FIELD = (17, 57)
FIRST_CELL = (12, 30)
LAST_CELL = (19, 72)  # cell 120: row (120 - 1) / 15 + 12, column ((120 - 1) mod 15) * 3 + 30


class DisplayPatternTest(ServiceE2ETest):
    def patterns(self):
        """Each pattern the pager took, as its bytes in hex, with its checksum (None when none
        came)."""
        found = []
        lines = self.sim.log_text().splitlines()
        for k, line in enumerate(lines):
            m = re.search(r"PC> pattern {2,}(.*)$", line)
            if not m or "count" in line or "checksum" in line:
                continue
            data = m.group(1).split()
            j = k + 1
            while j < len(lines) and re.match(r"^ {10,}[0-9A-F ]+$", lines[j]):
                data += lines[j].split()
                j += 1
            checksum = None
            if j < len(lines) and "pattern checksum" in lines[j]:
                checksum = lines[j].split()[-1]
            found.append((data, checksum))
        return found

    def counts(self):
        return [line.split()[-1] for line in self.log_lines(r"PC> pattern count")]

    def open_dialog(self):
        self.run_item(5, 5)
        self.s.wait_for("Enter number of bytes (Hex) to be downloaded.")

    def count(self, digits, key="Enter"):
        self.s.send_text(digits)
        self.s.send(key)

    def send_pattern(self):
        """F3 leaves the grid: the count goes first, then the pattern."""
        self.press("F3", r"PC> pattern (count|checksum| )", PATTERN_PAUSE + REPLY_PAUSE)

    def test_count_grid_and_checksum(self):
        self.pager()
        s = self.start()
        self.service_menu()
        self.enter_test_mode()
        self.open_dialog()
        # 79 is too many: nothing is sent and the dialog opens again, empty.
        self.count("79")
        self.wait_text_at(COUNT_FIELD[0], COUNT_FIELD[1], "  ")
        s.wait_for("Enter number of bytes (Hex) to be downloaded.")
        # A lone 5 counts as 50: eighty bytes.
        self.count("5")
        self.wait_text_at(FIRST_CELL[0], FIRST_CELL[1], "00 00 00")
        self.send_pattern()
        s.wait_for("Enter number of bytes (Hex) to be downloaded.")
        # 78: all 120 cells. Up on cell 1 is cell 120, End stays there, Home is cell 1 again.
        self.count("78")
        self.wait_text_at(FIRST_CELL[0], FIRST_CELL[1], "00 00 00")
        s.send("Up")
        self.count("AB", "End")
        self.wait_text_at(LAST_CELL[0], LAST_CELL[1], "AB")
        s.send("Home")
        s.send_text("01")
        self.send_pattern()
        s.wait_for("Enter number of bytes (Hex) to be downloaded.")
        # 03 and the grid left with F3: the count, the three bytes and their checksum.
        self.count("03")
        self.wait_text_at(FIRST_CELL[0], FIRST_CELL[1], "00 00 00")
        self.count("81")
        self.count("42")
        s.send_text("FF")
        self.send_pattern()
        # 00 sends the count alone and ends the display test.
        s.wait_for("Enter number of bytes (Hex) to be downloaded.")
        self.count("00")
        self.wait_log(r"PC> pattern count\s+00$")
        s.wait_gone("Enter number of bytes (Hex) to be downloaded.", timeout=15)
        s.wait_for("Display Test Pattern")
        s.send("Escape")
        s.wait_for("F5   - TEST MODE")

        self.assertEqual(self.counts(), ["50", "78", "03", "00"])
        patterns = self.patterns()
        self.assertEqual(len(patterns), 3)
        self.assertEqual(patterns[0], (["00"] * 80, "00"))
        self.assertEqual(patterns[1], (["01"] + ["00"] * 118 + ["AB"], "AC"))
        self.assertEqual(patterns[2], (["81", "42", "FF"], "C2"))
        self.assertEqual(len(self.log_lines("pattern shown")), 3)
        self.assertEqual(self.commands(), [5, 0])

    def test_type_32_takes_no_checksum(self):
        self.pager(name="p32", image=None, options=["--type", "32"])
        s = self.start()
        # The program learns the pager's type from a read: an unprogrammed one here.
        s.send("F3")
        s.wait_for("Pager is unprogrammed.", timeout=30)
        s.send("Enter")
        s.wait_for("Main:Code;")
        s.send("Escape")
        s.wait_for("ERROR: No code entered.")
        s.send("F10")
        s.wait_for("F3   - READ a pager")
        self.service_menu()
        self.enter_test_mode()
        self.open_dialog()
        self.count("02")
        self.wait_text_at(FIRST_CELL[0], FIRST_CELL[1], "00 00 00")
        self.count("11")
        s.send_text("22")
        self.send_pattern()
        s.wait_for("Enter number of bytes (Hex) to be downloaded.")
        self.count("00")
        s.wait_gone("Enter number of bytes (Hex) to be downloaded.", timeout=15)
        s.send("Escape")
        s.wait_for("F5   - TEST MODE")
        self.assertEqual(self.counts(), ["02", "00"])
        self.assertEqual(self.patterns(), [(["11", "22"], None)])
        self.assertEqual(len(self.log_lines("pattern shown")), 1)


if __name__ == "__main__":
    main()
