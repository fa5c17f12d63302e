"""A terminal session in tmux: start a program in an 80x25 pane, type keys, read the screen."""
import os
import shutil
import subprocess
import tempfile
import time


class TmuxSession:
    def __init__(self, workdir, env=None, width=80, height=25):
        self.socket = "vantic-e2e-%d-%d" % (os.getpid(), id(self))
        self.workdir = workdir
        self.env = dict(env or {})
        self.width = width
        self.height = height
        self.started = False

    def tmux(self, *args, check=True):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null"] + list(args),
                              check=check, capture_output=True, text=True)

    def start(self):
        # The programs keep their backups and log where the test command says, never in HOME.
        passed = {k: os.environ[k] for k in ("XDG_STATE_HOME", "VANTIC_CONFIG") if k in os.environ}
        env = " ".join("%s=%s" % (k, shellquote(v)) for k, v in dict(passed, **self.env).items())
        # A plain shell with a known prompt, so that its return after the program is visible.
        self.tmux("new-session", "-d", "-s", "main", "-x", str(self.width), "-y",
                  str(self.height), "-c", self.workdir,
                  "env -i HOME=%s PATH=%s TERM=screen-256color LANG=C.UTF-8 %s PS1='e2e$ ' HISTFILE= "
                  "bash --norc --noprofile" % (shellquote(self.workdir),
                                               shellquote(os.environ.get("PATH", "/usr/bin:/bin")),
                                               env))
        self.tmux("set-option", "-g", "status", "off")
        self.tmux("resize-window", "-t", "main", "-x", str(self.width), "-y", str(self.height),
                  check=False)
        self.started = True
        self.wait_for("e2e$")

    def run(self, command):
        self.send_text(command)
        self.send("Enter")

    def send_text(self, text):
        self.tmux("send-keys", "-t", "main", "-l", text)

    def send(self, *keys):
        for key in keys:
            self.tmux("send-keys", "-t", "main", key)
            time.sleep(0.08)

    def screen(self):
        return self.tmux("capture-pane", "-p", "-t", "main").stdout

    def wait_for(self, text, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            s = self.screen()
            if text in s:
                return s
            time.sleep(0.05)
        raise AssertionError("timed out waiting for %r; screen was:\n%s" % (text, self.screen()))

    def wait_gone(self, text, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            s = self.screen()
            if text not in s:
                return s
            time.sleep(0.05)
        raise AssertionError("timed out waiting for %r to go; screen:\n%s" % (text, self.screen()))

    def stop(self):
        if self.started:
            self.tmux("kill-server", check=False)
            # Wait until the server and its shell are gone, so that nothing writes into the
            # working directory after the test has removed it.
            deadline = time.time() + 5
            while time.time() < deadline and self.tmux("has-session", check=False).returncode == 0:
                time.sleep(0.05)
            self.started = False


def shellquote(s):
    return "'" + str(s).replace("'", "'\\''") + "'"


def make_workdir(settings_source=None):
    d = tempfile.mkdtemp(prefix="vantic-e2e-")
    if settings_source:
        shutil.copy(settings_source, os.path.join(d, "VANTIC.FIL"))
    os.makedirs(os.path.join(d, "ARCHIVE"), exist_ok=True)
    return d
