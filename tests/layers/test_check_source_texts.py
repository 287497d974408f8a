#!/usr/bin/env python3
"""The Shift-JIS literal check on small trees, then on the real sources.

    test_check_source_texts.py <source root>
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_source_texts  # noqa: E402
from source_tree import check_small_tree  # noqa: E402

SOURCE_ROOT = None


class SmallTrees(unittest.TestCase):
    def faults(self, path, text):
        return check_small_tree(check_source_texts.check, {path: text})

    def test_which_escapes_are_texts(self):
        # (file, line of code, fault expected)
        cases = [
            ("frontend/shop.cpp", r'const char* k = "\x83V\x83\x87\x83b\x83v";', True),
            ("platform/sdl/demo/kit_demo.cpp", r'"\x82\xD8";', True),
            ("tools/art_front/main.cpp", r'"\xE9\x9F";', True),
            ("server/page.cpp", r'"\xFC\x40";', True),
            ("core/archive.cpp", r'const char kMagic[] = "\x00\x01\x7F";', False),
            ("core/archive.cpp", r'const char kFill = "\xFF\xA0\xFD";', False),
            ("tests/core/text_test.cpp", r'EXPECT_EQ(t, "\x82\xD8");', False),
            ("assets/text/x.h", r'"\x82\xD8";', False),
        ]
        for path, code, expected in cases:
            with self.subTest(path=path, code=code):
                found = self.faults(path, "// a\n" + code + "\n")
                self.assertEqual(bool(found), expected, found)
                if expected:
                    self.assertTrue(found[0].startswith(path + ":2: "), found)


class RealSources(unittest.TestCase):
    def test_code_names_its_texts(self):
        self.assertEqual(check_source_texts.check(SOURCE_ROOT), [])


if __name__ == "__main__":
    SOURCE_ROOT = sys.argv.pop(1)
    unittest.main()
