"""The README's commands run as written: the pagersim example, typed line by line into a shell
in the source directory, reaches VANTIC's Main menu and cleans up after itself; the archive
tool example gives the results the README promises."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_session import TmuxSession  # noqa: E402

SOURCE = os.environ["VANTIC_SOURCE_DIR"]
MARK = "<!-- tested: the pagersim example -->"
TOOL_MARK = "<!-- tested: the archive tool example -->"


def example_lines(mark=MARK):
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        text = f.read()
    block = text[text.index(mark) + len(mark):]
    block = block[block.index("```") + 3:]
    block = block[block.index("\n") + 1:block.index("```")]
    return [line for line in block.splitlines() if line.strip()]


class ReadmeTest(unittest.TestCase):
    def test_the_pagersim_example_reaches_the_main_menu(self):
        if not os.path.exists(os.path.join(SOURCE, "build-normal", "vantic")):
            self.skipTest("the example runs the build-normal/ tree, which is not built")
        lines = example_lines()
        self.assertEqual(len(lines), 5, lines)
        s = TmuxSession(SOURCE, env={"TMPDIR": os.environ.get("TMPDIR", "/tmp")})
        self.addCleanup(s.stop)
        s.start()
        for line in lines[:3]:
            s.run(line)
        s.run("echo WORK=$work")
        screen = s.wait_for("WORK=/")
        work = screen[screen.rindex("WORK=") + 5:].split()[0]
        self.addCleanup(lambda: os.path.isdir(work) and os.system("rm -rf '%s'" % work))
        s.run(lines[3])
        s.wait_for("Press Any Key To Continue")
        s.send("Space")
        s.wait_for("Main;")
        s.send("F1")  # the example's folder has the help file
        s.wait_for("MAIN MENU")
        s.send("Escape")
        s.wait_gone("MAIN MENU")
        s.send("F3")  # the simulated pager on com1 answers: a fresh, unprogrammed one
        s.wait_for("Pager is unprogrammed.", timeout=30)
        s.send("Space")
        s.wait_for("Main:Code;")
        s.send("Escape")
        s.wait_for("ERROR: No code entered.")
        s.send("F10")  # leave the editor anyway
        s.wait_for("Main;")
        s.send("F10")
        s.wait_for("Press F10 to EXIT")
        s.send("F10")
        s.wait_for("e2e$")
        s.run(lines[4] + "; echo CLEANED=$?")
        s.wait_for("CLEANED=0")
        self.assertFalse(os.path.exists(work))

    def test_the_archive_tool_example_gives_what_the_readme_says(self):
        if not os.path.exists(os.path.join(SOURCE, "build-normal", "vantic-archive")):
            self.skipTest("the example runs the build-normal/ tree, which is not built")
        script = "\n".join(example_lines(TOOL_MARK)) + "\n"
        result = subprocess.run(["bash", "-c", script], cwd=SOURCE, capture_output=True,
                                text=True, timeout=120, stdin=subprocess.DEVNULL)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(result.stdout.startswith("Pager.Type = 33\n"), result.stdout)
        self.assertIn("Alert.Alert Frequency: 3.2 KHz -> 2.5 KHz\ndiff: 1\n", result.stdout)
        self.assertIn("program: 0\n", result.stdout)
        self.assertIn("read: 0\n", result.stdout)


if __name__ == "__main__":
    unittest.main(verbosity=2)
