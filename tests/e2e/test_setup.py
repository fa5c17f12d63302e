"""End to end: SETUP in tmux installs from the distribution folder into a scratch drive C, and
the installed vantic starts there with the settings SETUP wrote."""
import os
import shutil
import stat
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from tmux_session import TmuxSession, shellquote  # noqa: E402
from pagersim_process import PAGER_IMAGE, Pagersim  # noqa: E402

# The distribution the build makes; the install test points these at an installed tree.
DIST = os.environ.get("VANTIC_SETUP_DIST") or os.environ["VANTIC_DIST_DIR"]
SETUP = os.environ.get("VANTIC_SETUP_PROGRAM") or os.path.join(DIST, "setup")

# "SECRET1   " scrambled (see tests/setup/steps_test.cpp for the working).
SECRET1_SCRAMBLED = "LZQXFMKKP7"


def settings_lines(archive_path, password, com_port, printer_port):
    return [archive_path, password, com_port, "4800", "None", "8", "1", "", "Dial", "80", "600",
            "1", "1", "2150", "0", "ATL1X4DT", "$0D", "\\150+++\\150ATH0$0D\\150$0D", "BUSY",
            "CONNECT", "NO CARRIER", "30", printer_port, "0A0A0A0A0F0F0A0106"]


class SetupTest(unittest.TestCase):
    def scratch(self):
        d = tempfile.mkdtemp(prefix="vantic-e2e-setup-")
        self.addCleanup(shutil.rmtree, d, True)
        return d

    def session(self, home, env):
        s = TmuxSession(home, env=dict(env, VANTIC_DRIVE_C=home))
        self.addCleanup(s.stop)
        s.start()
        return s

    def run_setup(self, s, form):
        """SETUP from its title to the completion message; form(s) types into the install
        form before F10."""
        s.run("%s; echo SETUP_STATUS=$?" % shellquote(SETUP))
        s.wait_for("Press Any Key To Continue")
        s.send("Space")
        s.wait_for("Press the ENTER key if you are ready to continue the installation.")
        s.send("Enter")
        s.wait_for("F10 - Done        ESCAPE - Abort")
        form(s)
        s.send("F10")
        s.wait_for("Press ENTER to continue setup.")
        s.send("Enter")
        screen = s.wait_for("Press any key to continue.", timeout=30)
        self.assertIn("The Pager Programming Software setup is complete.", screen)
        s.send("Space")
        s.wait_for("SETUP_STATUS=0")
        return screen

    def installed(self, program_dir):
        return set(os.listdir(program_dir))

    def check_distribution_copied(self, program_dir):
        for name in os.listdir(DIST):
            if name == "VANTIC.FIL":
                continue  # a template: the installer writes its own
            source = os.path.join(DIST, name)
            copy = os.path.join(program_dir, name)
            self.assertTrue(os.path.isfile(copy), name)
            self.assertEqual(os.path.getsize(copy), os.path.getsize(source), name)
            self.assertEqual(stat.S_IMODE(os.stat(copy).st_mode),
                             stat.S_IMODE(os.stat(source).st_mode), name)

    def read_settings(self, path):
        with open(path, "rb") as f:
            data = f.read()
        self.assertTrue(data.endswith(b"\r\n"))
        return data.decode("ascii").split("\r\n")[:-1]

    def test_install_then_run_the_installed_vantic(self):
        home = self.scratch()
        devices = self.scratch()
        # Two serial ports: COM1 a plain file, COM2 the pager's interface box.
        com1 = os.path.join(devices, "com1")
        open(com1, "w").close()
        link = os.path.join(devices, "com2")
        shutil.copy(PAGER_IMAGE, os.path.join(devices, "pager.img"))
        sim = Pagersim(devices, "pager", link)
        self.addCleanup(sim.stop)
        env = {"VANTIC_COM1": com1, "VANTIC_COM2": link,
               "VANTIC_COM3": os.path.join(devices, "none3"),
               "VANTIC_COM4": os.path.join(devices, "none4")}
        s = self.session(home, env)

        def form(s):
            s.send("Down", "Down", "Down", "Space")  # COM2:
            s.wait_for("COM2:")
            s.send("End")
            s.send_text("secret1")
            s.wait_for(".......")

        self.run_setup(s, form)
        program = os.path.join(home, "VANTIC")
        self.assertEqual(set(os.listdir(home)), {"VANTIC"})
        self.assertEqual(self.installed(program), set(os.listdir(DIST)) | {"ARC", "VANTIC.FIL"})
        self.assertTrue(os.path.isdir(os.path.join(program, "ARC")))
        self.check_distribution_copied(program)
        self.assertEqual(self.read_settings(os.path.join(program, "VANTIC.FIL")),
                         settings_lines("C:\\VANTIC\\ARC", SECRET1_SCRAMBLED, "COM2:", "PRN1:"))

        # The installed program asks for the password SETUP wrote and reads the pager on COM2.
        s.run("cd VANTIC && ./vantic; echo VANTIC_STATUS=$?")
        s.wait_for("Press Any Key To Continue")
        s.send("Space")
        s.wait_for("Enter Current Password")
        s.send_text("secret1")
        s.send("Enter")
        s.wait_for("Main;")
        s.send("F3")
        s.wait_for("Main:Code;", timeout=30)
        self.assertIn("1234567", s.screen())

    def test_a_path_with_shell_characters_is_the_folder_and_runs_nothing(self):
        home = self.scratch()
        tools = self.scratch()
        # Were the path ever given to a shell, one of these would run TOUCH.
        marker = os.path.join(tools, "RAN")
        touch = os.path.join(tools, "TOUCH")
        with open(touch, "w") as f:
            f.write("#!/bin/sh\n: > %s\n" % shellquote(marker))
        os.chmod(touch, 0o755)
        folder = "A;TOUCH$(TOUCH)`TOUCH`'Q'&TOUCH"
        s = self.session(home, {"PATH": tools + ":" + os.environ.get("PATH", "/usr/bin:/bin")})

        def form(s):
            s.send("Down")
            s.send_text(folder.lower())
            s.wait_for(folder)

        screen = self.run_setup(s, form)
        self.assertIn("Creating directory C:\\" + folder, screen)
        self.assertEqual(set(os.listdir(home)), {folder, "VANTIC"})
        self.assertEqual(os.listdir(os.path.join(home, "VANTIC")), ["ARC"])
        program = os.path.join(home, folder)
        self.assertEqual(self.installed(program), set(os.listdir(DIST)) | {"VANTIC.FIL"})
        self.check_distribution_copied(program)
        self.assertFalse(os.path.exists(marker))
        self.assertEqual(set(os.listdir(tools)), {"TOUCH"})

    def test_run_from_a_hard_disk_is_refused(self):
        home = self.scratch()
        floppy = self.scratch()  # drive A holds no SETUP: the distribution is not on a diskette
        s = self.session(home, {"VANTIC_DRIVE_A": floppy})
        s.run("%s; echo SETUP_STATUS=$?" % shellquote(SETUP))
        s.wait_for("Press Any Key To Continue")
        s.send("Space")
        screen = s.wait_for("ERROR!!")
        self.assertIn(
            "You must run SETUP from the floppy disk drive on which SETUP is located.", screen)
        s.send("Space")
        s.wait_for("SETUP_STATUS=1")
        self.assertEqual(os.listdir(home), [])
        self.assertEqual(os.listdir(floppy), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
