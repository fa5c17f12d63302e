"""End to end: the serial device vanishes in the middle of a read (the pager side of the line is
killed, as when a USB adapter is pulled out or the box loses its power). vantic says so within a
second without spinning a core, and opens the device afresh once it is back."""
import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_session import make_workdir  # noqa: E402
from pagersim_process import PAGER_IMAGE, Pagersim, start_vantic, write_settings  # noqa: E402

RATE = 1200  # the image takes 6.4 s: a read is killed in its middle with time to spare
PARTIAL_BAR = "\u2588\u2591"


def cpu_seconds(pid):
    """User and system CPU seconds used so far by the process."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def child_pid(pid, name):
    """The child of pid whose command is name."""
    with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
        for child in f.read().split():
            with open("/proc/%s/comm" % child) as comm:
                if comm.read().strip() == name:
                    return int(child)
    raise AssertionError("no %s under process %d" % (name, pid))


class VanishedDeviceTest(unittest.TestCase):
    def setUp(self):
        self.workdir = make_workdir(None)
        self.addCleanup(shutil.rmtree, self.workdir, True)
        write_settings(self.workdir, rate=RATE)
        self.link = os.path.join(self.workdir, "com1")

    def pager(self, name):
        shutil.copy(PAGER_IMAGE, os.path.join(self.workdir, name + ".img"))
        sim = Pagersim(self.workdir, name, self.link, rate=RATE)
        self.addCleanup(sim.stop)
        return sim

    def test_killed_in_the_image_then_back(self):
        sim = self.pager("p1")
        s = start_vantic(self, self.workdir, self.link)
        shell = int(s.tmux("display-message", "-p", "-t", "main", "#{pane_pid}").stdout)
        vantic = child_pid(shell, "vantic")
        s.send("F3")
        s.wait_for("Reading pager", timeout=10)
        deadline = time.time() + 20
        while not any(PARTIAL_BAR in line for line in s.screen().splitlines()):
            self.assertLess(time.time(), deadline, "the image never started:\n" + s.screen())
            time.sleep(0.02)
        sim.kill()
        killed, cpu_at_kill = time.time(), cpu_seconds(vantic)
        # The device's name goes with it, as /dev/ttyUSB0 does (the pseudo-terminal's number
        # would soon be handed to another program).
        os.unlink(self.link)
        s.wait_for("Pager is not responding.", timeout=5)
        shown = time.time()
        self.assertLess(shown - killed, 1.0, "seconds from the hang-up to the message")
        time.sleep(2)  # the box waits for a key
        self.assertLess(cpu_seconds(vantic) - cpu_at_kill, 0.2,
                        "CPU seconds in the %.1f s after the hang-up" % (time.time() - killed))

        # F2 while the device is still gone: the port cannot be opened, and says why.
        s.send("F2")
        s.wait_for("ERROR: Port is invalid or not opened.", timeout=5)
        s.send("Space")
        s.wait_for("F3   - READ a pager", timeout=5)

        # The device is back under the same name: the next F3 opens it afresh and reads.
        self.pager("p2")
        s.send("F3")
        screen = s.wait_for("Main:Code;", timeout=40)
        self.assertIn("1234567", screen)


if __name__ == "__main__":
    unittest.main()
