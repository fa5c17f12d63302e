"""End to end: the hardware tuned values from the Service menu, programmed into the simulated
pager and read back; the special receive modes with their messages."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from service_e2e import ServiceE2ETest, main  # noqa: E402
from pagersim_process import CODE_A, FREQUENCY, INVENTORY, SERIAL  # noqa: E402

LCD_CONTRAST = 172  # image byte: the contrast number
CLOCK_SECOND = 174  # image byte: the second adjustment as a signed nibble


class TunedValuesTest(ServiceE2ETest):
    def read_and_leave_the_editor(self):
        s = self.s
        s.send("F3")
        s.wait_for("Main:Code;", timeout=30)
        s.send("Escape")
        s.wait_for("F3   - READ a pager")

    def open_tuned_values(self):
        s = self.s
        self.service_menu()
        s.send("F3")
        s.wait_for("Press F2 key to confirm.")
        s.send("F2")
        s.wait_for("Main:Service:AdjustHardwareTuned;")

    def test_programmed_and_read_back(self):
        sim = self.pager()
        before = sim.stored()
        s = self.start()
        self.read_and_leave_the_editor()
        self.open_tuned_values()
        self.assertEqual(self.text_at(6, 2, 23), "Clock Second Adjustment")
        self.assertEqual(self.text_at(7, 2, 23), "LCD Contrast Adjustment")
        self.assertEqual(self.text_at(6, 31, 2), "%-2s" % clock_text(before[CLOCK_SECOND]))
        self.assertEqual(self.text_at(7, 31, 3), "%03d" % before[LCD_CONTRAST])
        for _ in range(11):  # to -3
            s.send("Space")
        self.wait_text_at(6, 31, "-3")
        s.send("Down")
        s.send_text("300")
        self.wait_text_at(7, 31, "300")
        # 300 does not fit the pager's byte: refused on F2 as on Space, nothing is sent.
        s.send("F2")
        s.wait_for("Invalid Key")
        time.sleep(0.5)
        self.assertNotIn("Press F2 key to confirm.", s.screen())
        s.send_text("200")
        self.wait_text_at(7, 31, "200")
        s.send("F2")
        s.wait_for("Press F2 key to confirm.")
        s.send("F2")
        self.wait_log("clock set to", timeout=40)
        screen = s.wait_for("F5   - TEST MODE", timeout=20)
        self.assertNotIn("Programming pager", screen)
        stored = sim.stored()
        self.assertEqual(stored[CLOCK_SECOND], 0xFD)  # -3
        self.assertEqual(stored[LCD_CONTRAST], 200)
        # The rest of the configuration went back as it was read.
        for offset, size in [(CODE_A, 3), (FREQUENCY, 3), (SERIAL, 10), (INVENTORY, 10)]:
            self.assertEqual(stored[offset:offset + size], before[offset:offset + size])
        # Read back: a fresh read shows them on the screen.
        s.send("Escape")
        s.wait_for("F3   - READ a pager")
        self.read_and_leave_the_editor()
        self.open_tuned_values()
        self.wait_text_at(6, 31, "-3")
        self.assertEqual(self.text_at(7, 31, 3), "200")
        # Esc aborts: a change is not kept, nothing is programmed.
        s.send("Space")
        self.wait_text_at(6, 31, "-4")
        s.send("Escape")
        s.wait_for("F5   - TEST MODE")
        self.open_tuned_values()
        self.wait_text_at(6, 31, "-3")
        self.assertEqual(len(self.log_lines(r"PC> ProgramPager")), 1)

    def test_receive_modes(self):
        self.pager()
        s = self.start()
        self.service_menu()
        for key, packet, message in [
                ("F6", "QuickPage", "Pager is in Quick Page Mode."),
                ("F7", "KeepGoodMessages", "Pager is in Keep Only Good Messages Mode."),
                ("F8", "ReceiverAlwaysOn", "Pager is in Receiver Always ON Mode."),
                ("F9", "ChirpMode", "Pager is in Chirp Mode.")]:
            s.send(key)
            s.wait_for(message, timeout=15)
            self.assertEqual(len(self.log_lines(r"PC> %s\s" % packet)), 1)
            s.send("Enter")
            s.wait_gone(message)
            s.wait_for("F5   - TEST MODE")


def clock_text(byte):
    """The second adjustment as the screen shows it: 0..8, or -1..-8 for F?h."""
    if byte <= 8:
        return "0" if byte == 0 else "+%d" % byte
    return "-%d" % (16 - (byte & 0x0F))


if __name__ == "__main__":
    main()
