"""A pagersim serving a pager image on a pseudo-terminal, the settings file that points vantic at
it, and vantic started in tmux up to its Main menu."""
import os
import signal
import subprocess
import time

from tmux_session import TmuxSession

VANTIC = os.environ["VANTIC_BIN"]
PAGERSIM = os.environ["PAGERSIM_BIN"]
SOURCE = os.environ["VANTIC_SOURCE_DIR"]

# A programmed type-33 pager: code A 1234567 (Individual, TNAA), 152.5800 MHz, inventory number
# E2E0001, serial number Q7E2E00001.
PAGER_IMAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pager33.img")
IMAGE_BYTES = 768

# Image offsets.
CODE_A = 24           # three bytes
FREQUENCY = 73        # three bytes, units of 100 Hz
SERIAL = 93           # ten characters
INVENTORY = 103       # ten characters
PARTITION = 201


def image_of(path):
    """The 768 bytes of a raw image or of an archive's S1 records."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) == 768:
        return data
    out = bytearray()
    for line in data.decode("latin-1").splitlines():
        if line.startswith("S1"):
            n = int(line[2:4], 16) - 3
            out += bytes.fromhex(line[8:8 + 2 * n])
    return bytes(out)


class Pagersim:
    """One pagersim serving an image on a pseudo-terminal reached through a fixed link path."""

    def __init__(self, workdir, name, link, options=(), rate=9600):
        self.image = os.path.join(workdir, name + ".img")
        self.log = os.path.join(workdir, name + ".log")
        args = [PAGERSIM, "--image", self.image, "--link", link, "--log", self.log,
                "--rate", str(rate)] + list(options)
        self.proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     text=True)
        self.device = self.proc.stdout.readline().strip()
        if not self.device:
            raise AssertionError("pagersim did not start: " + self.proc.stderr.read())
        deadline = time.time() + 5
        while not os.path.islink(link) and time.time() < deadline:
            time.sleep(0.02)

    def kill(self):
        """Ends pagersim by SIGKILL, as a box that loses its power goes: no clean-up."""
        self.proc.kill()
        self.proc.wait()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        for pipe in (self.proc.stdout, self.proc.stderr):
            pipe.close()

    def stored(self):
        with open(self.image, "rb") as f:
            return f.read()

    def log_text(self):
        """The log so far; empty while pagersim has written none."""
        if not os.path.exists(self.log):
            return ""
        with open(self.log) as f:
            return f.read()


def write_settings(workdir, archive_path=None, rate=9600):
    """VANTIC.FIL from the demo settings, paced at the simulated box's rate (9600 baud unless
    given); archive_path, when given, is the archive directory as vantic names it."""
    with open(os.path.join(SOURCE, "scripts", "demo-vantic.fil")) as f:
        lines = f.read().splitlines()
    if archive_path is not None:
        lines[0] = archive_path
    lines[3] = str(rate)  # the line speed the simulated box is paced at
    with open(os.path.join(workdir, "VANTIC.FIL"), "w") as f:
        f.write("\r\n".join(lines) + "\r\n")


def start_vantic(test, workdir, link, env=None):
    """vantic in tmux with drive C at workdir and COM1 at link (None: where the host settings
    name it), with the variables of env, past its title to the Main menu; the session stops when
    test cleans up."""
    env = dict(env or {}, VANTIC_DRIVE_C=workdir)
    if link is not None:
        env["VANTIC_COM1"] = link
    s = TmuxSession(workdir, env=env)
    test.addCleanup(s.stop)
    s.start()
    s.run("%s; echo STATUS=$?" % VANTIC)
    s.wait_for("Press Any Key To Continue")
    s.send("Space")
    s.wait_for("Main;")
    return s
