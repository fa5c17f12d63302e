"""End to end: what the programs keep of the pagers they touch. The backup made before every
write (from vantic-archive and from vantic), restore, the read back after a write, the log of
every operation, program's guards and the byte trace, against pagersim on a pseudo-terminal."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from pagersim_process import (  # noqa: E402
    INVENTORY, PAGER_IMAGE, SERIAL, Pagersim, image_of, start_vantic, write_settings)

TOOL = os.path.join(os.environ["VANTIC_BINARY_DIR"], "vantic-archive")
CONTRAST = 172     # the LCD contrast number
CLOCK_ADJUST = 174  # the clock's seconds adjustment, signed
LOG_FIELDS = {"time", "host", "user", "program", "version", "operation", "port", "rate",
              "pager_type", "serial", "inventory", "codes", "source", "image_before",
              "image_after", "backup", "verdict", "differences", "duration_ms"}



def simulator_bytes(log, direction):
    """The bytes of one direction (PC> or PG>) of a pagersim log, in order: the hex columns of its
    lines and their continuation lines."""
    out, current = bytearray(), None
    for line in log.splitlines():
        head = line[:45].split()
        if len(head) >= 2 and head[1] in ("PC>", "PG>", "---"):
            current = head[1]
        if current == direction:
            out += bytes.fromhex(line[45:].strip() or "")
    return bytes(out)


def trace_bytes(trace, direction):
    out = bytearray()
    for line in trace.splitlines():
        words = line.split()
        if words[1] == direction:
            out += bytes.fromhex("".join(words[2:]))
    return bytes(out)


class RecordsTest(unittest.TestCase):
    def setUp(self):
        self.workdir = tempfile.mkdtemp(prefix="vantic-e2e-records-")
        self.addCleanup(shutil.rmtree, self.workdir, True)
        self.state = os.path.join(self.workdir, "state")
        self.env = dict(os.environ, XDG_STATE_HOME=self.state,
                        VANTIC_CONFIG=os.path.join(self.workdir, "vantic.conf"))
        self.link = os.path.join(self.workdir, "com1")
        self.sims = []

    def path(self, name):
        return os.path.join(self.workdir, name)

    def pager(self, name, image=PAGER_IMAGE, options=()):
        for sim in self.sims:
            sim.stop()
        with open(self.path(name + ".img"), "wb") as f:
            f.write(image if isinstance(image, bytes) else image_of(image))
        sim = Pagersim(self.workdir, name, self.link, options)
        self.sims.append(sim)
        self.addCleanup(sim.stop)
        return sim

    def tool(self, *args):
        return subprocess.run([TOOL] + list(args), capture_output=True, text=True, timeout=120,
                              cwd=self.workdir, stdin=subprocess.DEVNULL, env=self.env,
                              start_new_session=True)

    def on_line(self, command, *args):
        return self.tool(command, "--port", self.link, "--rate", "9600", *args)

    def archive_with_inventory(self, inventory):
        text = self.tool("export", PAGER_IMAGE).stdout
        line = 'Code.Inventory Control No. = "E2E0001"\n'
        self.assertIn(line, text)
        with open(self.path("fleet.txt"), "w") as f:
            f.write(text.replace(line, 'Code.Inventory Control No. = "%s"\n' % inventory))
        result = self.tool("import", self.path("fleet.txt"), self.path("FLEET.ARC"))
        self.assertEqual(result.returncode, 0, result.stderr)
        return self.path("FLEET.ARC")

    def backups(self):
        folder = os.path.join(self.state, "vantic", "backups")
        return sorted(os.path.join(folder, n) for n in os.listdir(folder)) \
            if os.path.isdir(folder) else []

    def log_entries(self):
        path = os.path.join(self.state, "vantic", "vantic-log.jsonl")
        with open(path) as f:
            text = f.read()
        return text, [json.loads(line) for line in text.splitlines()]

    def test_a_backup_of_what_the_pager_held_and_restore_puts_it_back(self):
        held = image_of(PAGER_IMAGE)
        sim = self.pager("pager")
        result = self.on_line("program", self.archive_with_inventory("FLEET42"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sim.stored()[INVENTORY:INVENTORY + 10], b"FLEET42   ")
        [backup] = self.backups()
        self.assertIn(backup, result.stderr)
        self.assertEqual(os.path.basename(backup)[:11], "Q7E2E00001-")
        self.assertEqual(image_of(backup), held)  # byte for byte as the pager sent it
        listed = self.tool("backups", "--serial", "Q7E2E00001")
        self.assertEqual(listed.returncode, 0)
        self.assertIn(backup, listed.stdout)
        restored = self.on_line("restore", backup)
        self.assertEqual(restored.returncode, 0, restored.stderr)
        self.assertEqual(sim.stored(), held)
        # Into another pager only when told so; another type never.
        other = bytearray(held)
        other[SERIAL:SERIAL + 10] = b"Q7OTHER001"
        sim = self.pager("other", bytes(other))
        refused = self.on_line("restore", backup)
        self.assertEqual(refused.returncode, 1)
        self.assertIn('the backup is of pager "Q7E2E00001"', refused.stderr)
        self.assertEqual(sim.stored(), bytes(other))
        self.assertNotIn("ProgramPager", sim.log_text())
        forced = self.on_line("restore", "--force", backup)
        self.assertEqual(forced.returncode, 0, forced.stderr)
        self.assertEqual(sim.stored(), held)
        other[1] = 36
        sim = self.pager("type36", bytes(other), options=["--type", "36"])
        self.assertEqual(self.on_line("restore", "--force", backup).returncode, 1)
        self.assertNotIn("ProgramPager", sim.log_text())

    def test_vantic_keeps_a_backup_before_it_programs(self):
        held = image_of(PAGER_IMAGE)
        sim = self.pager("pager")
        write_settings(self.workdir)
        s = start_vantic(self, self.workdir, self.link,
                         env={"XDG_STATE_HOME": self.state,
                              "VANTIC_CONFIG": self.path("vantic.conf")})
        s.send("F3")
        s.wait_for("Main:Code;", timeout=30)
        s.send("F2")
        deadline = time.time() + 40
        while "clock set to" not in sim.log_text() and time.time() < deadline:
            time.sleep(0.1)
        s.wait_for("F3   - READ a pager", timeout=20)
        [backup] = self.backups()
        self.assertEqual(image_of(backup), held)
        _, entries = self.log_entries()
        self.assertEqual([(e["program"], e["operation"]) for e in entries],
                         [("vantic", "read"), ("vantic", "program")])
        self.assertEqual(entries[1]["backup"], backup)

    def test_a_byte_the_pager_does_not_keep_fails_the_verify(self):
        sim = self.pager("pager", options=["--wrong-byte", "700"])
        result = self.on_line("program", "--verify", PAGER_IMAGE)
        self.assertEqual(result.returncode, 1, result.stderr)
        sent = image_of(PAGER_IMAGE)[700]
        self.assertIn("verify: byte 700 sent %02X, read back %02X" % (sent, sent ^ 0xFF),
                      result.stderr)
        self.assertEqual(sim.stored()[700], sent ^ 0xFF)
        _, entries = self.log_entries()
        self.assertEqual(entries[-1]["differences"], [[700, sent, sent ^ 0xFF]])
        self.assertEqual(entries[-1]["verdict"]["code"], -104)
        # A pager that keeps every byte passes.
        self.pager("good")
        good = self.on_line("program", "--verify", PAGER_IMAGE)
        self.assertEqual(good.returncode, 0, good.stderr)

    def test_every_operation_is_logged_and_no_password_is(self):
        sim = self.pager("locked", options=["--password", "SECRET", "--access", "Y"])
        with open(self.path("wrong"), "w") as f:
            f.write("WRONGPW\n")
        with open(self.path("right"), "w") as f:
            f.write("SECRET\n")
        self.assertEqual(self.on_line("read", "--password-file", self.path("right"),
                                      self.path("out.arc")).returncode, 0)
        self.assertEqual(self.on_line("program", "--password-file", self.path("wrong"),
                                      PAGER_IMAGE).returncode, 1)
        self.assertEqual(self.on_line("program", "--password-file", self.path("right"),
                                      PAGER_IMAGE).returncode, 0)
        text, entries = self.log_entries()
        self.assertEqual([e["operation"] for e in entries], ["read", "program", "program"])
        for e in entries:
            self.assertEqual(set(e), LOG_FIELDS)
            self.assertEqual((e["program"], e["pager_type"]), ("vantic-archive", 33))
            self.assertEqual(e["port"], self.link)
            self.assertEqual(e["codes"][0], "1234567")
            self.assertRegex(e["time"], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$")
        self.assertEqual(entries[0]["verdict"], {"code": 0, "text": "done"})
        self.assertIsNone(entries[0]["image_after"])
        self.assertEqual([e["serial"] for e in entries], ["Q7E2E00001", None, "Q7E2E00001"])
        self.assertIn("Wrong Password", entries[1]["verdict"]["text"])
        self.assertIsNone(entries[1]["backup"])
        self.assertIsNone(entries[1]["image_after"])
        self.assertIsNotNone(entries[2]["image_after"])
        for secret in ("SECRET", "WRONGPW"):
            self.assertNotIn(secret, text)
        # Nor scrambled: the password bytes of the locked pager's image, as the read kept them.
        scrambled = image_of(self.path("out.arc"))[83:93].hex()
        self.assertNotIn(scrambled, text.lower())
        self.assertNotIn(scrambled.upper(), text)
        table = self.tool("log", "--serial", "Q7E2E00001")
        self.assertEqual(len(table.stdout.splitlines()), 2, table.stdout)
        self.assertEqual(json.loads(self.tool("log", "--json").stdout), entries)
        self.assertEqual(self.tool("log", "--since", "2999-01-01").stdout, "")
        self.assertEqual(self.tool("log", "--since", "yesterday").returncode, 2)

    def test_guards_leave_the_pager_untouched(self):
        held = image_of(PAGER_IMAGE)
        sim = self.pager("pager")
        archive = self.archive_with_inventory("FLEET42")
        wrong = self.on_line("program", "--expect-serial", "Q7E2E00002", archive)
        self.assertEqual(wrong.returncode, 1)
        self.assertIn('serial number is "Q7E2E00001"; nothing written', wrong.stderr)
        dry = self.on_line("program", "--dry-run", archive)
        self.assertEqual(dry.returncode, 0, dry.stderr)
        self.assertIn('Code.Inventory Control No.: "E2E0001" -> "FLEET42"', dry.stdout)
        self.assertEqual(len(dry.stdout.splitlines()), 1, dry.stdout)
        self.assertEqual(sim.stored(), held)
        self.assertNotIn("ProgramPager", sim.log_text())
        self.assertEqual(self.backups(), [])
        right = self.on_line("program", "--expect-serial", "Q7E2E00001", archive)
        self.assertEqual(right.returncode, 0, right.stderr)

    def test_keep_tuned_keeps_the_pagers_own_calibration(self):
        target = bytearray(image_of(PAGER_IMAGE))
        ours = (target[CONTRAST], target[CLOCK_ADJUST])
        target[CONTRAST], target[CLOCK_ADJUST] = 0x55, 3
        sim = self.pager("pager", bytes(target))
        kept = self.on_line("program", "--keep-tuned", PAGER_IMAGE)
        self.assertEqual(kept.returncode, 0, kept.stderr)
        self.assertEqual((sim.stored()[CONTRAST], sim.stored()[CLOCK_ADJUST]), (0x55, 3))
        sim = self.pager("again", bytes(target))
        taken = self.on_line("program", PAGER_IMAGE)
        self.assertEqual(taken.returncode, 0, taken.stderr)
        self.assertEqual((sim.stored()[CONTRAST], sim.stored()[CLOCK_ADJUST]), ours)

    def test_the_trace_holds_the_bytes_the_simulator_saw(self):
        sim = self.pager("pager")
        result = self.on_line("read", "--trace", self.path("trace.txt"), self.path("out.arc"))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.path("trace.txt")) as f:
            trace = f.read()
        sent = trace_bytes(trace, "PC>")
        self.assertGreater(len(sent), 8)
        self.assertEqual(sent, simulator_bytes(sim.log_text(), "PC>"))
        # What the box sent: the echo of every byte, and the pager's answers among them.
        received = trace_bytes(trace, "BX>")
        answers = simulator_bytes(sim.log_text(), "PG>")
        self.assertEqual(len(received), len(sent) + len(answers))
        self.assertIn(image_of(PAGER_IMAGE), received)


if __name__ == "__main__":
    unittest.main()
