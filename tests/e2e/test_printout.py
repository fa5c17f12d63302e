"""End to end: the configuration read from pagersim printed from the PRINT menu to a printer
that is a file, with every page's values in it, and the editor's screen as it was; a print
command that hangs, stopped by Esc and ended with the program."""
import os
import shutil
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_session import make_workdir  # noqa: E402
from pagersim_process import PAGER_IMAGE, Pagersim, start_vantic, write_settings  # noqa: E402


def process_gone(pid):
    """The process has ended: it is gone, or a zombie that nobody reaped yet (an orphan in a
    namespace whose first process reaps none)."""
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return True
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except OSError:
        return True


def pid_in(path, timeout=10.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if os.path.exists(path):
            with open(path) as f:
                text = f.read().strip()
            if text:
                return int(text)
        time.sleep(0.02)
    raise AssertionError("the print command did not start")


class PrintoutTest(unittest.TestCase):
    def print_menu(self, printer):
        """vantic with PRN1 at printer, the pager read from pagersim, on the PRINT menu."""
        workdir = make_workdir(None)
        self.addCleanup(shutil.rmtree, workdir, True)
        write_settings(workdir)  # printer port PRN1:
        link = os.path.join(workdir, "com1")
        shutil.copy(PAGER_IMAGE, os.path.join(workdir, "p1.img"))
        sim = Pagersim(workdir, "p1", link)
        self.addCleanup(sim.stop)
        s = start_vantic(self, workdir, link, {"VANTIC_PRN1": printer(workdir)})
        s.send("F3")
        s.wait_for("Main:Code;", timeout=30)
        for _ in range(9):  # Code, Prompts, More Prompts, Alert, Password, Features, More, PROGRAM, SAVE
            s.send("PgDn")
            if "PRINT Menu" in s.screen():
                break
        s.wait_for("PRINT Menu")
        return s, workdir

    def test_the_printout_holds_every_page(self):
        s, workdir = self.print_menu(lambda workdir: os.path.join(workdir, "printer.out"))
        printed = os.path.join(workdir, "printer.out")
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

    def test_a_hanging_print_command_is_stopped_by_esc_and_ended_with_the_program(self):
        hang = "|sh -c 'echo $$ > %s; exec sleep 1000'"
        s, workdir = self.print_menu(lambda workdir: hang % os.path.join(workdir, "pid"))
        pid_file = os.path.join(workdir, "pid")
        before = s.screen()
        s.send("F4")
        pid = pid_in(pid_file)
        self.addCleanup(lambda: process_gone(pid) or os.killpg(pid, signal.SIGKILL))
        s.wait_gone("PRINT Menu")  # the pages are drawn and sent; the end waits for the command
        time.sleep(0.5)
        start = time.time()
        s.tmux("send-keys", "-t", "main", "Escape")
        s.wait_for("PRINT Menu", timeout=10)
        took = time.time() - start
        print("Esc to the PRINT menu back: %.0f ms" % (took * 1000))
        self.assertLess(took, 5.0, "Esc gives the wait up at once, not after a minute")
        self.assertTrue(process_gone(pid), "the command is ended")
        self.assertEqual(s.screen(), before)
        self.assertNotIn("Printer is not ready.", s.screen(), "Esc is no failure")

        # The program ended by a signal while it waits: the command goes with it.
        os.remove(pid_file)
        s.send("F4")
        pid = pid_in(pid_file)
        self.addCleanup(lambda: process_gone(pid) or os.killpg(pid, signal.SIGKILL))
        shell = int(s.tmux("display-message", "-p", "-t", "main", "#{pane_pid}").stdout)
        with open("/proc/%d/task/%d/children" % (shell, shell)) as f:
            vantic = int(f.read().split()[0])
        os.kill(vantic, signal.SIGTERM)
        s.wait_for("STATUS=")
        deadline = time.time() + 5
        while time.time() < deadline and not process_gone(pid):
            time.sleep(0.02)
        self.assertTrue(process_gone(pid), "no print command outlives the program")


if __name__ == "__main__":
    unittest.main(verbosity=2)
