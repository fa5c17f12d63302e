"""End to end: production runs of vantic-archive over several simulated interface boxes, each a
pagersim playing a production line (a stream of unprogrammed pagers) on a pseudo-terminal. What
each pager got is read from the images the simulators stored."""
import glob
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from pagersim_process import CODE_A, INVENTORY, PAGER_IMAGE, SERIAL, Pagersim  # noqa: E402

TOOL = os.path.join(os.environ["VANTIC_BINARY_DIR"], "vantic-archive")
BASE_CODE = 1234567  # code A of the base (Individual), inventory number E2E0001


def code_a(image):
    """Code A of an image, as the number the Code screen shows."""
    return int(subprocess.run([TOOL, "show", image], capture_output=True, text=True, check=True)
               .stdout.split('Code.Code A = "')[1].split('"')[0])


def programming_in(log):
    """The box's simulator has been sent a programming."""
    if not os.path.exists(log):
        return False
    with open(log) as f:
        return "ProgramPager" in f.read()


def text_at(image, offset):
    with open(image, "rb") as f:
        return f.read()[offset:offset + 10].decode("latin-1").strip()


class ProductionRunTest(unittest.TestCase):
    def setUp(self):
        self.workdir = tempfile.mkdtemp(prefix="vantic-e2e-run-")
        self.addCleanup(shutil.rmtree, self.workdir, True)
        self.state = os.path.join(self.workdir, "state")
        self.env = dict(os.environ, XDG_STATE_HOME=self.state,
                        VANTIC_CONFIG=os.path.join(self.workdir, "vantic.conf"))
        self.images = os.path.join(self.workdir, "pagers")
        os.mkdir(self.images)

    def boxes(self, count, options=()):
        """count boxes, each a production line of its own; the links' paths."""
        links = []
        for i in range(count):
            link = os.path.join(self.workdir, "box%d" % i)
            sim = Pagersim(self.workdir, "box%d" % i, link,
                           ["--production-line", "300", "--take-out-after", "100",
                            "--line-images", self.images, "--serial", "Q7LINE%d000" % i]
                           + list(options[i] if i < len(options) else ()))
            self.addCleanup(sim.stop)
            links.append(link)
        return links

    def run_tool(self, args, timeout=120):
        return subprocess.run([TOOL] + args, capture_output=True, text=True, env=self.env,
                              timeout=timeout)

    def start(self, args):
        return subprocess.Popen([TOOL] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                text=True, env=self.env)

    @staticmethod
    def port_args(links):
        return [w for link in links for w in ("--port", link)]

    def programmed(self):
        """(code A, inventory, serial) of every pager the simulators stored."""
        return sorted((code_a(p), text_at(p, INVENTORY), text_at(p, SERIAL))
                      for p in glob.glob(os.path.join(self.images, "*.img")))

    def journal(self):
        (path,) = glob.glob(os.path.join(self.state, "vantic", "vantic-run-*.jsonl"))
        with open(path) as f:
            return path, [json.loads(line) for line in f]

    def wait_for(self, predicate, what, timeout=60):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if predicate():
                return
            time.sleep(0.05)
        self.fail("timed out waiting for " + what)

    def test_six_pagers_on_three_boxes_get_each_code_once(self):
        links = self.boxes(3)
        result = self.run_tool(["run", PAGER_IMAGE, "--count", "6", "--increment", "3",
                                "--serial", "SN00000001", "--rate", "9600"]
                               + self.port_args(links))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.programmed(),
                         [(BASE_CODE + 3 * n, "E2E%04d" % (n + 1), "SN%08d" % (n + 1))
                          for n in range(6)])
        self.assertIn("6 pagers programmed, 0 refused, 0 failed", result.stdout)
        for link in links:
            self.assertRegex(result.stdout, link + r" +2 +0 +0 +[0-9.]+ s")
        _, lines = self.journal()
        self.assertEqual(sorted(l["pager"] for l in lines if l["event"] == "programmed"),
                         list(range(1, 7)))
        # Every pager also has its line in the operations log.
        with open(os.path.join(self.state, "vantic", "vantic-log.jsonl")) as f:
            log = [json.loads(line) for line in f]
        self.assertEqual(sum(1 for l in log if l["operation"] == "sequential"
                             and l["verdict"]["code"] == 0), 6)

    def test_roster_rows_go_one_to_each_pager(self):
        roster = os.path.join(self.workdir, "order.csv")
        with open(roster, "w") as f:
            f.write("Code.Serial No.,Code.Inventory Control No.,Code.Code A,Code.Frequency\r\n")
            for n in range(6):
                f.write("R%09d,LOT-%d,%d,152.5800\r\n" % (n + 1, n + 1, 300000 + 11 * n))
        links = self.boxes(3)
        result = self.run_tool(["run", PAGER_IMAGE, "--roster", roster, "--rate", "9600"]
                               + self.port_args(links))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.programmed(),
                         [(300000 + 11 * n, "LOT-%d" % (n + 1), "R%09d" % (n + 1))
                          for n in range(6)])

    def test_a_roster_with_bad_rows_is_refused_before_any_pager(self):
        roster = os.path.join(self.workdir, "order.csv")
        with open(roster, "w") as f:
            f.write("Code.Inventory Control No.,Code.Code A,Alert.Alert Duration\n"
                    "LOT-1,300000,\n"
                    "LOT-2,2007665,\n"        # a code no pager takes
                    "LOT-3,300000,\n"         # the code of line 2 again
                    "LOT-4,300022,13 years\n")  # a value the screen does not offer
        links = self.boxes(2)
        result = self.run_tool(["run", PAGER_IMAGE, "--roster", roster, "--rate", "9600"]
                               + self.port_args(links))
        self.assertEqual(result.returncode, 1)
        for line in ("line 3", "line 4", "line 5"):
            self.assertIn(roster + ": " + line, result.stderr)
        self.assertIn("no pager touched", result.stderr)
        self.assertEqual(glob.glob(os.path.join(self.images, "*")), [])
        for i in range(2):
            with open(os.path.join(self.workdir, "box%d.log" % i)) as f:
                self.assertEqual(f.read().count("probe"), 0)

    def test_a_refused_pager_consumes_nothing(self):
        # Every pager of the first box refuses its password; the second box programs them all.
        links = self.boxes(2, options=[["--wrong-password", "3"]])
        result = self.run_tool(["run", PAGER_IMAGE, "--count", "3", "--serial", "SN00000001",
                                "--rate", "9600"] + self.port_args(links))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual([code for code, _, _ in self.programmed()],
                         [BASE_CODE, BASE_CODE + 1, BASE_CODE + 2])
        self.assertRegex(result.stdout, links[0] + r" +0 +[1-9]")
        self.assertRegex(result.stdout, links[1] + r" +3 +0 +0")

    def test_killed_mid_programming_and_resumed(self):
        links = self.boxes(2)
        run = self.start(["run", PAGER_IMAGE, "--count", "4", "--serial", "SN00000001",
                          "--rate", "9600"] + self.port_args(links))
        self.addCleanup(lambda: run.poll() is None and run.kill())
        logs = [os.path.join(self.workdir, "box%d.log" % i) for i in range(2)]
        programming = []

        def programming_starts():
            programming[:] = [i for i, log in enumerate(logs)
                              if programming_in(log)]
            return programming
        # A box takes the image of its first pager: the run loses its power.
        self.wait_for(programming_starts, "the first programming")
        time.sleep(0.4)
        run.send_signal(signal.SIGKILL)
        run.communicate()
        # The pager dropped the image cut short: its block has stalled.
        time.sleep(3.5)
        path, _ = self.journal()
        result = self.run_tool(["run", "--resume", path])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertRegex(result.stderr, r"pager \d \(codes \d+\) was being programmed on "
                         + links[programming[0]] + " when the run stopped")
        codes = [code for code, _, _ in self.programmed()]
        self.assertEqual(codes, [BASE_CODE + n for n in range(4)])
        _, lines = self.journal()
        self.assertEqual(sorted(l["pager"] for l in lines
                                if l["event"] in ("programmed", "found")), [1, 2, 3, 4])
        interrupted = [l for l in lines if l["event"] == "interrupted"]
        self.assertIn(links[programming[0]], [l["port"] for l in interrupted])
        # Its configuration went again to the pager in that box, found unprogrammed.
        for stopped in interrupted:
            again = [l for l in lines if l["event"] == "give" and l["pager"] == stopped["pager"]]
            self.assertEqual([l["port"] for l in again], [stopped["port"]] * 2)

    def test_ctrl_c_finishes_the_pagers_in_progress(self):
        links = self.boxes(2)
        run = self.start(["run", PAGER_IMAGE, "--serial", "SN00000001", "--rate", "9600"]
                         + self.port_args(links))
        self.addCleanup(lambda: run.poll() is None and run.kill())
        logs = [os.path.join(self.workdir, "box%d.log" % i) for i in range(2)]
        self.wait_for(lambda: all(programming_in(l) for l in logs), "both boxes programming")
        run.send_signal(signal.SIGINT)
        out, err = run.communicate(timeout=60)
        self.assertEqual(run.returncode, 0, err)
        self.assertIn("the pagers in progress are finished first", err)
        self.assertEqual([code for code, _, _ in self.programmed()], [BASE_CODE, BASE_CODE + 1])
        self.assertIn("2 pagers programmed, 0 refused, 0 failed", out)
        _, lines = self.journal()
        self.assertEqual(lines[-1]["event"], "end")


if __name__ == "__main__":
    unittest.main()
