#!/usr/bin/env python3
"""Fails when code spells Shift-JIS bytes instead of naming a text.

    check_source_texts.py <source root>

Player-visible texts live in UTF-8 files (assets/text, the kit demo's
demo_texts.txt) that the build converts; code asks for them by key. A hex
escape of a Shift-JIS lead byte (81-9F, E0-FC) in the code of the game, its
tools or its server is a text that bypassed them: its readable comment can
drift from its bytes and no other language can replace it. Tests may spell
bytes (they check what the conversion made). Prints "file:line: message"
for each fault and exits with 1 when there is any.
"""
import os
import re
import sys

from source_tree import run_check, source_files

CHECKED = ["platform", "core", "stage", "ui", "frontend", "records", "app", "server", "tools"]
HEX_ESCAPE = re.compile(r"\\x([0-9A-Fa-f]{2})")


def is_lead_byte(value):
    return 0x81 <= value <= 0x9F or 0xE0 <= value <= 0xFC


def faults_of_file(path, root):
    faults = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            if any(is_lead_byte(int(h, 16)) for h in HEX_ESCAPE.findall(line)):
                faults.append("%s:%d: Shift-JIS bytes in code; give the text a key in a text file"
                              % (os.path.relpath(path, root), number))
    return faults


def check(root):
    faults = []
    for _, path in source_files(root, CHECKED):
        faults += faults_of_file(path, root)
    return faults


if __name__ == "__main__":
    sys.exit(run_check(check, __doc__, sys.argv))
