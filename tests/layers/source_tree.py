"""What the source-tree checks share: walking a layer's files and the
command line of a check."""
import os
import sys


def source_files(root, tops):
    """(top folder, path) of every .h and .cpp below the given top folders."""
    for top in tops:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield top, os.path.join(folder, name)


def run_check(check, usage, argv):
    """check(root) -> ["file:line: message"]; prints them, exits 1 on any."""
    if len(argv) != 2:
        print(usage.strip(), file=sys.stderr)
        return 2
    faults = check(argv[1])
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0
