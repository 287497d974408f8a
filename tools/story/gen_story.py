#!/usr/bin/env python3
"""gen_story: turns the story sources (UTF-8) into the game's story scripts
(Shift-JIS, CR LF) and checks them.

    gen_story.py <source dir> <story dir>    converts every demo_*.txt
    gen_story.py --check <source file>...    only reports faults

Source lines, one per line of the script:
    #e  #w  #c              end, page break, clear the pictures
    #g,name,x,y,mirror,0;   show data/story/<name>.bmp centred at (x, y)
    #i,RRGGBB               text colour from here on
    // ...                  a note for the writer; dropped
    (blank)                 dropped
    anything else           one line of text as shown on the page

Text is shown in full-width characters only, so ASCII letters, digits and
signs are turned into their full-width forms. Each text line must fit one
line of the message window: 22 characters, or 23 when the last is one of
the marks that may hang at the end. A page (up to a #w) holds at most five
lines. Faults are printed as file:line: message.
"""
import os
import re
import sys

LINE_CHARS = 22
HANGING = set("！「」。、…")
PAGE_LINES = 5
MAX_TEXT_LINES = 256
MAX_DISPLAY_LINES = 256
MAX_PICTURES = 128
MAX_PICTURE_LINE_BYTES = 63
PICTURE_LINE = re.compile(r"^#g,([A-Za-z0-9_]+),(-?\d+),(-?\d+),([01]),(-?\d+);$")
COLOUR_LINE = re.compile(r"^#i,[0-9A-Fa-f]{6}$")


def full_width(text):
    """ASCII to the full-width forms the window can show."""
    out = []
    for ch in text:
        if ch == " ":
            out.append("\u3000")
        elif "!" <= ch <= "~":
            out.append(chr(ord(ch) - 0x21 + 0xFF01))
        else:
            out.append(ch)
    return "".join(out)


class Fault(Exception):
    pass


def convert(source_text):
    """Returns (script bytes, faults). A fault is (line number, message)."""
    faults = []
    out = []
    text_lines = display_lines = pictures = 0
    page_lines = 0
    page_start = None  # source line of the first text of the open page
    ended = False
    for number, raw in enumerate(source_text.split("\n"), start=1):
        line = raw.rstrip("\r").rstrip()
        if line == "" or line.startswith("//"):
            continue
        if ended:
            faults.append((number, "text after #e is never read"))
            break
        try:
            if line.startswith("#"):
                tag = line[:2]
                if tag == "#e" and line == "#e":
                    if page_lines:
                        raise Fault("the lines since line %d are never shown: "
                                    "put a #w before #e" % page_start)
                    ended = True
                elif tag in ("#w", "#c") and line == tag:
                    if tag == "#w":
                        if page_lines == 0:
                            raise Fault("#w ends an empty page")
                        page_lines = 0
                elif tag == "#g":
                    if not PICTURE_LINE.match(line):
                        raise Fault("a picture line is #g,name,x,y,mirror,extra; "
                                    "(name in letters, digits and _)")
                    if len(line.encode("ascii")) > MAX_PICTURE_LINE_BYTES:
                        raise Fault("a picture line holds at most %d bytes"
                                    % MAX_PICTURE_LINE_BYTES)
                    pictures += 1
                    if pictures > MAX_PICTURES:
                        raise Fault("more than %d pictures" % MAX_PICTURES)
                elif tag == "#i":
                    if not COLOUR_LINE.match(line):
                        raise Fault("a colour line is #i,RRGGBB")
                else:
                    raise Fault("unknown tag line %r" % line)
                encoded = line.encode("ascii")
            else:
                shown = full_width(line)
                length = len(shown)
                if length > LINE_CHARS + 1 or (length == LINE_CHARS + 1
                                               and shown[-1] not in HANGING):
                    raise Fault("%d characters do not fit a line of %d (%d when the last is "
                                "one of %s)" % (length, LINE_CHARS, LINE_CHARS + 1,
                                               "".join(sorted(HANGING))))
                try:
                    encoded = shown.encode("cp932")
                except UnicodeEncodeError as e:
                    raise Fault("%r has no Shift-JIS form" % shown[e.start])
                if len(encoded) != 2 * length:
                    raise Fault("half-width characters shift the reading of the line: "
                                "use full-width ones")
                text_lines += 1
                if text_lines > MAX_TEXT_LINES:
                    raise Fault("more than %d lines of text" % MAX_TEXT_LINES)
                if page_lines == 0:
                    page_start = number
                page_lines += 1
                if page_lines > PAGE_LINES:
                    raise Fault("a page holds %d lines; put a #w after line %d"
                                % (PAGE_LINES, number - 1))
            display_lines += 1
            if display_lines > MAX_DISPLAY_LINES:
                raise Fault("more than %d lines in all" % MAX_DISPLAY_LINES)
            out.append(encoded)
        except Fault as fault:
            faults.append((number, str(fault)))
    if not ended:
        faults.append((0, "no #e: the script must end with #e"))
    return b"".join(line + b"\r\n" for line in out), faults


def picture_names(source_text):
    """The pictures a source names with #g, in order."""
    return [m.group(1) for m in
            (PICTURE_LINE.match(l.strip()) for l in source_text.split("\n")) if m]


def report(path, faults):
    for number, message in faults:
        where = "%s:%d:" % (path, number) if number else "%s:" % path
        print(where, message, file=sys.stderr)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


USAGE = "usage: gen_story.py <source dir> <story dir> | --check <source file>..."


def main(argv):
    if len(argv) < 3:
        print(USAGE, file=sys.stderr)
        return 2
    if argv[1] == "--check":
        ok = True
        for path in argv[2:]:
            _, faults = convert(read(path))
            report(path, faults)
            ok = ok and not faults
        return 0 if ok else 1
    if len(argv) != 3 or not os.path.isdir(argv[1]):
        print(USAGE, file=sys.stderr)
        return 2
    source_dir, story_dir = argv[1], argv[2]
    os.makedirs(story_dir, exist_ok=True)
    ok = True
    for name in sorted(os.listdir(source_dir)):
        if not (name.startswith("demo_") and name.endswith(".txt")):
            continue
        path = os.path.join(source_dir, name)
        script, faults = convert(read(path))
        report(path, faults)
        if faults:
            ok = False
            continue
        with open(os.path.join(story_dir, name), "wb") as f:
            f.write(script)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
