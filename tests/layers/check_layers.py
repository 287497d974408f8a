#!/usr/bin/env python3
"""Fails when a file of the game includes a header of a layer above its own.

    check_layers.py <source root>

The layers, from the bottom: platform, core, stage, ui, then frontend and
records side by side (neither includes the other), then app. A file may
include headers of its own layer and of the layers below it. Code made by
the build (generated/) sits at the bottom beside platform. Of platform/, the
layers above see only the kit's interface, platform/kit.h; inside it the
parts are layered too: kit.h, the archive reader, the common file layer,
then the backends (sdl/ and headless/ side by side), then the Windows
pieces. Prints "file:line: message" for each fault and exits with 1 when
there is any.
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
# Rank of each part of platform/ (its file or folder name), the same way.
KIT_INTERFACE = "platform/kit.h"
PLATFORM_PARTS = {
    "kit.h": 0,
    "archive": 1,
    "common": 2,
    "headless": 3,
    "sdl": 3,
    "windows": 4,
}
CHECKED = ["platform", "core", "stage", "ui", "frontend", "records", "app"]
INCLUDE = re.compile(r'\s*#\s*include\s*"(([^"/]+)/([^"/]+)[^"]*)"')


def position(target, own, ranks):
    """"above" or "beside" when part `own` may not include part `target`."""
    if target == own or target not in ranks or own not in ranks or ranks[target] < ranks[own]:
        return None
    return "beside" if ranks[target] == ranks[own] else "above"


def include_fault(header, top, part, file_layer, file_part):
    """What is wrong with a file of file_layer (of file_part inside platform/)
    including `header`, whose path begins top/part; None when nothing is."""
    if top == "platform" and file_layer != "platform":
        if header == KIT_INTERFACE:
            return None
        return "%s/ includes %s: above platform/ only %s is seen" % (file_layer, header, KIT_INTERFACE)
    if top == "platform":
        where = position(part, file_part, PLATFORM_PARTS)
        return where and "platform/%s includes platform/%s, a part of the kit %s its own" % (
            file_part, part, where)
    where = position(top, file_layer, LAYERS)
    return where and "%s/ includes %s/, a layer %s its own" % (file_layer, top, where)


def faults_of_file(path, layer, root):
    relative = os.path.relpath(path, root).replace(os.sep, "/")
    file_part = relative.split("/")[1] if layer == "platform" else None
    faults = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header, top, part = match.groups()
            fault = include_fault(header, top, part, layer, file_part)
            if fault:
                faults.append("%s:%d: %s" % (relative, number, fault))
    return faults


def check(root):
    faults = []
    for layer, path in source_files(root, CHECKED):
        faults += faults_of_file(path, layer, root)
    return faults


if __name__ == "__main__":
    sys.exit(run_check(check, __doc__, sys.argv))
