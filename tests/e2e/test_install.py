"""The installed tree: `cmake --install` into a temporary prefix, every program's --help and
--version, the man pages, the demo, the installer run from its link in bin/, and the Debian
package with lintian's verdict."""
import gzip
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

BUILD = os.environ["VANTIC_BINARY_DIR"]
SOURCE = os.environ["VANTIC_SOURCE_DIR"]
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from tmux_session import TmuxSession  # noqa: E402

PROGRAMS = ("vantic", "pagersim", "vantic-archive", "vantic-setup", "vantic-demo")
MAN_PAGES = PROGRAMS

EXECUTABLE = 0o755
DATA = 0o644


def run(*args, **kwargs):
    return subprocess.run(list(args), capture_output=True, text=True, timeout=120, **kwargs)


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="vantic-e2e-install-")
        result = run("cmake", "--install", BUILD, "--prefix", cls.prefix)
        if result.returncode != 0:
            shutil.rmtree(cls.prefix, True)
            raise AssertionError("cmake --install failed:\n" + result.stdout + result.stderr)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, True)

    def path(self, relative):
        return os.path.join(self.prefix, relative)

    def test_the_tree_holds_each_file_once_with_its_mode(self):
        files = {
            "bin/vantic": EXECUTABLE,
            "bin/pagersim": EXECUTABLE,
            "bin/vantic-archive": EXECUTABLE,
            "bin/vantic-demo": EXECUTABLE,
            "libexec/vantic/setup": EXECUTABLE,
            "share/vantic/VANTIC.HLP": DATA,
            "share/vantic/VANTIC.FIL": DATA,
            "share/doc/vantic/README.md": DATA,
            "share/doc/vantic/architecture.md": DATA,
            "share/doc/vantic/user-guide.md": DATA,
            "share/doc/vantic/copyright": DATA,
            "share/doc/vantic/changelog.gz": DATA,
        }
        files.update({"share/man/man1/%s.1.gz" % page: DATA for page in MAN_PAGES})
        links = {
            "bin/vantic-setup": "../libexec/vantic/setup",
            "libexec/vantic/vantic": "../../bin/vantic",
            "libexec/vantic/pagersim": "../../bin/pagersim",
            "libexec/vantic/VANTIC.HLP": "../../share/vantic/VANTIC.HLP",
            "libexec/vantic/VANTIC.FIL": "../../share/vantic/VANTIC.FIL",
        }
        found = set()
        for root, dirs, names in os.walk(self.prefix):
            for name in names:
                found.add(os.path.relpath(os.path.join(root, name), self.prefix))
        self.assertEqual(found, set(files) | set(links))
        for name, mode in files.items():
            st = os.lstat(self.path(name))
            self.assertTrue(stat.S_ISREG(st.st_mode), name)
            self.assertEqual(stat.S_IMODE(st.st_mode), mode, name)
        for name, target in links.items():
            self.assertEqual(os.readlink(self.path(name)), target, name)
            self.assertTrue(os.path.isfile(self.path(name)), name + " points nowhere")
        # No program called "setup" in bin/.
        self.assertFalse(os.path.exists(self.path("bin/setup")))
        # The template settings file is a whole one: 24 lines ending in CR LF.
        with open(self.path("share/vantic/VANTIC.FIL"), "rb") as f:
            self.assertEqual(f.read().count(b"\r\n"), 24)
        # The changelog is Debian's, its entry signed by the maintainer setting.
        with gzip.open(self.path("share/doc/vantic/changelog.gz"), "rt") as f:
            changelog = f.read()
        self.assertRegex(changelog, r"^vantic \(2\.0\.0\) unstable; urgency=medium\n")
        self.assertRegex(changelog, r"\n -- [^<\n]+ <[^@>]+@[^>]+\.[^>]+>  \w{3}, \d\d \w{3} \d{4} ")

    def test_every_program_answers_help_and_version_without_the_terminal(self):
        for program in PROGRAMS:
            with self.subTest(program):
                path = self.path("bin/" + program)
                version = run(path, "--version", stdin=subprocess.DEVNULL)
                self.assertEqual((version.returncode, version.stdout),
                                 (0, program + " R02.00.00\n"))
                usage = run(path, "--help", stdin=subprocess.DEVNULL)
                self.assertEqual(usage.returncode, 0)
                self.assertTrue(usage.stdout.startswith("Usage: " + program), usage.stdout)
                self.assertNotIn("\x1b", usage.stdout)  # the terminal was not taken over
                wrong = run(path, "--bogus", stdin=subprocess.DEVNULL)
                self.assertEqual((wrong.returncode, wrong.stdout), (2, ""))
                self.assertIn("Usage: " + program, wrong.stderr)
                self.assertNotIn("\x1b", wrong.stderr)
        usage = run(self.path("bin/vantic"), "--help").stdout
        for text in ("VANTIC.FIL", "VANTIC_COM1", "vantic-setup", "vantic-demo", "scripts/demo.sh",
                     "Alt-1"):
            self.assertIn(text, usage)
        usage = run(self.path("bin/vantic-archive"), "--help").stdout
        for text in ("import", "--password-file"):
            self.assertIn(text, usage)

    def test_pagersim_help_lists_every_option_of_the_readme(self):
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
            readme = f.read()
        table = readme[readme.index("| option | effect |"):]
        options = set(re.findall(r"`(--[a-z-]+)", table[:table.index("\n\n")]))
        self.assertGreater(len(options), 20)
        usage = run(self.path("bin/pagersim"), "--help")
        self.assertEqual(usage.returncode, 0)
        listed = set(re.findall(r"^\s+(--[a-z-]+)", usage.stdout, re.M))
        self.assertEqual(options - listed, set())

    def test_man_pages_render_without_warnings(self):
        for page in MAN_PAGES:
            result = run("man", "--warnings", "-E", "UTF-8", "-l",
                         self.path("share/man/man1/%s.1.gz" % page),
                         env=dict(os.environ, MANWIDTH="80"))
            self.assertEqual(result.returncode, 0, page + result.stderr)
            self.assertEqual(result.stderr, "", page)
            text = re.sub(".\b", "", result.stdout)  # the overstrike of bold and underline
            for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "ENVIRONMENT", "FILES",
                            "EXIT STATUS", "EXAMPLES", "SEE ALSO"):
                self.assertIn("\n" + section, text, page)

    def test_the_demo_reaches_the_main_menu_and_leaves_nothing_behind(self):
        scratch = tempfile.mkdtemp(prefix="vantic-e2e-demo-")
        self.addCleanup(shutil.rmtree, scratch, True)
        s = TmuxSession(scratch, env={"TMPDIR": scratch})
        self.addCleanup(s.stop)
        s.start()
        s.run(self.path("bin/vantic-demo") + "; echo DEMO=$?")
        s.wait_for("Press Any Key To Continue")
        folders = os.listdir(scratch)
        self.assertEqual(len(folders), 1, folders)
        folder = os.path.join(scratch, folders[0])
        self.assertTrue({"VANTIC.FIL", "VANTIC.HLP", "ARCHIVE", "COM1"} <=
                        set(os.listdir(folder)), os.listdir(folder))
        s.send("Space")
        s.wait_for("Main;")
        s.send("F1")  # the help file is there
        s.wait_for("MAIN MENU")
        s.send("Escape")
        s.wait_gone("MAIN MENU")
        s.send("F10")
        s.wait_for("Press F10 to EXIT")
        s.send("F10")
        s.wait_for("DEMO=0")
        self.assertEqual(os.listdir(scratch), [])
        self.assertEqual(processes_naming(folder), [])


def processes_naming(text):
    """The command lines of the running processes that name text."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                line = f.read().replace(b"\0", b" ").decode(errors="replace")
        except OSError:
            continue
        if text in line:
            found.append(line)
    return found


    def test_the_installer_runs_from_its_link_and_installs_real_files(self):
        env = dict(os.environ, VANTIC_SETUP_DIST=self.path("libexec/vantic"),
                   VANTIC_SETUP_PROGRAM=self.path("bin/vantic-setup"))
        result = run(sys.executable, os.path.join(HERE, "test_setup.py"),
                     "SetupTest.test_install_then_run_the_installed_vantic", env=env)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


class DebianPackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.mkdtemp(prefix="vantic-e2e-deb-")
        result = run("cpack", "-G", "DEB", "-B", cls.out, "--config",
                     os.path.join(BUILD, "CPackConfig.cmake"))
        debs = [n for n in os.listdir(cls.out) if n.endswith(".deb")]
        if result.returncode != 0 or len(debs) != 1:
            shutil.rmtree(cls.out, True)
            raise AssertionError("cpack failed:\n" + result.stdout + result.stderr)
        cls.deb = os.path.join(cls.out, debs[0])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out, True)

    def test_the_package_lists_the_tree_and_its_dependencies(self):
        contents = set(re.findall(r" (\./\S+)", run("dpkg-deb", "-c", self.deb).stdout))
        for path in ("./usr/bin/vantic", "./usr/bin/pagersim", "./usr/bin/vantic-setup",
                     "./usr/bin/vantic-archive", "./usr/bin/vantic-demo",
                     "./usr/libexec/vantic/setup", "./usr/share/vantic/VANTIC.HLP",
                     "./usr/share/man/man1/vantic-demo.1.gz", "./usr/share/doc/vantic/copyright",
                     "./usr/share/doc/vantic/changelog.gz", "./usr/share/doc/vantic/README.md"):
            self.assertIn(path, contents)
        self.assertFalse([path for path in contents if "_tests" in path])
        info = run("dpkg-deb", "-I", self.deb).stdout
        depends = re.search(r"^ Depends: (.*)$", info, re.M)
        self.assertIsNotNone(depends, info)
        for library in ("libc6", "libasound2"):
            self.assertIn(library, depends.group(1))
        self.assertRegex(info, r"Description: programming tool for Tessaraline Q7")
        self.assertNotRegex(info, r"Maintainer: .*@localhost")

    def test_lintian_finds_no_error_and_no_warning(self):
        if shutil.which("lintian") is None:
            self.fail("lintian is missing: scripts/deps.sh installs it")
        # lintian leaves a file of its own in TMPDIR: give it the package's folder.
        result = run("lintian", "--fail-on", "error,warning", self.deb,
                     env=dict(os.environ, TMPDIR=self.out))
        tags = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual(tags, [], result.stdout)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
