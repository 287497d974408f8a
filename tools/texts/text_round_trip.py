#!/usr/bin/env python3
"""Reads the text table the build compiled into the game back into text and
compares it with the language files it was made from.

    text_round_trip.py <generated/text_table.cpp> <language file>...

Every key of every file must come back from the table's row of that file,
in the file's order, as the very characters the file writes: a text whose
Shift-JIS bytes read back as another character (a wave dash that becomes a
full-width tilde, a stale or misordered table) fails here, naming its key.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_texts  # noqa: E402

ROW = re.compile(r"\s*\{  // (\S+)\Z")
ENTRY = re.compile(r'\s*((?:"(?:\\x[0-9A-F]{2})*"\s*)+),  // (\S+)\Z')
ESCAPE = re.compile(r"\\x([0-9A-F]{2})")


def read_table(source):
    """Returns {file name: [(key, bytes)]} from the generated table's rows."""
    rows, current = {}, None
    for line in source.splitlines():
        opened = ROW.match(line)
        if opened:
            current = rows.setdefault(opened.group(1), [])
            continue
        entry = ENTRY.match(line)
        if entry and current is not None:
            data = bytes(int(h, 16) for h in ESCAPE.findall(entry.group(1)))
            current.append((entry.group(2), data))
    return rows


def differences(row, values, name):
    """Faults of one language's row against the values its file writes."""
    faults = []
    keys = [key for key, _ in row]
    if keys != list(values):
        faults.append("%s: the table's keys are not the file's, in its order" % name)
    for key, data in row:
        if key not in values:
            continue
        back = data.decode("cp932", errors="replace")
        written = values[key][1]
        if back != written:
            faults.append("%s: %s reads back as %r, the file writes %r" % (name, key, back, written))
    return faults


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        rows = read_table(f.read())
    faults = []
    for path in argv[2:]:
        name = os.path.basename(path)
        with open(path, encoding="utf-8") as f:
            values, _ = gen_texts.read_values(f.read())
        if name not in rows:
            faults.append("%s: no row in the table" % name)
            continue
        faults += differences(rows[name], values, name)
    for fault in faults:
        print(fault, file=sys.stderr)
    if not faults:
        print("%d texts in %d languages read back as written"
              % (sum(len(r) for r in rows.values()), len(rows)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
