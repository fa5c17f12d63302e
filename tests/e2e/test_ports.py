"""End to end: the serial ports as a user meets them. vantic-archive ports probes pagersim on
pseudo-terminals, maps a COM name that the next run of vantic reads the pager through, and the
read command says why a port fails, with its exit status."""
import fcntl
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from pagersim_process import PAGER_IMAGE, Pagersim, start_vantic, write_settings  # noqa: E402

TOOL = os.path.join(os.environ["VANTIC_BINARY_DIR"], "vantic-archive")
NOBODY = 65534


class PortsTest(unittest.TestCase):
    def setUp(self):
        self.workdir = tempfile.mkdtemp(prefix="vantic-e2e-ports-")
        self.addCleanup(shutil.rmtree, self.workdir, True)
        os.chmod(self.workdir, 0o755)  # the scratch user runs the tool in it
        self.config = self.path("vantic.conf")

    def path(self, name):
        return os.path.join(self.workdir, name)

    def tool(self, *args, user=None):
        env = {k: v for k, v in os.environ.items() if not k.startswith("VANTIC_COM")}
        env["VANTIC_CONFIG"] = self.config
        prefix = []
        if user is not None:
            prefix = ["setpriv", "--reuid=%d" % user, "--regid=%d" % user, "--clear-groups"]
        start = time.monotonic()
        result = subprocess.run(prefix + [TOOL] + list(args), capture_output=True, text=True,
                                timeout=60, cwd=self.workdir, env=env,
                                stdin=subprocess.DEVNULL)
        result.seconds = time.monotonic() - start
        return result

    def box(self, name, options=()):
        shutil.copy(PAGER_IMAGE, self.path(name + ".img"))
        sim = Pagersim(self.workdir, name, self.path(name), options)
        self.addCleanup(sim.stop)
        return sim

    def hold(self, device):
        """Another program with the port open and flock()ed, as terminal programs hold one."""
        holder = subprocess.Popen([sys.executable, "-c",
                                   "import fcntl, os, sys, time\n"
                                   "fd = os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY)\n"
                                   "fcntl.flock(fd, fcntl.LOCK_EX)\n"
                                   "print('held', flush=True)\n"
                                   "time.sleep(60)\n", device],
                                  stdout=subprocess.PIPE, text=True)
        self.addCleanup(holder.wait)
        self.addCleanup(holder.kill)
        self.assertEqual(holder.stdout.readline().strip(), "held")
        holder.stdout.close()
        return holder

    def test_the_probe_tells_a_pager_an_empty_box_and_no_box_apart(self):
        cases = [
            ("pager", [], 0, "box with a type 33 pager"),
            ("empty", ["--silent"], 1, "box, no pager"),
            ("nobox", ["--silent", "--no-echo"], 1, "no echo"),
        ]
        for name, options, status, said in cases:
            self.box(name, options)
        for name, options, status, said in cases:
            result = self.tool("ports", "--probe", "--rate", "9600", self.path(name))
            self.assertEqual(result.returncode, status, result.stdout + result.stderr)
            self.assertIn("  probe: %s\n" % said, result.stdout)
            self.assertLess(result.seconds, 2.0, name)
            print("probe of %-6s %.2f s: %s" % (name, result.seconds, said))
        # All three in one run, for scripts; the rate from VANTIC.FIL.
        write_settings(self.workdir, rate=9600)
        result = self.tool("ports", "--probe", "--json", *[self.path(c[0]) for c in cases])
        self.assertEqual(result.returncode, 1, result.stderr)
        ports = json.loads(result.stdout)
        self.assertEqual([(p["probe"], p["pagerType"]) for p in ports],
                         [(c[3], 33 if c[0] == "pager" else None) for c in cases])

    def test_a_pager_put_into_the_box_later_is_found_by_the_next_probe(self):
        self.box("later", ["--pager-in-after", "1800"])
        first = self.tool("ports", "--probe", "--rate", "9600", self.path("later"))
        self.assertIn("probe: box, no pager", first.stdout)
        time.sleep(0.5)
        second = self.tool("ports", "--probe", "--rate", "9600", self.path("later"))
        self.assertIn("probe: box with a type 33 pager", second.stdout)
        self.assertEqual(second.returncode, 0)

    def test_why_a_port_fails_and_the_exit_status(self):
        self.box("empty", ["--silent"])
        self.box("nobox", ["--silent", "--no-echo"])
        busy = self.box("busy")
        holder = self.hold(self.path("busy"))
        cases = [
            (self.path("absent"), 2, "ERROR: Port is invalid or not opened.",
             "no such device"),
            ("/dev/null", 2, "ERROR: No 8250 UART chip found.", "not a serial device"),
            (self.path("busy"), 2, "ERROR: Port is already opened and in use.",
             "busy: python3 (pid %d) has it open" % holder.pid),
            (self.path("empty"), 1, "Pager is not responding.",
             "the box echoes, the pager does not answer: seat the pager"),
            (self.path("nobox"), 1, "Pager is not responding.", "no echo: no interface box"),
        ]
        for device, status, message, cause in cases:
            result = self.tool("read", "--port", device, "--rate", "9600", self.path("out.arc"))
            self.assertEqual(result.returncode, status, result.stderr)
            lines = result.stderr.splitlines()
            at = lines.index("vantic-archive: " + message)
            self.assertIn(cause, lines[at + 1])
            self.assertTrue(lines[at + 1].startswith("vantic-archive: %s: " % device))
            self.assertFalse(os.path.exists(self.path("out.arc")))
        listed = self.tool("ports", self.path("busy"))
        self.assertIn("  busy: python3 (pid %d) has it open" % holder.pid, listed.stdout)
        self.assertEqual(busy.log_text(), "")  # not a byte was sent to the port in use

    def test_two_programs_on_one_port(self):
        self.box("slow", ["--wake-delay", "3000"])
        first = subprocess.Popen([TOOL, "read", "--port", self.path("slow"), "--rate", "9600",
                                  self.path("first.arc")], stderr=subprocess.PIPE, text=True,
                                 env=dict(os.environ, VANTIC_CONFIG=self.config))
        self.addCleanup(first.wait)
        time.sleep(0.5)
        second = self.tool("read", "--port", self.path("slow"), "--rate", "9600",
                           self.path("second.arc"))
        self.assertEqual(second.returncode, 2, second.stderr)
        self.assertIn("busy: vantic-archive (pid %d) has it open" % first.pid, second.stderr)
        self.assertEqual(first.wait(timeout=60), 0, first.stderr.read())
        first.stderr.close()
        self.assertTrue(os.path.exists(self.path("first.arc")))
        # Once the first is done the port is free, and its lock file is gone.
        self.assertEqual(self.tool("read", "--port", self.path("slow"), "--rate", "9600",
                                   self.path("second.arc")).returncode, 0)

    def test_a_line_that_hangs_up(self):
        sim = self.box("gone", ["--wake-delay", "5000"])
        reading = subprocess.Popen([TOOL, "read", "--port", self.path("gone"), "--rate", "9600",
                                    self.path("out.arc")], stderr=subprocess.PIPE, text=True,
                                   env=dict(os.environ, VANTIC_CONFIG=self.config))
        time.sleep(1)
        sim.kill()  # the box loses its power
        self.assertEqual(reading.wait(timeout=30), 2)
        said = reading.stderr.read()
        reading.stderr.close()
        self.assertIn("Pager is not responding.", said)
        self.assertIn("the line hung up", said)

    def test_a_user_without_access_is_told_the_group_and_the_fix(self):
        if os.geteuid() != 0:
            self.skipTest("needs root to give a device to a group and run as a scratch user")
        if shutil.which("setpriv") is None:
            self.skipTest("needs setpriv (util-linux) to run as a scratch user")
        sim = self.box("locked")
        os.chown(sim.device, 0, 20)  # group dialout (gid 20 on Debian)
        os.chmod(sim.device, 0o660)
        group = subprocess.run(["getent", "group", "20"], capture_output=True,
                               text=True).stdout.split(":")[0]
        result = self.tool("read", "--port", sim.device, "--rate", "9600", "/tmp/x", user=NOBODY)
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertIn("vantic-archive: ERROR: General error.\n", result.stderr)
        self.assertIn("%s: permission denied: the device belongs to group %s: "
                      "sudo adduser $USER %s, then log in again" % (sim.device, group, group),
                      result.stderr)
        listed = self.tool("ports", "--json", sim.device, user=NOBODY)
        port = json.loads(listed.stdout)[0]
        self.assertEqual((port["canOpen"], port["group"]), (False, group))

    def test_a_com_name_assigned_is_the_port_of_the_next_vantic(self):
        sim = self.box("bench")
        link = self.path("bench")
        result = self.tool("ports", "--assign", "com1:", "bench")
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.config) as f:
            self.assertEqual(f.read(), "COM1 = %s\n" % link)
        listed = self.tool("ports", "--json")
        mapped = [p for p in json.loads(listed.stdout) if p["com"] == ["COM1"]]
        self.assertEqual([(p["device"], p["canOpen"]) for p in mapped], [(link, True)])
        for wrong, said in (("COM5", "COM1, COM2, COM3 or COM4"), ("COM2", "no such device")):
            refused = self.tool("ports", "--assign", wrong, self.path("absent"))
            self.assertEqual(refused.returncode, 2)
            self.assertIn(said, refused.stderr)
        with open(self.config) as f:
            self.assertEqual(f.read(), "COM1 = %s\n" % link)

        write_settings(self.workdir)
        os.mkdir(self.path("ARCHIVE"))
        s = start_vantic(self, self.workdir, None, env={"VANTIC_CONFIG": self.config})
        s.send("F3")
        s.wait_for("Main:Code;", timeout=30)
        self.assertIn("ReadPager", sim.log_text())
        s.send("Escape")
        s.wait_for("Main;")
        s.send("F9")
        s.wait_for("F7   - Color Configuration")
        s.send("F3")
        s.wait_for("Main:Setup:Comm;")
        s.send("Down")
        s.wait_for("Enter characters.")
        s.send("Down")  # to the Com Port: its device shows under the hint
        screen = s.wait_for("COM1: ...")
        shown = screen.splitlines()[2][41:79].strip()
        self.assertTrue(shown.startswith("COM1: ..."), shown)
        self.assertTrue(link.endswith(shown[len("COM1: ..."):]), shown)


if __name__ == "__main__":
    unittest.main()
