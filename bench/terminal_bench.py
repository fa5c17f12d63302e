#!/usr/bin/env python3
"""Measures the terminal side of VANTIC on a pseudo-terminal of 80x25:

- the wall time from the start of the program to the title screen, and the bytes written up
  to it;
- the bytes written to the terminal for one keystroke in a text field (the password entry)
  and for a whole-screen redraw (title screen to Main menu);
- the CPU time the program uses while the Main menu waits 10 s for a key;
- the largest resident size (VmHWM) over a run that visits every screen.

Usage: terminal_bench.py PATH/TO/vantic [SOURCE_DIR]
"""
import fcntl
import os
import pty
import select
import shutil
import struct
import sys
import tempfile
import termios
import time

VANTIC = os.path.abspath(sys.argv[1])
SOURCE = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..")


def scrambled_settings(password_line):
    with open(os.path.join(SOURCE, "scripts", "demo-vantic.fil"), "rb") as f:
        lines = f.read().split(b"\r\n")
    if password_line is not None:
        lines[1] = password_line
    return b"\r\n".join(lines)


class Pty:
    def __init__(self, workdir):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(workdir)
            env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "HOME": workdir,
                   "PATH": os.environ.get("PATH", "/usr/bin:/bin"), "VANTIC_DRIVE_C": workdir}
            os.execve(VANTIC, [VANTIC], env)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.out = b""

    def read_until(self, marker, timeout=10.0):
        deadline = time.time() + timeout
        start = len(self.out)
        while time.time() < deadline:
            r, _, _ = select.select([self.fd], [], [], 0.05)
            if r:
                try:
                    self.out += os.read(self.fd, 65536)
                except OSError:
                    break
                if marker in self.out[start:]:
                    return
        raise SystemExit("timed out waiting for %r" % marker)

    def quiet(self, settle=0.4):
        """Reads until the program has written nothing for `settle` seconds; returns the bytes."""
        got = b""
        while True:
            r, _, _ = select.select([self.fd], [], [], settle)
            if not r:
                return got
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                return got
            got += chunk
            self.out += chunk

    def send(self, data):
        os.write(self.fd, data)

    def cpu_seconds(self):
        with open("/proc/%d/stat" % self.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def stop(self):
        try:
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
        except OSError:
            pass


KEYS = {"F1": b"\x1bOP", "F2": b"\x1bOQ", "F8": b"\x1b[19~", "F9": b"\x1b[20~",
        "F10": b"\x1b[21~", "PgDn": b"\x1b[6~", "Esc": b"\x1b"}


def largest_resident_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def screens_tour():
    """Visits every screen: the help, a factory default through the retrieve screen and every
    editor screen and action menu after it, the Service and Setup menus. Returns VmHWM in kB."""
    work = tempfile.mkdtemp(prefix="vantic-bench-")
    try:
        with open(os.path.join(work, "VANTIC.FIL"), "wb") as f:
            f.write(scrambled_settings(None))
        shutil.copy(os.path.join(SOURCE, "help", "VANTIC.HLP"), work)
        os.mkdir(os.path.join(work, "ARCHIVE"))
        shutil.copy(os.path.join(SOURCE, "tests", "fuzz", "seeds", "written_by_the_program"),
                    os.path.join(work, "ARCHIVE", "PAGER33"))
        p = Pty(work)
        p.read_until(b"Press Any Key To Continue")
        p.quiet()
        p.send(b" ")
        p.quiet()
        tour = ["F1", "Esc", "F8", "F8"] + ["PgDn"] * 10 + ["F10", "F2", "Esc", "F9", "Esc"]
        for key in tour:
            p.send(KEYS[key])
            p.quiet(0.3)
        kb = largest_resident_kb(p.pid)
        p.stop()
        return kb
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    results = []
    # Start to title screen, redraw, and the idle Main menu.
    work = tempfile.mkdtemp(prefix="vantic-bench-")
    try:
        with open(os.path.join(work, "VANTIC.FIL"), "wb") as f:
            f.write(scrambled_settings(None))
        t0 = time.time()
        p = Pty(work)
        p.read_until(b"Press Any Key To Continue")
        results.append(("start to title screen", "%.1f ms" % ((time.time() - t0) * 1000)))
        p.quiet()
        results.append(("bytes written up to the title screen", "%d bytes" % len(p.out)))
        p.send(b" ")
        redraw = p.quiet()
        results.append(("whole-screen redraw (title to Main menu)", "%d bytes" % len(redraw)))
        cpu0 = p.cpu_seconds()
        w0 = time.time()
        time.sleep(10)
        cpu = p.cpu_seconds() - cpu0
        wall = time.time() - w0
        results.append(("CPU while the Main menu waits 10 s",
                        "%.3f s (%.2f%% of a core)" % (cpu, 100 * cpu / wall)))
        p.stop()
    finally:
        shutil.rmtree(work, ignore_errors=True)

    # One keystroke in a text field: the software password entry.
    work = tempfile.mkdtemp(prefix="vantic-bench-")
    try:
        # Any line 2 that does not unscramble to blanks asks for the software password.
        with open(os.path.join(work, "VANTIC.FIL"), "wb") as f:
            f.write(scrambled_settings(b"ABCDEFGHIJ"))
        p = Pty(work)
        p.read_until(b"Press Any Key To Continue")
        p.quiet()
        p.send(b" ")
        p.read_until(b"Enter Current Password")
        p.quiet()
        sizes = []
        for ch in b"ABCDE":
            p.send(bytes([ch]))
            sizes.append(len(p.quiet(0.3)))
        results.append(("one keystroke in a text field",
                        "%d bytes (of %s)" % (max(sizes), ", ".join(map(str, sizes)))))
        p.stop()
    finally:
        shutil.rmtree(work, ignore_errors=True)

    results.append(("largest resident size visiting every screen", "%d kB" % screens_tour()))

    width = max(len(name) for name, _ in results)
    for name, value in results:
        print("%-*s  %s" % (width, name, value))


if __name__ == "__main__":
    main()
