"""The installed tree: `cmake --install` into a temporary prefix, the programs' --help and
--version, the man pages, the installer run from its link in bin/, and the Debian package."""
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
            "share/vantic/setup": EXECUTABLE,
            "share/vantic/VANTIC.HLP": DATA,
            "share/vantic/VANTIC.FIL": DATA,
            "share/man/man1/vantic.1": DATA,
            "share/man/man1/pagersim.1": DATA,
            "share/man/man1/vantic-setup.1": DATA,
            "share/man/man1/vantic-archive.1": DATA,
            "share/doc/vantic/README.md": DATA,
            "share/doc/vantic/architecture.md": DATA,
            "share/doc/vantic/user-guide.md": DATA,
        }
        links = {
            "bin/vantic-setup": "../share/vantic/setup",
            "share/vantic/vantic": "../../bin/vantic",
            "share/vantic/pagersim": "../../bin/pagersim",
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

    def test_help_and_version_exit_zero_without_the_terminal(self):
        vantic = self.path("bin/vantic")
        version = run(vantic, "--version", stdin=subprocess.DEVNULL)
        self.assertEqual(version.returncode, 0)
        self.assertEqual(version.stdout, "vantic R02.00.00\n")
        usage = run(vantic, "--help", stdin=subprocess.DEVNULL)
        self.assertEqual(usage.returncode, 0)
        for text in ("Usage: vantic", "VANTIC.FIL", "VANTIC_COM1", "vantic-setup", "Alt-1"):
            self.assertIn(text, usage.stdout)
        self.assertNotIn("\x1b", usage.stdout)  # the terminal was not taken over
        wrong = run(vantic, "--bogus", stdin=subprocess.DEVNULL)
        self.assertEqual(wrong.returncode, 2)
        self.assertEqual(wrong.stdout, "")
        self.assertIn("Usage: vantic", wrong.stderr)
        archive = self.path("bin/vantic-archive")
        self.assertEqual(run(archive, "--version").stdout, "vantic-archive R02.00.00\n")
        usage = run(archive, "--help", stdin=subprocess.DEVNULL)
        self.assertEqual(usage.returncode, 0)
        for text in ("Usage: vantic-archive", "import", "--password-file"):
            self.assertIn(text, usage.stdout)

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
        for page in ("vantic.1", "pagersim.1", "vantic-setup.1", "vantic-archive.1"):
            result = run("man", "--warnings", "-E", "UTF-8", "-l",
                         self.path("share/man/man1/" + page), env=dict(os.environ, MANWIDTH="80"))
            self.assertEqual(result.returncode, 0, page + result.stderr)
            self.assertEqual(result.stderr, "", page)
            text = re.sub(".\b", "", result.stdout)  # the overstrike of bold and underline
            for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "ENVIRONMENT", "FILES",
                            "EXIT STATUS", "EXAMPLES", "SEE ALSO"):
                self.assertIn("\n" + section, text, page)

    def test_the_installer_runs_from_its_link_and_installs_real_files(self):
        env = dict(os.environ, VANTIC_SETUP_DIST=self.path("share/vantic"),
                   VANTIC_SETUP_PROGRAM=self.path("bin/vantic-setup"))
        result = run(sys.executable, os.path.join(HERE, "test_setup.py"),
                     "SetupTest.test_install_then_run_the_installed_vantic", env=env)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


class DebianPackageTest(unittest.TestCase):
    def test_the_package_lists_the_tree_and_its_dependencies(self):
        if shutil.which("dpkg-deb") is None or shutil.which("dpkg-shlibdeps") is None:
            self.skipTest("dpkg-deb or dpkg-shlibdeps missing")
        out = tempfile.mkdtemp(prefix="vantic-e2e-deb-")
        self.addCleanup(shutil.rmtree, out, True)
        result = run("cpack", "-G", "DEB", "-B", out, "--config",
                     os.path.join(BUILD, "CPackConfig.cmake"))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        debs = [n for n in os.listdir(out) if n.endswith(".deb")]
        self.assertEqual(len(debs), 1, os.listdir(out))
        deb = os.path.join(out, debs[0])
        contents = run("dpkg-deb", "-c", deb).stdout
        for path in ("./usr/bin/vantic", "./usr/bin/pagersim", "./usr/bin/vantic-setup",
                     "./usr/bin/vantic-archive", "./usr/share/man/man1/vantic-archive.1",
                     "./usr/share/vantic/setup", "./usr/share/vantic/VANTIC.HLP",
                     "./usr/share/man/man1/vantic.1", "./usr/share/doc/vantic/README.md"):
            self.assertIn(path, contents)
        self.assertNotIn("_tests", contents)
        info = run("dpkg-deb", "-I", deb).stdout
        depends = re.search(r"^ Depends: (.*)$", info, re.M)
        self.assertIsNotNone(depends, info)
        for library in ("libc6", "libasound2"):
            self.assertIn(library, depends.group(1))
        self.assertRegex(info, r"Description: programming tool for Tessaraline Q7")


if __name__ == "__main__":
    unittest.main(verbosity=2)
