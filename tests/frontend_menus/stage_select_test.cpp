/*
 * Tests StageSelect end to end on the headless kit: it returns the mode under the cursor when
 * confirm is pressed, or after 601 frames with no confirm, and the count of frames it presents is
 * checked against each script. The cursor wraps from the story row up to row 6. A second test
 * captures the first frame's draws to check the title position and the top and bottom rows of the
 * seven-row layout.
 */
#include <gtest/gtest.h>

#include "frontend/scenes.h"
#include "tests/frontend_menus/menu_harness.h"

namespace {

using StageSelectTest = MenuSceneTest;

struct StageSelectCase {
  const char* what;
  std::vector<int> pads;  // one per frame, then idle
  // The value StageSelect must return; 0 is the story row.
  int mode;
  // The frames StageSelect must present before it returns.
  int frames;
};

TEST_F(StageSelectTest, ConfirmOrTimeOutChoosesTheCursorRow) {
  const StageSelectCase cases[] = {
      {"nobody touches it: story mode after 601 frames", {}, 0, 601},
      {"up from the story wraps to stage 6", {0, 0x8, 0, 0x10}, 6, 4},
      {"down twice then confirm", {0, 0x1, 0, 0x1, 0, 0x10}, 2, 6},
      {"moved and left alone: the row under the cursor", {0, 0x1, 0, 0x1, 0x1, 0x1}, 2, 601},
      {"a chord is no confirm", {0, 0x30}, 0, 601},
  };
  for (const StageSelectCase& c : cases) {
    // Pad values left over from a case that returned early must not reach the next case.
    headless::ClearInputQueue();
    for (int pad : c.pads) headless::QueuePad(pad);
    // The frame counter keeps running across cases, so each case counts only its own frames.
    const int before = headless::FramesPresented();
    EXPECT_EQ(StageSelect(), c.mode) << c.what;
    EXPECT_EQ(headless::FramesPresented() - before, c.frames) << c.what;
  }
}

TEST_F(StageSelectTest, SevenRowsUnderTheTitle) {
  std::vector<headless::DrawCall> first;
  WatchFrames([&](int, const std::vector<headless::DrawCall>& draws) {
    if (first.empty()) first = draws;
  });
  // A release and then a confirm, so StageSelect returns on its second frame.
  headless::QueuePad(0);
  headless::QueuePad(0x10);
  StageSelect();
  const auto title = RunsOf(first, "StageSelect");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0].x, 146);
  EXPECT_EQ(title[0].y, 64);
  // "ｽｺｱｱﾀｯｸ6ﾒﾝ" is the last row, at 416; the story row at 224.
  const auto last = RunsOf(first, "\xBD\xBA\xB1\xB1\xC0\xAF\xB8" "6" "\xD2\xDD");
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.back().y, 416);
  const auto story = RunsOf(first, "\xBD\xC4\xB0\xD8\xB0\xD3\xB0\xC4\xDE");
  ASSERT_FALSE(story.empty());
  EXPECT_EQ(story.back().y, 224);
}

}  // namespace
