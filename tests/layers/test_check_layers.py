#!/usr/bin/env python3
"""The layer check on small trees, then on the real sources.

    test_check_layers.py <source root>
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402
from source_tree import check_small_tree  # noqa: E402

SOURCE_ROOT = None


class SmallTrees(unittest.TestCase):
    def faults(self, files):
        return check_small_tree(check_layers.check, files)

    def test_each_pair_of_layers(self):
        # (file, included header, fault expected)
        cases = [
            ("stage/stage_loop.cpp", "frontend/scenes.h", True),
            ("frontend/title_menu.cpp", "records/ranking_screens.h", True),
            ("records/name_entry.cpp", "frontend/menu.h", True),
            ("core/config.cpp", "stage/world_state.h", True),
            ("platform/sdl/window.cpp", "core/config.h", True),
            ("ui/menu.cpp", "frontend/scenes.h", True),
            ("stage/enemies/bullets.cpp", "ui/menu.h", True),
            ("records/name_entry.cpp", "ui/menu.h", False),
            ("frontend/shop.cpp", "ui/menu.h", False),
            ("ui/menu.cpp", "stage/world_state.h", False),
            ("app/scene_steps.cpp", "records/records.h", False),
            ("app/scene_steps.cpp", "frontend/scenes.h", False),
            ("stage/enemies/bullets.cpp", "stage/world_state.h", False),
            ("core/text.h", "generated/text_keys.h", False),
            ("core/music.cpp", "platform/kit.h", False),
            # Above platform/ only the kit's interface is seen.
            ("app/replay_check.cpp", "platform/headless/headless_kit.h", True),
            ("core/config.cpp", "platform/common/game_folder.h", True),
            ("stage/stage_loop.cpp", "platform/sdl/backend.h", True),
            # Inside it: kit.h, archive, common, then the backends side by side.
            ("platform/kit.h", "platform/common/data_files.h", True),
            ("platform/archive/archive_reader.cpp", "platform/common/file_source.h", True),
            ("platform/common/data_files.cpp", "platform/sdl/backend.h", True),
            ("platform/headless/headless_frame.cpp", "platform/sdl/backend.h", True),
            ("platform/sdl/demo/kit_demo.cpp", "platform/headless/headless_kit.h", True),
            ("platform/sdl/draw.cpp", "platform/sdl/backend.h", False),
            ("platform/sdl/draw.cpp", "platform/common/data_files.h", False),
            ("platform/headless/headless_frame.cpp", "platform/kit.h", False),
            ("platform/common/archive_lookup.cpp", "platform/archive/archive_reader.h", False),
            ("platform/windows/sdl/sjis.cpp", "platform/sdl/backend.h", False),
        ]
        for path, header, expected in cases:
            with self.subTest(path=path, header=header):
                found = self.faults({path: '// a\n#include "%s"\n' % header})
                self.assertEqual(bool(found), expected, found)
                if expected:
                    self.assertTrue(found[0].startswith(path + ":2: "), found)

    def test_system_headers_and_other_folders_are_not_layers(self):
        self.assertEqual(self.faults({
            "core/a.cpp": '#include <vector>\n#include "tests/x.h"\n#include "kit.h"\n'}), [])

    def test_every_fault_of_a_file_is_told(self):
        found = self.faults({"core/a.cpp": '#include "stage/a.h"\n#include "app/b.h"\n'})
        self.assertEqual(len(found), 2, found)


class RealSources(unittest.TestCase):
    def test_no_file_includes_upward_or_sideways(self):
        self.assertEqual(check_layers.check(SOURCE_ROOT), [])


if __name__ == "__main__":
    SOURCE_ROOT = sys.argv.pop(1)
    unittest.main()
