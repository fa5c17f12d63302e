"""End to end: test mode from the Service menu, with what the simulated pager received: the
highlight's wrap, leaving test mode, the result fields and the annunciator and receiver-line
lists."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from service_e2e import ServiceE2ETest, main  # noqa: E402


class TestModeTest(ServiceE2ETest):
    def test_wrap_and_the_ways_out(self):
        self.pager()
        s = self.start()
        self.service_menu()
        # Up on Exit Test Mode is Standby Current Test: F3 there sends 14h and leaves.
        self.enter_test_mode()
        s.send("Up")
        s.send("F3")
        self.wait_log(r"PC> test command 20\s+14$")
        s.wait_for("F5   - TEST MODE")
        # Down on Standby Current Test is Exit Test Mode again: F3 sends 00 and leaves.
        self.enter_test_mode()
        s.send("Up")
        s.send("Down")
        s.send("F3")
        self.wait_log(r"PC> test command 0\s+00$")
        s.wait_for("F5   - TEST MODE")
        # Esc sends 00 before the Service menu comes back.
        self.enter_test_mode()
        s.send("Escape")
        self.wait_log(r"PC> test command 0\s+00$", 2)
        screen = s.wait_for("F5   - TEST MODE")
        self.assertNotIn("Main:Service:TestMode;", screen)
        self.assertEqual(self.commands(), [20, 0, 0])
        self.assertEqual(len(self.log_lines(r"PC> EnterTestMode\s+00 09 0D 00 00 00 03 00")), 3)

    def results(self, options):
        """Runs items 1, 2, 4, 6 and 16 against a pager answering with options; returns what
        their result fields show."""
        self.pager(options=options)
        self.start()
        self.service_menu()
        self.enter_test_mode()
        shown = {}
        self.run_item(1, 1)
        shown[1] = self.text_at(7, 27, 8)
        self.run_item(1, 2)
        shown[2] = self.text_at(8, 27, 2)
        self.run_item(2, 4)
        shown[4] = self.text_at(10, 27, 1)
        self.run_item(2, 6)
        shown[6] = self.text_at(12, 27, 13)
        self.run_item(10, 16)
        shown[16] = self.text_at(7, 69, 4)
        self.s.send("Escape")
        self.s.wait_for("F5   - TEST MODE")
        self.assertEqual(self.commands(), [1, 2, 4, 6, 16, 0])
        return shown

    def test_results_of_one_pager(self):
        shown = self.results(["--cgrom-checksum", "0", "--up-checksum", "0xA5",
                              "--ram-result", "P", "--key", "48", "--cgrom-id", "P1"])
        self.assertEqual(shown, {1: "NO CGROM", 2: "A5", 4: "P", 6: "MULTIPLE KEYS", 16: "P1  "})

    def test_results_of_another(self):
        shown = self.results(["--cgrom-checksum", "0x3C", "--up-checksum", "0x0F",
                              "--ram-result", "F", "--key", "0", "--cgrom-id", "\x12\x34"])
        self.assertEqual(shown, {1: "3C      ", 2: "0F", 4: "F", 6: "NONE         ",
                                 16: "1234"})

    def test_annunciator_and_receiver_lines(self):
        self.pager()
        s = self.start()
        self.service_menu()
        self.enter_test_mode()
        self.run_item(3, 3)
        self.wait_text_at(9, 27, "ALL     ON ")
        self.press("F3", r"PC> annunciator command\s+FF$")  # ALL ON
        for _ in range(8):
            s.send("Space")
        self.wait_text_at(9, 27, "AUTO-ON ON ")
        self.press("F3", r"PC> annunciator command\s+67$")
        s.send("Escape")  # does nothing in the list
        time.sleep(0.5)
        s.send("Space")
        self.wait_text_at(9, 27, "EXIT       ")
        self.press("F3", r"PC> annunciator command\s+68$")  # closes the list
        annunciators = [line.split()[-1] for line in self.log_lines("annunciator command")]
        self.assertEqual(annunciators, ["FF", "67", "68"])
        # Back on the test-mode screen: twelve down is the Receiver Connect Test.
        self.run_item(12, 15)
        self.wait_text_at(6, 65, "Set All LOW  ")
        for _ in range(3):
            s.send("Space")
        self.wait_text_at(6, 65, "ACLK, A0     ")
        self.press("F3", r"PC> receiver lines\s+03$")
        for _ in range(4):
            s.send("M-b")  # Alt-B steps back, from the first choice round to the last
        self.wait_text_at(6, 65, "    EXIT     ")
        self.press("F3", r"PC> receiver lines\s+10$")
        s.send("Escape")
        s.wait_for("F5   - TEST MODE")
        self.assertEqual(self.commands(), [3, 15, 0])


if __name__ == "__main__":
    main()
