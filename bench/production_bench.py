#!/usr/bin/env python3
"""Measures production runs of vantic-archive over 1, 2, 4 and 8 simulated interface boxes, each
a pagersim production line paced at 9600 bit/s:

- the pagers programmed an hour, against the bound: the line time of one programming (every
  byte the PC sends costs two byte times with its echo, every byte of the pager one) plus the
  pauses the program flow makes (0.6 s after the image, 1 s to settle, 1.13 s before the clock)
  plus the simulated operator's swap (the pager taken out, the next put in), times the boxes;
- the speed-up of each against one box;
- the CPU the whole run takes (the coordinator and its workers), as a share of one core.

Usage: production_bench.py BUILD_DIR [PAGERS_PER_BOX]
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(sys.argv[1])
PER_BOX = int(sys.argv[2]) if len(sys.argv) > 2 else 4
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
TOOL = os.path.join(BUILD, "vantic-archive")
PAGERSIM = os.path.join(BUILD, "sim", "pagersim")
BASE = os.path.join(SOURCE, "tests", "e2e", "pager33.img")
RATE = 9600
BYTE_TIME = 10.0 / RATE
PAUSES = 0.6 + 1.0 + 1.13
TAKE_OUT, NEXT_IN = 0.1, 0.3


def line_bytes(log):
    """The bytes the PC sent and the bytes the pager sent (echoes aside) in a pagersim log."""
    sent = answered = 0
    current = None
    with open(log) as f:
        for line in f:
            head = line[:45].split()
            if len(head) >= 2 and head[1] in ("PC>", "PG>", "---", "BOX"):
                current = head[1]
            count = len(line[45:].split())
            if current == "PC>":
                sent += count
            elif current == "PG>":
                answered += count
    return sent, answered


def run(boxes, workdir):
    env = dict(os.environ, XDG_STATE_HOME=os.path.join(workdir, "state"),
               VANTIC_CONFIG=os.path.join(workdir, "vantic.conf"))
    images = os.path.join(workdir, "pagers")
    os.makedirs(images)
    sims, ports = [], []
    for i in range(boxes):
        link = os.path.join(workdir, "box%d" % i)
        sims.append(subprocess.Popen(
            [PAGERSIM, "--rate", str(RATE), "--production-line", str(int(NEXT_IN * 1000)),
             "--take-out-after", str(int(TAKE_OUT * 1000)), "--line-images", images,
             "--serial", "Q7BENCH%d00" % i, "--link", link,
             "--log", os.path.join(workdir, "box%d.log" % i)],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True))
        sims[-1].stdout.readline()
        ports += ["--port", link]
    count = boxes * PER_BOX
    start = time.monotonic()
    proc = subprocess.Popen([TOOL, "run", BASE, "--count", str(count), "--serial", "SN00000001",
                             "--rate", str(RATE)] + ports,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
    out = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    for sim in sims:
        sim.terminate()
        sim.wait()
    if status != 0 or len(glob.glob(os.path.join(images, "*.img"))) != count:
        sys.exit("the run of %d boxes failed:\n%s" % (boxes, out))
    sent, answered = line_bytes(os.path.join(workdir, "box0.log"))
    line = (2 * sent + answered) * BYTE_TIME / PER_BOX
    return count * 3600 / wall, (usage.ru_utime + usage.ru_stime) / wall, line


def main():
    results = {}
    for boxes in (1, 2, 4, 8):
        workdir = tempfile.mkdtemp(prefix="vantic-bench-run-")
        try:
            results[boxes] = run(boxes, workdir)
        finally:
            shutil.rmtree(workdir, True)
    line = results[1][2]
    per_pager = line + PAUSES + TAKE_OUT + NEXT_IN
    print("one programming at %d bit/s: %.2f s on the line + %.2f s of pauses + %.2f s swap = "
          "%.2f s" % (RATE, line, PAUSES, TAKE_OUT + NEXT_IN, per_pager))
    print("%5s %14s %14s %8s %9s %8s" % ("boxes", "pagers/hour", "bound", "of bound", "speed-up",
                                         "CPU"))
    for boxes, (rate, cpu, _) in sorted(results.items()):
        bound = boxes * 3600 / per_pager
        print("%5d %14.0f %14.0f %7.0f%% %8.2fx %7.2f%%" % (
            boxes, rate, bound, 100 * rate / bound, rate / results[1][0], 100 * cpu))


if __name__ == "__main__":
    main()
