"""font_metrics: the advance widths of the game's system font, read from the
TrueType file itself, so the story checker wraps English exactly where the
game's text drawing does.

Only what a width needs is read: the em size ('head'), the advances
('hhea', 'hmtx') and the Unicode map ('cmap' format 4).
"""
import struct

# The fonts the game's system font is looked for in, in the game's order.
SYSTEM_FONT_PATHS = [
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
    "/usr/share/fonts/truetype/ipafont-gothic/ipag.ttf",
]


class FontError(Exception):
    pass


def _tables(data):
    if len(data) < 12:
        raise FontError("not a TrueType file")
    count = struct.unpack_from(">H", data, 4)[0]
    tables = {}
    for i in range(count):
        at = 12 + 16 * i
        if at + 16 > len(data):
            raise FontError("table directory cut short")
        tag, _, offset, length = struct.unpack_from(">4sIII", data, at)
        if offset + length > len(data):
            raise FontError("table %r runs past the end" % tag)
        tables[tag.decode("latin-1")] = data[offset:offset + length]
    for need in ("head", "hhea", "hmtx", "cmap"):
        if need not in tables:
            raise FontError("no %r table" % need)
    return tables


def _format4(table, at):
    """character -> glyph of a cmap format 4 subtable at `at`."""
    segments = struct.unpack_from(">H", table, at + 6)[0] // 2
    ends = at + 14
    starts = ends + 2 * segments + 2
    deltas = starts + 2 * segments
    ranges = deltas + 2 * segments
    glyphs = {}
    for s in range(segments):
        end, start = (struct.unpack_from(">H", table, p + 2 * s)[0] for p in (ends, starts))
        delta = struct.unpack_from(">h", table, deltas + 2 * s)[0]
        range_offset = struct.unpack_from(">H", table, ranges + 2 * s)[0]
        for code in range(start, min(end, 0xFFFE) + 1):
            if range_offset == 0:
                glyph = (code + delta) & 0xFFFF
            else:
                p = ranges + 2 * s + range_offset + 2 * (code - start)
                glyph = struct.unpack_from(">H", table, p)[0]
                if glyph:
                    glyph = (glyph + delta) & 0xFFFF
            glyphs[code] = glyph
    return glyphs


def _unicode_map(cmap):
    count = struct.unpack_from(">H", cmap, 2)[0]
    for i in range(count):
        platform, encoding, offset = struct.unpack_from(">HHI", cmap, 4 + 8 * i)
        unicode_bmp = (platform, encoding) in ((3, 1), (0, 3), (0, 1))
        if unicode_bmp and struct.unpack_from(">H", cmap, offset)[0] == 4:
            return _format4(cmap, offset)
    raise FontError("no Unicode format 4 character map")


class Font:
    def __init__(self, path):
        with open(path, "rb") as f:
            tables = _tables(f.read())
        self.path = path
        self.units_per_em = struct.unpack_from(">H", tables["head"], 18)[0]
        metrics = struct.unpack_from(">H", tables["hhea"], 34)[0]
        hmtx = tables["hmtx"]
        self._advances = [struct.unpack_from(">H", hmtx, 4 * i)[0] for i in range(metrics)]
        self._glyphs = _unicode_map(tables["cmap"])

    def advance(self, ch, size):
        """The pixel advance of one character at `size` pixels, rounded as
        the renderer rounds hinted advances (to whole pixels)."""
        glyph = self._glyphs.get(ord(ch), 0)
        units = self._advances[min(glyph, len(self._advances) - 1)]
        return (units * size * 2 + self.units_per_em) // (2 * self.units_per_em)

    def width(self, text, size):
        return sum(self.advance(ch, size) for ch in text)


def system_font():
    """The first of the game's fonts that is installed, or None."""
    for path in SYSTEM_FONT_PATHS:
        try:
            return Font(path)
        except OSError:
            continue
    return None
