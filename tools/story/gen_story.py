#!/usr/bin/env python3
"""gen_story: turns the story sources (UTF-8) into the game's story scripts
(Shift-JIS, CR LF) and checks them.

    gen_story.py [--english] <source dir> <story dir>    converts every demo_*.txt
    gen_story.py [--english] --check <source file>...    only reports faults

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
the marks that may hang at the end. A page (up to a #w) holds at most four
lines: the window shows five, but the player ends a page at its fifth line
and meets the #w after it on the next page, which then shows empty. Faults
are printed as file:line: message.

English sources (--english) have the same tags; their text is printable
ASCII, one line of the source a paragraph that the game wraps by words at
the message window's width in the system font. The checker wraps it the same
way, measuring with the font file itself, so a page is checked as it will be
shown: at most four lines once wrapped.
"""
import os
import re
import sys

import font_metrics

LINE_CHARS = 22
HANGING = set("！「」。、…")
PAGE_LINES = 5
MAX_TEXT_LINES = 256
MAX_DISPLAY_LINES = 256
MAX_PICTURES = 128
MAX_PICTURE_LINE_BYTES = 63
PICTURE_LINE = re.compile(r"^#g,([A-Za-z0-9_]+),(-?\d+),(-?\d+),([01]),(-?\d+);$")
COLOUR_LINE = re.compile(r"^#i,[0-9A-Fa-f]{6}$")

# English text: the game wraps it at this width in pixels of the system font
# at the story's size; a display line also holds at most 63 bytes.
STORY_FONT_SIZE = 24
STORY_TEXT_WIDTH = 552
DISPLAY_LINE_BYTES = 63
SOURCE_LINE_BYTES = 1020
ENGLISH_TEXT = re.compile(r"^[ -\"$-~]*$")  # printable ASCII without "#"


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


def wrap_words(text, fits):
    """The display lines of one English paragraph, as the game wraps it:
    as many letters as fit, broken at the last space (a word too wide for
    a whole line is broken between letters), spaces at a break dropped."""
    if text == "":
        return [""]
    rows = []
    start = 0
    while start < len(text):
        end = start
        last_space = -1
        while end < len(text) and fits(text[start:end + 1]):
            if text[end] == " ":
                last_space = end
            end += 1
        cut = end
        if end < len(text) and text[end] != " " and last_space > start:
            cut = last_space
        if cut == start:
            cut = start + 1
        rows.append(text[start:cut].rstrip(" "))
        start = cut
        while start < len(text) and text[start] == " ":
            start += 1
    return rows


def window_fits(font):
    """Whether a piece of English fits one line of the message window."""
    def fits(piece):
        return (len(piece) <= DISPLAY_LINE_BYTES
                and font.width(piece, STORY_FONT_SIZE) <= STORY_TEXT_WIDTH)
    return fits


def japanese_text(line):
    """One display line of full-width text."""
    shown = full_width(line)
    length = len(shown)
    if length > LINE_CHARS + 1 or (length == LINE_CHARS + 1 and shown[-1] not in HANGING):
        raise Fault("%d characters do not fit a line of %d (%d when the last is one of %s)"
                    % (length, LINE_CHARS, LINE_CHARS + 1, "".join(sorted(HANGING))))
    try:
        encoded = shown.encode("cp932")
    except UnicodeEncodeError as e:
        raise Fault("%r has no Shift-JIS form" % shown[e.start])
    if len(encoded) != 2 * length:
        raise Fault("half-width characters shift the reading of the line: use full-width ones")
    return encoded, 1


def english_text(line, fits):
    """A paragraph and the number of display lines it wraps to."""
    if not ENGLISH_TEXT.match(line):
        bad = next(ch for ch in line if not ENGLISH_TEXT.match(ch))
        raise Fault("%r: English text is printable ASCII without \"#\"" % bad)
    if len(line) > SOURCE_LINE_BYTES:
        raise Fault("a line holds at most %d bytes" % SOURCE_LINE_BYTES)
    return line.encode("ascii"), len(wrap_words(line, fits))


def convert(source_text, english_fits=None):
    """Returns (script bytes, faults). A fault is (line number, message).
    With english_fits (see window_fits) the source is English."""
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
                        full = page_lines == PAGE_LINES
                        page_lines = 0
                        if full:
                            # The player ends a page at its fifth line and
                            # meets this #w only on the next one.
                            raise Fault("a page of %d lines is followed by an empty page: "
                                        "end it a line earlier" % PAGE_LINES)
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
                rows = 1
            else:
                if english_fits:
                    encoded, rows = english_text(line, english_fits)
                else:
                    encoded, rows = japanese_text(line)
                text_lines += 1
                if text_lines > MAX_TEXT_LINES:
                    raise Fault("more than %d lines of text" % MAX_TEXT_LINES)
                if page_lines == 0:
                    page_start = number
                page_lines += rows
                if page_lines > PAGE_LINES:
                    raise Fault("a page holds %d lines, this one wraps to %d: put a #w "
                                "before line %d" % (PAGE_LINES, page_lines, number))
            display_lines += rows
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


def english_window():
    font = font_metrics.system_font()
    if font is None:
        raise SystemExit("gen_story: no system font to measure English with (one of %s)"
                         % ", ".join(font_metrics.SYSTEM_FONT_PATHS))
    return window_fits(font)


USAGE = "usage: gen_story.py [--english] <source dir> <story dir> | [--english] --check <source file>..."


def main(argv):
    english = "--english" in argv
    argv = [a for a in argv if a != "--english"]
    if len(argv) < 3:
        print(USAGE, file=sys.stderr)
        return 2
    fits = english_window() if english else None
    if argv[1] == "--check":
        ok = True
        for path in argv[2:]:
            _, faults = convert(read(path), fits)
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
        script, faults = convert(read(path), fits)
        report(path, faults)
        if faults:
            ok = False
            continue
        with open(os.path.join(story_dir, name), "wb") as f:
            f.write(script)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
