"""End to end: vantic-archive on archives and raw images (show, diff, check, export, import), and
reading and programming pagersim on a pseudo-terminal through it."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_session import TmuxSession  # noqa: E402
from pagersim_process import INVENTORY, PAGER_IMAGE, SERIAL, Pagersim, image_of  # noqa: E402

TOOL = os.path.join(os.environ["VANTIC_BINARY_DIR"], "vantic-archive")
EOT = 64  # the end-of-message character



class ArchiveToolTest(unittest.TestCase):
    def setUp(self):
        self.workdir = tempfile.mkdtemp(prefix="vantic-e2e-tool-")
        self.addCleanup(shutil.rmtree, self.workdir, True)

    def path(self, name):
        return os.path.join(self.workdir, name)

    def tool(self, *args, timeout=120):
        return subprocess.run([TOOL] + list(args), capture_output=True, text=True,
                              timeout=timeout, cwd=self.workdir, stdin=subprocess.DEVNULL,
                              start_new_session=True)

    def write(self, name, text):
        with open(self.path(name), "w") as f:
            f.write(text)
        return self.path(name)

    def exported(self, source):
        result = self.tool("export", source)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def imported(self, text, out):
        result = self.tool("import", self.write(out + ".txt", text), self.path(out))
        self.assertEqual(result.returncode, 0, result.stderr)
        return self.path(out)


class TextTest(ArchiveToolTest):
    def test_export_then_import_gives_the_image_back(self):
        archive = self.imported(self.exported(PAGER_IMAGE), "same.arc")
        self.assertEqual(image_of(archive), image_of(PAGER_IMAGE))
        with open(archive, "rb") as f:
            self.assertTrue(f.read().startswith(b"\r\n" * 10 + b"S009"))  # ten comment lines

    def test_diff_of_archives_that_differ_in_one_field_prints_that_field(self):
        text = self.exported(PAGER_IMAGE)
        line = "Alert.Alert Frequency = 3.2 KHz\n"
        self.assertIn(line, text)
        a = self.imported(text, "a.arc")
        b = self.imported(text.replace(line, "Alert.Alert Frequency = 2.5 KHz\n"), "b.arc")
        result = self.tool("diff", a, b)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(result.stdout, "Alert.Alert Frequency: 3.2 KHz -> 2.5 KHz\n")
        # The raw image and the archive made of its text hold the same configuration.
        same = self.tool("diff", PAGER_IMAGE, a)
        self.assertEqual((same.returncode, same.stdout), (0, ""))
        missing = self.tool("diff", a, self.path("none.arc"))
        self.assertEqual(missing.returncode, 2)
        self.assertIn("none.arc", missing.stderr)

    def test_import_refuses_a_wrong_line_and_writes_nothing(self):
        cases = [
            ("Alert.Alert Frequency = 9 KHz",
             "line 2: Alert.Alert Frequency: 9 KHz is not taken; one of 3.84 KHz, 3.2 KHz"),
            ("Alert.Alert Colour = Red",
             "line 2: Alert.Alert Colour: no such setting on the Alert screen"),
            ("Password/OTA.Group OTA Password = \"ABC\"",
             "line 2: Password/OTA.Group OTA Password: does not apply to this pager type"),
        ]
        for line, error in cases:
            with self.subTest(line=line):
                text = self.write("wrong.txt", "Pager.Type = 32\n" + line + "\n")
                result = self.tool("import", text, self.path("wrong.arc"))
                self.assertEqual(result.returncode, 1)
                self.assertIn(error, result.stderr)
                self.assertIn("nothing written", result.stderr)
                self.assertFalse(os.path.exists(self.path("wrong.arc")))
                self.assertEqual(os.listdir(self.workdir), ["wrong.txt"])

    def test_check_lists_the_features_problem_of_an_image(self):
        image = bytearray(image_of(PAGER_IMAGE))
        image[EOT] = 0x90
        with open(self.path("eot.img"), "wb") as f:
            f.write(image)
        result = self.tool("check", self.path("eot.img"))
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, "Features: ERROR: Invalid EOT Character. Valid "
                                        "selections: $00-$7F.  Please select again.\n")
        self.assertEqual(self.tool("check", PAGER_IMAGE).returncode, 0)

    def test_show_as_json_and_the_passwords(self):
        shown = self.tool("show", "--json", PAGER_IMAGE)
        self.assertEqual(shown.returncode, 0, shown.stderr)
        settings = json.loads(shown.stdout)
        self.assertEqual(list(settings)[:2], ["Pager", "Code"])
        self.assertEqual(settings["Pager"]["Type"], "33")
        self.assertEqual(settings["Code"]["Inventory Control No."], "E2E0001")
        self.assertTrue(settings["Password/OTA"]["Download Password"].startswith("scrambled "))
        clear = self.tool("show", "--passwords", PAGER_IMAGE)
        self.assertRegex(clear.stdout, r'\nPassword/OTA\.Download Password = "[A-Z0-9 ]*"\n')

    def test_help_and_wrong_use(self):
        usage = self.tool("--help")
        self.assertEqual(usage.returncode, 0)
        for text in ("Usage: vantic-archive", "show", "diff", "check", "export", "import",
                     "read", "program", "--password-file"):
            self.assertIn(text, usage.stdout)
        self.assertEqual(self.tool("bogus").returncode, 2)
        self.assertEqual(self.tool("show").returncode, 2)
        self.assertEqual(self.tool("show", "--port", "x", PAGER_IMAGE).returncode, 2)
        self.assertEqual(self.tool("show", "--json", "--json", PAGER_IMAGE).returncode, 2)
        self.assertEqual(self.tool("read", self.path("OUT")).returncode, 2)
        one = self.tool("program", "--help")
        self.assertEqual(one.returncode, 0)
        self.assertIn("Usage: vantic-archive program --port DEVICE", one.stdout)
        self.assertIn("--serial NUMBER", one.stdout)
        self.assertNotIn("--json", one.stdout)

    def test_help_matches_the_manual_page(self):
        """Every command's usage line of --help is a line of the manual page's synopsis, and
        every option --help lists is described in its OPTIONS section, and the other way round."""
        with open(os.path.join(os.environ["VANTIC_SOURCE_DIR"], "man", "vantic-archive.1")) as f:
            manual = f.read()
        synopsis, options = manual_synopsis_and_options(manual)
        usage = self.tool("--help").stdout
        commands = usage.split("\nCommands:\n")[1].split("\n\nOptions:\n")[0]
        names = [line.split()[0] for line in commands.splitlines()
                 if re.match(r"  [a-z]", line)]
        helped = []
        for name in names:
            text = self.tool(name, "--help").stdout.split("\n\n")[0]
            helped.append(" ".join(text.split())[len("Usage: vantic-archive "):])
        self.assertEqual(sorted(helped), sorted(synopsis))
        listed = [line.split()[0] for line in usage.split("\nOptions:\n")[1].splitlines()
                  if line.startswith("  --")]
        self.assertEqual(sorted(listed + ["--help", "--version"]), sorted(options))


def manual_synopsis_and_options(manual):
    """The usage lines of the manual page's SYNOPSIS (without the program name) and the option
    names of its OPTIONS section, with the roff font macros taken out."""
    def words(line):
        macro, _, rest = line.partition(" ")
        parts = re.findall(r'"[^"]*"|\S+', rest)
        parts = [p.strip('"').replace("\\-", "-") for p in parts]
        if macro in (".B", ".I"):
            return " ".join(parts)
        return "".join(parts)  # .RB, .IR, .BI ...: alternating fonts, no blanks between

    sections = re.split(r"^\.SH ", manual, flags=re.M)
    synopsis_text = next(s for s in sections if s.startswith("SYNOPSIS"))
    synopsis = []
    for entry in synopsis_text.split("\n.br\n"):
        text = " ".join(words(line) for line in entry.splitlines()[0 if synopsis else 1:]
                        if line.startswith("."))
        text = " ".join(text.split())
        if text.startswith("vantic-archive ") and "--help" not in text:
            synopsis.append(text[len("vantic-archive "):])
    options_text = next(s for s in sections if s.startswith("OPTIONS"))
    options = [words(line).split()[0] for line in re.findall(r"^\.TP\n(\.B.*)$", options_text,
                                                               flags=re.M)]
    return synopsis, options

# Texts built to be taken as something else: each is refused with its line number, and nothing
# is written. Line 1 of each is "Pager.Type = 33" unless the text names its own type.
HOSTILE_TEXTS = [
    ("a bad escape", 'Code.Inventory Control No. = "AB\\xZZCD"',
     "line 2: Code.Inventory Control No.: the value cannot be read"),
    ("a bad escape before a code", 'Code.Code A = "\\xZZ1234567"',
     "line 2: Code.Code A: the value cannot be read"),
    ("a NUL escape", 'Code.Inventory Control No. = "AB\\x00CD"',
     "line 2: Code.Inventory Control No.: a NUL byte, which no setting holds"),
    ("a raw NUL", 'Code.Inventory Control No. = "AB\x00CD"',
     "line 2: a NUL byte, which no setting holds"),
    ("a scrambled password with a non-hex digit",
     "Password/OTA.Download Password = scrambled 373345442D4E3435203Z",
     "line 2: Password/OTA.Download Password: a scrambled password is 20 hexadecimal digits"),
    ("scrambled digits no password gives", "Password/OTA.Download Password = scrambled "
     "3733450000000000000000",
     "line 2: Password/OTA.Download Password: a scrambled password is 20 hexadecimal digits"),
    ("a scrambled NUL", "Password/OTA.Download Password = scrambled 37334500000000000000",
     "line 2: Password/OTA.Download Password: the digits are not a password as the archive "
     "scrambles one"),
    ("the type byte", "Image.Byte 1 = FF",
     "line 2: Image.Byte 1: the pager type's own byte, which Pager.Type sets"),
    ("another type in the type byte", "Image.Byte 001 = 20",
     "line 2: Image.Byte 001: the pager type's own byte"),
    ("three hex digits", "Image.Byte 700 = 1FF", "line 2: Image.Byte 700: not taken"),
    ("junk after the digits", "Image.Byte 700 = 12junk", "line 2: Image.Byte 700: not taken"),
    ("a negative byte", "Image.Byte 700 = -1", "line 2: Image.Byte 700: not taken"),
    ("junk after over", "Image.Byte 700 = 12 over 3G", "line 2: Image.Byte 700: not taken"),
    ("a byte past the image", "Image.Byte 768 = 12", "line 2: Image.Byte 768: not taken"),
    ("a hex byte number", "Image.Byte 0x10 = 12", "line 2: Image.Byte 0x10: not taken"),
    ("the type twice", "Pager.Type = 36", "line 2: Pager.Type: set again (first on line 1)"),
    ("a comment twice", 'Archive.Comment 2 = "a"\nArchive.Comment 02 = "b"',
     "line 3: Archive.Comment 02: set again (first on line 2)"),
    ("an image byte twice", "Image.Byte 700 = 12\nImage.Byte 0700 = 13",
     "line 3: Image.Byte 0700: set again (first on line 2)"),
    ("a setting twice", "Alert.Vibrator = No\nalert.vibrator = Yes",
     "line 3: alert.vibrator: set again (first on line 2)"),
    ("a comment that would read as a record", 'Archive.Comment 1 = "S1130000"',
     "line 2: Archive.Comment 1: not taken"),
    ("a comment with a Ctrl-Z", 'Archive.Comment 1 = "a\\x1Ab"',
     "line 2: Archive.Comment 1: not taken"),
    # Type 34 with the Latin ROM reads back as Thai when its prompt byte names Thai.
    ("an image byte that changes the character ROM",
     "Pager.Type = 34\nPager.Character ROM = Latin\nImage.Byte 113 = 48",
     "the configuration written would read back as Pager.Type 34, Pager.Character ROM Thai"),
]


class HostileTest(ArchiveToolTest):
    def test_hostile_texts_are_refused_with_their_line_and_nothing_is_written(self):
        for what, lines, error in HOSTILE_TEXTS:
            with self.subTest(what):
                text = lines if lines.startswith("Pager.Type = 34") else "Pager.Type = 33\n" + lines
                with open(self.path("hostile.txt"), "wb") as f:
                    f.write((text + "\n").encode("latin-1"))
                result = self.tool("import", self.path("hostile.txt"), self.path("OUT"))
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(error, result.stderr)
                self.assertIn("nothing written", result.stderr)
                self.assertEqual(os.listdir(self.workdir), ["hostile.txt"])

    def test_an_endless_file_ends_every_command_that_reads_one(self):
        text = self.write("good.txt", "Pager.Type = 33\n")
        zero = "/dev/zero"
        commands = [
            ("show", zero), ("check", zero), ("export", zero), ("diff", zero, PAGER_IMAGE),
            ("diff", PAGER_IMAGE, zero), ("import", zero, "OUT"),
            ("import", "--base", zero, text, "OUT"), ("program", "--port", "none", zero),
            ("read", "--port", "none", "--password-file", zero, "OUT"),
        ]
        for command in commands:
            with self.subTest(command=command):
                # The timeout only stops a hang; the bound itself ends the read at once.
                result = self.tool(*command, timeout=30)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertTrue(result.stderr.startswith("vantic-archive: "), result.stderr)
                self.assertEqual(sorted(os.listdir(self.workdir)), ["good.txt"])
        huge = self.path("huge.txt")
        with open(huge, "wb") as f:
            f.write(b"# a remark\n" * 100000)  # more than 1 MB of a text that would be taken
        result = self.tool("import", huge, "OUT")
        self.assertEqual(result.returncode, 2)
        self.assertIn("larger than 1 MB", result.stderr)
        with open(zero, "rb") as endless:
            stdin = subprocess.run([TOOL, "import", "-", "OUT"], stdin=endless,
                                   capture_output=True, timeout=30, cwd=self.workdir)
        self.assertEqual(stdin.returncode, 2)
        self.assertIn(b"-: larger than 1 MB", stdin.stderr)

    def test_export_onto_a_text_on_a_full_file_system_keeps_the_old_text(self):
        disk = self.path("disk")
        os.mkdir(disk)
        if os.geteuid() != 0 or subprocess.run(
                ["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", disk],
                capture_output=True).returncode != 0:
            self.skipTest("no tmpfs can be mounted here")
        self.addCleanup(subprocess.run, ["umount", disk])
        old = b"Pager.Type = 33\n"
        with open(os.path.join(disk, "unit.txt"), "wb") as f:
            f.write(old)
        filler = os.open(os.path.join(disk, "filler"), os.O_WRONLY | os.O_CREAT)
        try:
            while os.write(filler, b"\0" * 4096) > 0:
                pass
        except OSError:
            pass
        os.close(filler)
        result = self.tool("export", PAGER_IMAGE, os.path.join(disk, "unit.txt"))
        self.assertEqual(result.returncode, 2)
        self.assertIn("unit.txt: the text cannot be written", result.stderr)
        with open(os.path.join(disk, "unit.txt"), "rb") as f:
            self.assertEqual(f.read(), old)
        self.assertEqual(sorted(os.listdir(disk)), ["filler", "unit.txt"])

    def test_a_colon_in_the_name_is_part_of_the_name(self):
        os.mkdir(self.path("dir"))
        text = self.write("t.txt", "Pager.Type = 33\n")
        self.assertEqual(self.tool("import", text, "dir/C:UNIT7").returncode, 0)
        self.assertEqual(os.listdir(self.path("dir")), ["C:UNIT7"])
        result = self.tool("export", PAGER_IMAGE, "dir/C:UNIT7.txt")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(self.path("dir"))), ["C:UNIT7", "C:UNIT7.txt"])

    def test_a_file_written_through_a_link_replaces_the_file_the_link_names(self):
        elsewhere = self.path("elsewhere")
        os.mkdir(elsewhere)
        for name, command in (("unit.txt", ("export", PAGER_IMAGE)),
                              ("UNIT", ("import", self.write("t.txt", "Pager.Type = 33\n")))):
            with self.subTest(name):
                target = os.path.join(elsewhere, name)
                with open(target, "w") as f:
                    f.write("old\n")
                os.symlink(os.path.join("elsewhere", name), self.path(name))
                result = self.tool(*command, name)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertTrue(os.path.islink(self.path(name)))
                with open(target, "rb") as f:
                    self.assertNotEqual(f.read(), b"old\n")
        self.assertEqual(sorted(os.listdir(elsewhere)), ["UNIT", "unit.txt"])
        # A link that names no file yet makes it.
        os.symlink("elsewhere/new.txt", self.path("new.txt"))
        self.assertEqual(self.tool("export", PAGER_IMAGE, "new.txt").returncode, 0)
        self.assertTrue(os.path.islink(self.path("new.txt")))
        with open(os.path.join(elsewhere, "new.txt")) as f:
            self.assertEqual(f.read(), self.exported(PAGER_IMAGE))

    def test_a_port_that_cannot_be_opened_and_a_wrong_rate_are_errors(self):
        os.mkdir(self.path("folder"))
        self.write("plain", "")
        cases = (("none", "4800", "Port is invalid or not opened."), ("folder", "4800", ""),
                 ("plain", "4800", ""), ("plain", "0", "Illegal baud rate."))
        for port, rate, error in cases:
            with self.subTest(port=port, rate=rate):
                for command in (("read", "OUT"), ("program", PAGER_IMAGE)):
                    result = self.tool(command[0], "--port", self.path(port), "--rate", rate,
                                       command[1], timeout=60)
                    self.assertEqual(result.returncode, 2, result.stderr)
                    self.assertIn(error, result.stderr)
                    self.assertFalse(os.path.exists(self.path("OUT")))

    def test_comments_come_back_as_the_archive_holds_them(self):
        long_line = "x" * 90
        text = ('Pager.Type = 33\nArchive.Comment 1 = "%s"\n'
                'Archive.Comment 2 = "tab\\x09bell\\x07\\xE9 end"\nArchive.Comment 3 = " S1 blank"\n'
                % long_line)
        archive = self.imported(text, "COMMENTED")
        exported = self.exported(archive)
        self.assertIn('Archive.Comment 1 = "%s"\n' % long_line, exported)
        self.assertIn('Archive.Comment 2 = "tab\\x09bell\\x07\\xE9 end"\n', exported)
        self.assertNotIn("#", exported)
        again = self.imported(exported, "AGAIN")
        with open(archive, "rb") as a, open(again, "rb") as b:
            self.assertEqual(a.read(), b.read())


class PagerTest(ArchiveToolTest):
    def setUp(self):
        super().setUp()
        self.link = self.path("com1")

    def pager(self, name, image=PAGER_IMAGE, options=()):
        shutil.copy(image, self.path(name + ".img"))
        sim = Pagersim(self.workdir, name, self.link, options)
        self.addCleanup(sim.stop)
        return sim

    def link_command(self, command, *args):
        return self.tool(command, "--port", self.link, "--rate", "9600", *args)

    def test_program_then_read_back(self):
        sim = self.pager("pager")
        text = self.exported(PAGER_IMAGE)
        line = 'Code.Inventory Control No. = "E2E0001"\n'
        self.assertIn(line, text)
        archive = self.imported(text.replace(line, 'Code.Inventory Control No. = "FLEET42"\n'),
                                "fleet.arc")
        result = self.link_command("program", archive)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sim.stored()[INVENTORY:INVENTORY + 10], b"FLEET42   ")
        self.assertIn("clock set to", sim.log_text())
        read = self.link_command("read", self.path("back.arc"))
        self.assertEqual(read.returncode, 0, read.stderr)
        shown = self.tool("show", self.path("back.arc")).stdout
        self.assertIn('\nCode.Inventory Control No. = "FLEET42"\n', shown)
        self.assertIn('\nCode.Serial No. = "%s"\n' % image_of(PAGER_IMAGE)[SERIAL:SERIAL + 10]
                      .decode(), shown)

    def test_a_wrong_password_is_refused_and_nothing_is_written(self):
        sim = self.pager("locked", options=["--password", "SECRET", "--access", "Y"])
        password = self.write("password", "WRONG\n")
        result = self.link_command("read", "--password-file", password, self.path("out.arc"))
        self.assertEqual(result.returncode, 1)
        self.assertIn("WARNING : Wrong Password.", result.stderr)
        self.assertRegex(result.stderr, r"You have +\d+ times left")
        self.assertFalse(os.path.exists(self.path("out.arc")))
        program = self.link_command("program", "--password-file", password, PAGER_IMAGE)
        self.assertEqual(program.returncode, 1)
        self.assertIn("WARNING : Wrong Password.", program.stderr)
        self.assertNotIn("ProgramPager", sim.log_text())
        # The right one reads the pager; without a file or a terminal nothing is sent.
        right = self.write("right", "secret\n")
        self.assertEqual(self.link_command("read", "--password-file", right,
                                           self.path("out.arc")).returncode, 0)
        asked = self.link_command("read", self.path("asked.arc"))
        self.assertEqual(asked.returncode, 1)
        self.assertIn("no terminal to ask it at", asked.stderr)

    def test_a_pager_that_does_not_answer(self):
        self.pager("silent", options=["--silent"])
        result = self.link_command("read", self.path("out.arc"))
        self.assertEqual(result.returncode, 1)
        self.assertIn("Pager is not responding.", result.stderr)
        self.assertFalse(os.path.exists(self.path("out.arc")))
        program = self.link_command("program", PAGER_IMAGE)
        self.assertEqual(program.returncode, 1)
        self.assertIn("Pager is not responding.", program.stderr)

    def test_the_password_is_asked_at_the_terminal_without_echo(self):
        self.pager("locked", options=["--password", "SECRET", "--access", "Y"])
        s = TmuxSession(self.workdir)
        self.addCleanup(s.stop)
        s.start()
        # The status line is split in the command, so that only its output reads "EXIT=".
        s.run("%s read --port %s --rate 9600 out.arc; echo EXIT\"\"=$?" % (TOOL, self.link))
        s.wait_for("Pager download password:", timeout=30)
        s.send_text("SECRET")
        s.send("Enter")
        screen = s.wait_for("EXIT=", timeout=30)
        self.assertIn("EXIT=0", screen)
        self.assertNotIn("SECRET", screen)
        self.assertTrue(os.path.exists(self.path("out.arc")))


if __name__ == "__main__":
    unittest.main()
