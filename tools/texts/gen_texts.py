#!/usr/bin/env python3
"""Turns the player-visible texts of assets/text into a C++ table of the
Shift-JIS bytes the game draws, stores and compares.

    gen_texts.py <output dir> <language file>...

Each language file (ja.txt first: its keys are the ones the game knows) is
UTF-8: "[section]" lines open a section, "key = value" lines fill it, lines
starting with "#" are comments. A value with spaces at either end is written
in double quotes; a text left empty on purpose is written "" (an empty value
is a fault: a text forgotten). The key of a text is "section.key". Writes
<output dir>/text_keys.h (the keys, for the compile-time check of
Text("section.key")) and <output dir>/text_table.cpp (one row of texts per
language). Every further language must give exactly the keys of the first.
Any fault stops with "file:line: message" and exit code 1.
"""
import os
import re
import sys

NAME = re.compile(r"[a-z][a-z0-9_]*\Z")
SECTION = re.compile(r"\[(.*)\]\Z")


def read_values(text):
    """Returns ({key: (line, value as written)} in file order, [(line, message)])."""
    values, faults = {}, []
    section = None
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        opened = SECTION.match(line)
        if opened:
            section = opened.group(1).strip()
            if not NAME.match(section):
                faults.append((number, "section name %r: use a-z, 0-9 and _" % section))
                section = None
            continue
        if "=" not in line:
            faults.append((number, "neither [section] nor key = value"))
            continue
        key, value = (part.strip() for part in line.split("=", 1))
        if section is None:
            faults.append((number, "key %r outside a section" % key))
            continue
        if not NAME.match(key):
            faults.append((number, "key name %r: use a-z, 0-9 and _" % key))
            continue
        if not value:
            faults.append((number, '%s.%s is empty: write "" for a text left empty on purpose'
                           % (section, key)))
            continue
        if len(value) >= 2 and value.startswith('"') and value.endswith('"'):
            value = value[1:-1]
        full = section + "." + key
        if full in values:
            faults.append((number, "%s given again (first on line %d)" % (full, values[full][0])))
            continue
        values[full] = (number, value)
    return values, faults


def parse(text):
    """Returns ({key: Shift-JIS bytes} in file order, [(line, message)])."""
    values, faults = read_values(text)
    texts = {}
    for key, (number, value) in values.items():
        try:
            texts[key] = value.encode("cp932")
        except UnicodeEncodeError as error:
            faults.append((number, "%r has no Shift-JIS code" % value[error.start]))
    return texts, sorted(faults)


def check_same_keys(first, other, name):
    """Faults of a further language whose keys differ from the first one's."""
    missing = [k for k in first if k not in other]
    extra = [k for k in other if k not in first]
    return ["%s: lacks %s" % (name, k) for k in missing] + \
           ["%s: %s is not a key of the first language" % (name, k) for k in extra]


def c_literal(data):
    # Hex escapes throughout: the compiler then sees exactly these bytes,
    # whatever the source character set. A literal per 32 bytes keeps the
    # lines short (and stops a hex escape from swallowing the next digit).
    if not data:
        return '""'
    pieces = ['"' + "".join("\\x%02X" % b for b in data[i:i + 32]) + '"'
              for i in range(0, len(data), 32)]
    return " ".join(pieces)


def write_if_changed(path, content):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == content:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def generate(out_dir, languages):
    """languages: [(file name, {key: bytes})], the first one defining the keys."""
    keys = list(languages[0][1])
    header = ["// Made by tools/texts/gen_texts.py from UTF-8 text files; do not edit.",
              "#pragma once", "", "#include <array>", "#include <string_view>", "",
              "constexpr int kTextLanguageCount = %d;" % len(languages),
              "inline constexpr std::array<std::string_view, %d> kTextKeys = {" % len(keys)]
    header += ['    "%s",' % k for k in keys] + ["};", ""]
    table = ["// Made by tools/texts/gen_texts.py from UTF-8 text files; do not edit.",
             '#include "generated/text_keys.h"', "",
             "extern const char* const kTextTable[kTextLanguageCount][kTextKeys.size()];",
             "const char* const kTextTable[kTextLanguageCount][kTextKeys.size()] = {"]
    for name, texts in languages:
        table.append("    {  // " + name)
        table += ["        %s,  // %s" % (c_literal(texts[k]), k) for k in keys]
        table.append("    },")
    table += ["};", ""]
    os.makedirs(out_dir, exist_ok=True)
    write_if_changed(os.path.join(out_dir, "text_keys.h"), "\n".join(header))
    write_if_changed(os.path.join(out_dir, "text_table.cpp"), "\n".join(table))


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    languages, faults = [], []
    for path in argv[2:]:
        with open(path, encoding="utf-8") as f:
            texts, found = parse(f.read())
        faults += ["%s:%d: %s" % (path, n, m) for n, m in found]
        if languages:
            faults += check_same_keys(languages[0][1], texts, path)
        languages.append((os.path.basename(path), texts))
    if faults:
        for fault in faults:
            print(fault, file=sys.stderr)
        return 1
    generate(argv[1], languages)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
