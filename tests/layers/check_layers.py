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

from source_tree import run_check, source_files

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
    for layer, path in source_files(root, CHECKED):
        faults += faults_of_file(path, layer, root)
    return faults


if __name__ == "__main__":
    sys.exit(run_check(check, __doc__, sys.argv))
