#!/usr/bin/env python3
"""Fails when a program file includes a header of a folder above its own in the stack.

Usage: check_layers.py ROOT FOLDER... (the folders lowest first). Every .cpp and .h file of each
folder may include headers of its own folder and of the folders listed before it."""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.M)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    root = pathlib.Path(sys.argv[1])
    stack = sys.argv[2:]
    rank = {name: i for i, name in enumerate(stack)}
    faults = []
    for folder in stack:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h", ".inc"):
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                if target not in rank:
                    faults.append(f"{path.relative_to(root)}:{number}: includes {target}/, "
                                  f"which is not a folder of the stack")
                elif rank[target] > rank[folder]:
                    faults.append(f"{path.relative_to(root)}:{number}: {folder}/ includes "
                                  f"{target}/, a folder above it")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the stack: " + " -> ".join(stack))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
