#!/usr/bin/env python3
"""Checks of the story converter on faulty sources, and of the real scripts
of both editions.

    test_gen_story.py <story source dir> <built story dir> <built English story dir>
"""
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import font_metrics  # noqa: E402
import gen_story  # noqa: E402

SOURCE_DIR = BUILT_DIR = BUILT_DIR_EN = None
FONT = font_metrics.system_font()

# The files the game opens: an opening (00) and one scene after each of the
# six stages, for the five characters with a story.
CHARACTERS = ["neri", "solnar", "garbel", "ivra", "zuv"]
SCRIPTS = ["demo_%s_%02d.txt" % (c, n) for c in CHARACTERS for n in range(7)]


def faults_of(source, english=False):
    fits = gen_story.window_fits(FONT) if english else None
    return gen_story.convert(source, fits)[1]


def tags_of(source):
    """The tag lines of a source, in order: its pictures, colours and pages."""
    return [line.strip() for line in source.split("\n") if line.startswith("#")]


class ConverterFaults(unittest.TestCase):
    def assertFault(self, source, line, fragment):
        faults = faults_of(source)
        self.assertTrue(any(n == line and fragment in m for n, m in faults),
                        "expected %r on line %d, got %r" % (fragment, line, faults))

    def test_faulty_sources_are_named_by_line(self):
        cases = [
            ("half-width katakana", "ﾈﾘ「ﾔｯﾎｰ」\n#w\n#e\n", 1, "half-width"),
            ("picture line too long",
             "#g," + "n" * 50 + ",160,156,0,0;\nあ\n#w\n#e\n", 1, "63 bytes"),
            ("missing #e", "あ\n#w\n", 0, "no #e"),
            ("text after the last page break", "あ\n#w\nい\n#e\n", 4, "never shown"),
            ("six lines on a page", "あ\nい\nう\nえ\nお\nか\n#w\n#e\n", 6, "a page holds 5"),
            ("five lines and an empty page after them", "あ\nい\nう\nえ\nお\n#w\n#e\n", 6,
             "followed by an empty page"),
            ("line too long", "あ" * 23 + "\n#w\n#e\n", 1, "do not fit"),
            ("no Shift-JIS form", "café\n#w\n#e\n", 1, "no Shift-JIS"),
            ("bad picture line", "#g,neri,160;\nあ\n#w\n#e\n", 1, "#g,name,x,y"),
            ("bad colour", "#i,12345\nあ\n#w\n#e\n", 1, "#i,RRGGBB"),
            ("unknown tag", "#x\nあ\n#w\n#e\n", 1, "unknown tag"),
            ("empty page", "#w\n#e\n", 1, "empty page"),
            ("text after #e", "あ\n#w\n#e\nい\n", 4, "after #e"),
        ]
        for what, source, line, fragment in cases:
            with self.subTest(what):
                self.assertFault(source, line, fragment)

    def test_hanging_marks_may_stand_23rd(self):
        self.assertEqual(faults_of("あ" * 22 + "。\n#w\n#e\n"), [])
        self.assertEqual(faults_of("あ" * 22 + "」\n#w\n#e\n"), [])
        self.assertTrue(faults_of("あ" * 22 + "？\n#w\n#e\n"))

    def test_too_many_pictures(self):
        source = "#g,neri,160,156,0,0;\n" * 129 + "あ\n#w\n#e\n"
        self.assertIn((129, "more than 128 pictures"), faults_of(source))

    def test_output_is_shift_jis_with_cr_lf_and_full_width_text(self):
        script, faults = gen_story.convert(
            "// a note\n#g,neri,160,156,0,0;\n\nNo.1 ネリ!\n#w\n#e\n")
        self.assertEqual(faults, [])
        lines = script.split(b"\r\n")
        self.assertEqual(lines[0], b"#g,neri,160,156,0,0;")
        self.assertEqual(lines[1], "Ｎｏ．１　ネリ！".encode("cp932"))
        self.assertEqual(lines[2:], [b"#w", b"#e", b""])
        self.assertNotIn(b"\n", script.replace(b"\r\n", b""))


@unittest.skipIf(FONT is None, "no system font installed")
class EnglishSources(unittest.TestCase):
    def test_faulty_sources_are_named_by_line(self):
        long_paragraph = " ".join(["word"] * 30)  # 149 letters: four lines of 46
        cases = [
            ("a letter outside ASCII", "Caf\u00e9 owner: \"Hi.\"\n#w\n#e\n", 1, "printable ASCII"),
            ("a curly quote", "Neri: \u201cHi.\u201d\n#w\n#e\n", 1, "printable ASCII"),
            ("a # inside the text", "Track #2\n#w\n#e\n", 1, "printable ASCII"),
            ("a tab", "a\tb\n#w\n#e\n", 1, "printable ASCII"),
            ("a page wrapped to six lines", long_paragraph + "\nand two\nmore\n#w\n#e\n", 3,
             "wraps to 6"),
            ("a line longer than the reader takes", "x " * 511 + "\n#w\n#e\n", 1, "1020 bytes"),
            ("text after the last page break", "Hi.\n#w\nBye.\n#e\n", 4, "never shown"),
        ]
        for what, source, line, fragment in cases:
            with self.subTest(what):
                faults = faults_of(source, english=True)
                self.assertTrue(any(n == line and fragment in m for n, m in faults),
                                "expected %r on line %d, got %r" % (fragment, line, faults))

    def test_paragraphs_wrap_by_words_at_the_window_width(self):
        fits = gen_story.window_fits(FONT)
        cases = [
            ("a" * 40 + " bbbbb", ["a" * 40 + " bbbbb"]),
            ("a" * 40 + " bbbbbc", ["a" * 40, "bbbbbc"]),
            ("a" * 46 + "   next", ["a" * 46, "next"]),
            ("w" * 60, ["w" * 46, "w" * 14]),
            ("", [""]),
        ]
        for text, rows in cases:
            with self.subTest(text):
                self.assertEqual(gen_story.wrap_words(text, fits), rows)

    def test_the_font_is_measured_from_its_file(self):
        # The game's system font gives every ASCII letter half its size.
        self.assertEqual(FONT.width("Mw.", gen_story.STORY_FONT_SIZE), 36)
        self.assertEqual(FONT.advance("\u3042", gen_story.STORY_FONT_SIZE), 24)

    def test_english_text_is_stored_as_written(self):
        script, faults = gen_story.convert('#i,FFC0E0\nNeri: "Hi!"\n\n#w\n#e\n',
                                           gen_story.window_fits(FONT))
        self.assertEqual(faults, [])
        self.assertEqual(script, b'#i,FFC0E0\r\nNeri: "Hi!"\r\n#w\r\n#e\r\n')


class RealScripts(unittest.TestCase):
    def test_every_script_the_game_opens_exists_and_passes(self):
        for name in SCRIPTS:
            with self.subTest(name):
                path = os.path.join(SOURCE_DIR, name)
                self.assertTrue(os.path.exists(path))
                self.assertEqual(faults_of(gen_story.read(path)), [])

    def test_built_scripts_match_their_sources(self):
        for name in SCRIPTS:
            with self.subTest(name):
                script, _ = gen_story.convert(gen_story.read(os.path.join(SOURCE_DIR, name)))
                with open(os.path.join(BUILT_DIR, name), "rb") as f:
                    self.assertEqual(f.read(), script)

    def test_every_picture_named_is_drawn(self):
        for name in SCRIPTS:
            for picture in gen_story.picture_names(gen_story.read(os.path.join(SOURCE_DIR, name))):
                with self.subTest(script=name, picture=picture):
                    self.assertTrue(os.path.exists(os.path.join(BUILT_DIR, picture + ".bmp")))

    @unittest.skipIf(FONT is None, "no system font installed")
    def test_every_english_script_passes_and_is_built(self):
        for name in SCRIPTS:
            with self.subTest(name):
                source = gen_story.read(os.path.join(SOURCE_DIR, "en", name))
                script, faults = gen_story.convert(source, gen_story.window_fits(FONT))
                self.assertEqual(faults, [])
                with open(os.path.join(BUILT_DIR_EN, name), "rb") as f:
                    self.assertEqual(f.read(), script)

    def test_english_scenes_keep_the_pictures_colours_and_pages(self):
        # Same commands in the same order: the scenes show the same pictures
        # and turn their pages at the same points in both languages.
        for name in SCRIPTS:
            with self.subTest(name):
                self.assertEqual(tags_of(gen_story.read(os.path.join(SOURCE_DIR, "en", name))),
                                 tags_of(gen_story.read(os.path.join(SOURCE_DIR, name))))

    def test_pages_are_read_as_the_player_reads_them(self):
        # Read a built script the way the story player does, in byte pairs:
        # every text line must end on a pair boundary.
        for name in SCRIPTS:
            with open(os.path.join(BUILT_DIR, name), "rb") as f:
                data = f.read()
            with self.subTest(name):
                for line in data.split(b"\r\n")[:-1]:
                    if not line.startswith(b"#"):
                        self.assertEqual(len(line) % 2, 0, line)
                        self.assertNotIn(b"#", line)
                self.assertTrue(data.endswith(b"#e\r\n"))


if __name__ == "__main__":
    SOURCE_DIR, BUILT_DIR, BUILT_DIR_EN = sys.argv[1], sys.argv[2], sys.argv[3]
    unittest.main(argv=sys.argv[:1], verbosity=1)
