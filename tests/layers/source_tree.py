"""What the source-tree checks share: walking a layer's files and the
command line of a check."""
import os
import sys
import tempfile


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


def check_small_tree(check, files):
    """The faults check finds in a tree of the given {path: text} files."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        return check(root)
