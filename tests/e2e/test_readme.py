"""The README's commands run as written: the pagersim example, typed line by line into a shell
in the source directory, reaches VANTIC's Main menu and cleans up after itself."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_session import TmuxSession  # noqa: E402

SOURCE = os.environ["VANTIC_SOURCE_DIR"]
MARK = "<!-- tested: the pagersim example -->"


def example_lines():
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        text = f.read()
    block = text[text.index(MARK) + len(MARK):]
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


if __name__ == "__main__":
    unittest.main(verbosity=2)
