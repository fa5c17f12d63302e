"""End to end: the Alert and Password/OTA screens with the real vantic in tmux against pagersim.
Alert settings, a custom pleasing alert and a new download password are programmed into the
simulated pager and read back in a new run, which the pager lets in only with the new password;
Esc at the download password sends nothing and costs the pager no try."""
import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_session import TmuxSession, make_workdir  # noqa: E402
from pagersim_process import PAGER_IMAGE, VANTIC, Pagersim, write_settings  # noqa: E402

# Image bytes of the values changed here.
ALERT_FREQUENCY = 133
ALERT_FLAGS = 124      # b6 Vibrator, b5 Function 4 tone pulse
SECURITY = 114         # b1..b0 = 3: the pager demands its download password
PLEASING_NOTES = 134   # sixteen note bytes

ALSA_SYSTEM_CONFIG = "/usr/share/alsa/alsa.conf"


def row(screen, n):
    lines = screen.splitlines()
    return lines[n] if n < len(lines) else ""


class AlertPasswordTest(unittest.TestCase):
    def setUp(self):
        self.workdir = make_workdir(None)
        self.addCleanup(shutil.rmtree, self.workdir, True)
        write_settings(self.workdir)
        self.link = os.path.join(self.workdir, "com1")
        # A sound configuration whose only device does not exist: the speaker has no device.
        conf = os.path.join(self.workdir, "asound.conf")
        with open(conf, "w") as f:
            f.write("pcm.!default { type hw; card 99 }\n")
        self.alsa = conf
        if os.path.exists(ALSA_SYSTEM_CONFIG):
            self.alsa = ALSA_SYSTEM_CONFIG + ":" + conf
        self.sim = None

    def pager(self, name, options=(), image=PAGER_IMAGE):
        if self.sim is not None:
            self.sim.stop()
        if image is not None:
            shutil.copy(image, os.path.join(self.workdir, name + ".img"))
        self.sim = Pagersim(self.workdir, name, self.link, options)
        self.addCleanup(self.sim.stop)
        return self.sim

    def start_vantic(self):
        s = TmuxSession(self.workdir, env={"VANTIC_DRIVE_C": self.workdir,
                                           "VANTIC_COM1": self.link,
                                           "ALSA_CONFIG_PATH": self.alsa})
        self.addCleanup(s.stop)
        s.start()
        s.run("%s; echo STATUS=$?" % VANTIC)
        s.wait_for("Press Any Key To Continue")
        s.send("Space")
        s.wait_for("Main;")
        return s

    def leave_vantic(self, s):
        s.wait_for("F3   - READ a pager", timeout=40)
        s.send("Escape")
        s.wait_for("Press F10 to EXIT")
        s.send("F10")
        s.wait_for("STATUS=0")
        s.stop()

    def wait_changed(self, s, row_number, col, before, timeout=5):
        """Waits until the text at (row, col) is no longer `before`; returns the screen."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            screen = s.screen()
            if row(screen, row_number)[col:col + len(before)] != before:
                return screen
            time.sleep(0.05)
        raise AssertionError("(%d, %d) still %r:\n%s" % (row_number, col, before, s.screen()))

    def test_alert_settings_and_a_new_password_go_into_the_pager_and_come_back(self):
        # A pager that asks for its password at the access query whenever it is read or
        # programmed: at first it has none, and takes anything.
        sim = self.pager("p1", ["--access", "Y"])
        s = self.start_vantic()
        s.send("F3")
        s.wait_for("Enter Current Password", timeout=30)
        s.send("Enter")
        s.wait_for("Main:Code;", timeout=30)
        s.send("F5")
        screen = s.wait_for("Main:Alert;")
        self.assertIn("Alert Frequency             3.2 KHz", screen)

        # Alert Frequency 3.2 -> 3.0 KHz.
        s.send("Down", "Space")
        s.wait_for("3.0 KHz")
        # Down to Programmable Pleasing Alert; "Custom " opens the editor.
        s.send("Down", "Down", "Down", "Down", "Space")
        screen = s.wait_for("NOTE   FREQUENCY")
        self.assertIn("Programmable Pleasing Alert", screen)
        # Note 1 up to 1371 Hz, note 2 up to 1551 Hz; Alt-A plays the melody without a sound
        # device and the editor goes on.
        s.send("Space")
        s.wait_for("1371 Hz")
        s.send("Down", "Space", "Space")
        s.wait_for("1551 Hz")
        s.send("M-a")
        time.sleep(1.5)  # the melody: 16 notes of 50 ms, and the keys' own notes
        screen = s.screen()
        self.assertIn("NOTE   FREQUENCY", screen)
        self.assertNotIn("ALSA", screen)
        self.assertNotIn("rror", screen)
        s.send("F10")
        s.wait_gone("NOTE   FREQUENCY")
        # Reminder Alert Interval 2 -> 3.07 min; End to Function 4 Tone Pulse, up to Vibrator.
        s.send("Down", "Space")
        s.wait_for("3.07 min")
        s.send("End", "Space")
        s.wait_for("1/16 sec")
        s.send("Up", "Up", "Space")
        self.wait_changed(s, 16, 70, "Yes")
        s.send("PageDown")
        s.wait_for("Main:Password/OTA;")

        # Download security "Maximum ", then the box before the cursor leaves the field.
        s.send("Space")
        s.wait_for("Maximum")
        s.send("Down")
        s.wait_for("Please record your password.")
        s.send("Enter")
        s.wait_gone("Please record your password.")
        # The download password: the old one deleted, the new one typed, shown as typed.
        s.send(*(["DC"] * 10))
        s.send_text("newpw1")
        s.send("Enter")
        screen = s.wait_for("NEWPW1")
        self.assertIn("Download Password         NEWPW1", screen)
        # F2 programs the pager, after the box once more: the pager is asked for its old
        # password, and, before its clock is set, for the new one it has now.
        s.send("F2")
        s.wait_for("Please record your password.")
        s.send("Enter")
        s.wait_for("Enter Current Password", timeout=30)
        s.send("Enter")
        s.wait_for("Programming pager", timeout=30)
        s.wait_for("Enter Current Password", timeout=40)
        self.assertEqual(sim.log_text().count("clock set to"), 0)
        s.send_text("NEWPW1")
        s.send("Enter")
        deadline = time.time() + 40
        while "clock set to" not in sim.log_text() and time.time() < deadline:
            time.sleep(0.1)
        self.assertIn("clock set to", sim.log_text())
        image = sim.stored()
        self.assertEqual(image[SECURITY] & 3, 3)
        self.assertEqual(image[ALERT_FREQUENCY], 2)
        self.assertEqual(image[ALERT_FLAGS] & 0x60, 0, "vibrator and tone pulse off")
        self.assertEqual(list(image[PLEASING_NOTES:PLEASING_NOTES + 16]),
                         [0xEA, 0xEB] + [0xE9] * 14)
        self.leave_vantic(s)

        # A new run: the pager demands its password; the old one is refused, the new one read.
        s = self.start_vantic()
        s.send("F3")
        s.wait_for("Enter Current Password", timeout=30)
        s.send_text("MARIGOLD")
        s.send("Enter")
        s.wait_for("WARNING : Wrong Password.", timeout=30)
        s.send("Enter")
        s.wait_gone("Reading pager", timeout=15)
        s.send("F3")
        s.wait_for("Enter Current Password", timeout=30)
        s.send_text("NEWPW1")
        s.send("Enter")
        s.wait_for("Main:Code;", timeout=30)
        s.send("F5")
        screen = s.wait_for("Main:Alert;")
        self.assertIn("Alert Frequency             3.0 KHz", screen)
        self.assertIn("Programmable Pleasing Alert Custom", screen)
        self.assertIn("Reminder Alert Interval     3.07 min", screen)
        self.assertIn("Vibrator                   No", screen)
        self.assertIn("Function 4 Tone Pulse      1/16 sec", screen)
        # Landing on the custom pleasing alert opens the editor with the two notes.
        s.send("Down", "Down", "Down", "Down", "Down")
        screen = s.wait_for("NOTE   FREQUENCY")
        self.assertIn("1371 Hz", row(screen, 11))
        self.assertIn("1551 Hz", row(screen, 12))
        s.send("Escape")
        s.wait_gone("NOTE   FREQUENCY")
        s.send("F6")
        screen = s.wait_for("Main:Password/OTA;")
        self.assertIn("Download Security Level   Maximum", screen)
        self.assertIn("Download Password         NEWPW1", screen)
        s.send("Escape")
        s.wait_for("Please record your password.")
        s.send("Enter")
        self.leave_vantic(s)

    def test_escape_at_the_download_password_sends_nothing(self):
        sim = self.pager("locked", ["--password", "SECRET", "--access", "Y"])
        s = self.start_vantic()
        s.send("F3")
        s.wait_for("Enter Current Password", timeout=30)
        s.send_text("AB")
        s.send("Escape")
        s.wait_for("Escape key is pressed. Abort", timeout=10)
        s.send("Enter")
        screen = s.wait_gone("Reading pager", timeout=15)
        self.assertIn("Main;", screen)
        self.assertNotIn("password", sim.log_text().lower())
        # The pager still has all its tries: the first wrong password leaves it seven.
        s.send("F3")
        s.wait_for("Enter Current Password", timeout=30)
        s.send_text("WRONG")
        s.send("Enter")
        s.wait_for("You have  7 times left", timeout=30)
        s.send("Enter")
        self.leave_vantic(s)


if __name__ == "__main__":
    unittest.main(verbosity=2)
