#!/usr/bin/env python3
"""Fails when a file of the game includes a header of a layer above its own.

    check_layers.py <source root>

The layers, from the bottom: platform, core, stage, ui, then frontend and
records side by side (neither includes the other), then app. A file may
include headers of its own layer and of the layers below it. Code made by
the build (generated/) sits at the bottom beside platform. Prints
"file:line: message" for each fault and exits with 1 when there is any.
"""
import os
import re
import sys

# Rank of each layer's folder; equal ranks may not include each other.
LAYERS = {
    "platform": 0,
    "core": 1,
    "generated": 0,
    "stage": 2,
    "ui": 3,
    "frontend": 4,
    "records": 4,
    "app": 5,
}
CHECKED = ["platform", "core", "stage", "ui", "frontend", "records", "app"]
INCLUDE = re.compile(r'\s*#\s*include\s*"([^"/]+)/')


def faults_of_file(path, layer, root):
    faults = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            if target == layer or target not in LAYERS:
                continue
            if LAYERS[target] >= LAYERS[layer]:
                where = "beside" if LAYERS[target] == LAYERS[layer] else "above"
                faults.append("%s:%d: %s/ includes %s/, a layer %s its own" %
                              (os.path.relpath(path, root), number, layer, target, where))
    return faults


def check(root):
    faults = []
    for layer in CHECKED:
        for folder, _, files in os.walk(os.path.join(root, layer)):
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    faults += faults_of_file(os.path.join(folder, name), layer, root)
    return faults


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    faults = check(argv[1])
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
