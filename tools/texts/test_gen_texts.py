#!/usr/bin/env python3
"""Checks of the text converter on faulty sources, of its output, and of
reading its table back.

    test_gen_texts.py
"""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_texts  # noqa: E402
import text_round_trip  # noqa: E402


class Parsing(unittest.TestCase):
    def test_faults_name_their_line(self):
        # (source, line of the fault, part of the message)
        cases = [
            ("key = value\n", 1, "outside a section"),
            ("[a]\njust words\n", 2, "neither"),
            ("[a]\nx = 1\n\nx = 2\n", 4, "a.x given again (first on line 2)"),
            ("[Menu]\n", 1, "section name"),
            ("[a]\nBad-Key = 1\n", 2, "key name"),
            ("[a]\nx = \u00e9\n", 2, "has no Shift-JIS code"),
            ("[a]\nx = 1\n[b c]\ny = 2\n", 3, "section name"),
            ("[a]\nx = 1\ny =\n", 3, "a.y is empty"),
            ("[a]\nx =   \n", 2, "a.x is empty"),
        ]
        for source, line, fragment in cases:
            with self.subTest(source=source):
                _, faults = gen_texts.parse(source)
                self.assertTrue(any(n == line and fragment in m for n, m in faults),
                                "expected %r on line %d, got %r" % (fragment, line, faults))

    def test_values_become_shift_jis_bytes(self):
        # (value as written, bytes)
        cases = [
            ("ｽﾀｰﾄ", b"\xBD\xC0\xB0\xC4"),
            ("所持金 ￥ %6d", b"\x8F\x8A\x8E\x9D\x8B\xE0 \x81\x8F %6d"),
            ('"   ﾃｷﾊｶｲ"', b"   \xC3\xB7\xCA\xB6\xB2"),
            ('"ｽｺｱ "', b"\xBD\xBA\xB1 "),
            ("a#rb = c", b"a#rb = c"),
            ('""', b""),
            ("ＧＡＲＯ・ＢＥＬＬＡ", b"\x82\x66\x82\x60\x82\x71\x82\x6E\x81\x45\x82\x61\x82\x64\x82\x6B"
                                     b"\x82\x6B\x82\x60"),
        ]
        for written, expected in cases:
            with self.subTest(written=written):
                texts, faults = gen_texts.parse("# head\n[s]\nk = %s\n" % written)
                self.assertEqual(faults, [])
                self.assertEqual(texts["s.k"], expected)

    def test_further_languages_need_the_same_keys(self):
        first = {"a.x": b"1", "a.y": b"2"}
        self.assertEqual(gen_texts.check_same_keys(first, {"a.y": b"", "a.x": b""}, "b.txt"), [])
        faults = gen_texts.check_same_keys(first, {"a.x": b"", "a.z": b""}, "b.txt")
        self.assertEqual(faults, ["b.txt: lacks a.y", "b.txt: a.z is not a key of the first language"])


class Output(unittest.TestCase):
    def test_the_table_holds_each_text_as_hex_bytes_in_key_order(self):
        with tempfile.TemporaryDirectory() as out:
            gen_texts.generate(out, [("ja.txt", {"m.b": b"\xBD1", "m.a": b""})])
            with open(os.path.join(out, "text_keys.h"), encoding="utf-8") as f:
                keys = f.read()
            with open(os.path.join(out, "text_table.cpp"), encoding="utf-8") as f:
                table = f.read()
        self.assertIn('"m.b",\n    "m.a",', keys)
        self.assertIn("kTextLanguageCount = 1;", keys)
        # Every byte as a hex escape, so the 1 after 0xBD cannot join it.
        self.assertIn('"\\xBD\\x31",  // m.b', table)
        self.assertIn('"",  // m.a', table)

    def test_a_faulty_file_writes_nothing_and_fails(self):
        with tempfile.TemporaryDirectory() as work:
            source = os.path.join(work, "ja.txt")
            with open(source, "w", encoding="utf-8") as f:
                f.write("[a]\nx = 1\nx = 2\n")
            out = os.path.join(work, "out")
            self.assertEqual(gen_texts.main(["gen_texts.py", out, source]), 1)
            self.assertFalse(os.path.exists(out))

    def test_languages_that_differ_in_keys_or_leave_a_text_empty_fail(self):
        # (first language, second language, part of the fault on stderr)
        cases = [
            ("[a]\nx = 1\ny = 2\n", "[a]\nx = one\n", "lacks a.y"),
            ("[a]\nx = 1\n", "[a]\nx = one\ny = two\n", "a.y is not a key of the first"),
            ("[a]\nx = 1\n", "[a]\nx =\n", "a.x is empty"),
            ("[a]\nx =\n", "[a]\nx = one\n", "a.x is empty"),
        ]
        for first, second, fragment in cases:
            with self.subTest(first=first, second=second), tempfile.TemporaryDirectory() as work:
                paths = []
                for name, text in (("ja.txt", first), ("en.txt", second)):
                    paths.append(os.path.join(work, name))
                    with open(paths[-1], "w", encoding="utf-8") as f:
                        f.write(text)
                out = os.path.join(work, "out")
                with contextlib.redirect_stderr(io.StringIO()) as stderr:
                    self.assertEqual(gen_texts.main(["gen_texts.py", out] + paths), 1)
                self.assertIn(fragment, stderr.getvalue())
                self.assertFalse(os.path.exists(out))

    def test_every_language_gets_its_row_in_the_first_ones_key_order(self):
        with tempfile.TemporaryDirectory() as out:
            gen_texts.generate(out, [("ja.txt", {"m.b": b"\xBD", "m.a": b"\xB1"}),
                                     ("en.txt", {"m.a": b"A", "m.b": b"B"})])
            with open(os.path.join(out, "text_table.cpp"), encoding="utf-8") as f:
                table = f.read()
        self.assertIn("kTextLanguageCount", table)
        ja, en = table.index("// ja.txt"), table.index("// en.txt")
        self.assertLess(ja, en)
        self.assertLess(table.index('"\\x42",  // m.b', en), table.index('"\\x41",  // m.a', en))


class RoundTrip(unittest.TestCase):
    def table_of(self, files):
        """The table the converter makes of [(name, source)], read back."""
        languages = []
        for name, source in files:
            texts, faults = gen_texts.parse(source)
            self.assertEqual(faults, [])
            languages.append((name, texts))
        with tempfile.TemporaryDirectory() as out:
            gen_texts.generate(out, languages)
            with open(os.path.join(out, "text_table.cpp"), encoding="utf-8") as f:
                return text_round_trip.read_table(f.read())

    def test_the_converters_table_reads_back_as_written(self):
        ja = '[m]\nb = ｽﾀｰﾄ\na = "  所持金 ￥ %6d"\nc = ""\n'
        en = "[m]\nb = START\na = MONEY %6d\nc = \"\"\n"
        rows = self.table_of([("ja.txt", ja), ("en.txt", en)])
        self.assertEqual(rows["ja.txt"][1], ("m.a", "  所持金 ￥ %6d".encode("cp932")))
        for name, source in (("ja.txt", ja), ("en.txt", en)):
            values, _ = gen_texts.read_values(source)
            self.assertEqual(text_round_trip.differences(rows[name], values, name), [])

    def test_texts_that_do_not_come_back_as_written_are_named(self):
        # (what the table holds, what the file writes, part of the fault)
        table = [("m.a", "～".encode("cp932")), ("m.b", b"\xBD")]
        cases = [
            ("[m]\na = 〜\nb = ｽ\n", "m.a reads back as '～', the file writes '〜'"),
            ("[m]\nb = ｽ\na = ～\n", "not the file's, in its order"),
            ("[m]\na = ～\nb = ｽ\nc = x\n", "not the file's"),
            ("[m]\na = ～\nb = ｾ\n", "m.b reads back as 'ｽ'"),
        ]
        for source, fragment in cases:
            with self.subTest(source=source):
                values, _ = gen_texts.read_values(source)
                faults = text_round_trip.differences(table, values, "ja.txt")
                self.assertTrue(any(fragment in f for f in faults), faults)


if __name__ == "__main__":
    unittest.main()
