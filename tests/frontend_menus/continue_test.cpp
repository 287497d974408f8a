#include <gtest/gtest.h>

#include <set>

#include "frontend/continue_screen.h"
#include "frontend/scenes.h"
#include "tests/frontend_menus/menu_harness.h"

namespace {

using ContinueTest = MenuSceneTest;

TEST_F(ContinueTest, HintSlotsDependOnTheCharacter) {
  struct HintCase {
    int character;
    std::set<int> slots;
  };
  const HintCase cases[] = {
      {0, {0, 1, 2, 3, 4, 5, 6, 7, 10, 11}},
      {1, {0, 1, 2, 3, 4, 5, 6, 7, 10, 11}},
      {2, {0, 1, 2, 3, 4, 5, 6, 7, 12, 13}},
      {4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {7, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const HintCase& c : cases) {
    std::set<int> seen;
    for (int r = 0; r < 40; ++r) {
      for (int frames : {0, 7, 123457}) seen.insert(ContinueHintSlot(r, frames, c.character));
    }
    EXPECT_EQ(seen, c.slots) << "character " << c.character;
  }
  EXPECT_EQ(ContinueHintSlot(5, 3, 0), 10);
  EXPECT_EQ(ContinueHintSlot(0x7FFFFFFF, 0x7FFFFFFF, 4), 4) << "no overflow on huge values";
  EXPECT_EQ(ContinueHintSlot(0, -1, 4), 9) << "a negative count still lands on a slot";
}

TEST_F(ContinueTest, NoInputAnswersNoAfter841Frames) {
  headless::QueuePad(0x10, 20);  // confirm held from the stage does nothing
  EXPECT_EQ(ContinueScreen(), 2);
  EXPECT_EQ(headless::FramesPresented(), 841);
  EXPECT_EQ(PlaysOf(ButtonSound), 0);
}

TEST_F(ContinueTest, DownAndUpBothToggleAndConfirmAnswers) {
  struct AnswerCase {
    std::vector<int> pads;
    int answer;
  };
  const AnswerCase cases[] = {
      {{0, 0x10}, 1},
      {{0, 0x1, 0, 0x10}, 2},
      {{0, 0x8, 0, 0x10}, 2},
      {{0, 0x1, 0, 0x8, 0, 0x10}, 1},
      {{0, 0x9, 0, 0x10}, 1},  // down and up in one frame: toggled twice
  };
  for (const AnswerCase& c : cases) {
    for (int pad : c.pads) headless::QueuePad(pad);
    EXPECT_EQ(ContinueScreen(), c.answer);
  }
}

TEST_F(ContinueTest, ScreenShowsQuestionCreditsAndTheChosenHint) {
  CreditsLeft = 998;
  CurrentGame.character = 2;
  // A frame count that makes the next rand() land on the eighth draw: the
  // Garo tip for character 2.
  std::srand(1);
  RunFrameCounter = (18 - std::rand() % 10) % 10;
  std::srand(1);
  std::vector<headless::DrawCall> first;
  WatchFrames([&](int, const std::vector<headless::DrawCall>& draws) {
    if (first.empty()) first = draws;
  });
  headless::QueuePad(0);
  headless::QueuePad(0x10);
  ContinueScreen();
  ASSERT_EQ(RunsOf(first, "Credit 998").size(), 1u);
  EXPECT_EQ(RunsOf(first, "Credit 998")[0].y, 416);
  EXPECT_EQ(RunsOf(first, "Yes").back().x, 480);
  EXPECT_EQ(RunsOf(first, "No").back().y, 416);
  const auto lines = SystemTexts(first);
  ASSERT_FALSE(lines.empty());
  // The Garo tip starts with "ガロ" and breaks its line at the mark.
  // Each of its two sentences is wider than 18 characters and wraps once.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("\x83\x4B\x83\x8D", 0), 0u);
  EXPECT_EQ(lines[2].rfind("\x83\x4B\x83\x8D", 0), 0u);
  EXPECT_EQ(lines[0].size(), 36u);
  EXPECT_EQ(headless::Window().fontSize, 24);
  bool continueSong = false;
  for (const headless::SoundCall& call : headless::SoundLog()) {
    if (call.op == headless::SoundOp::kLoad && call.path == std::string("sound\\") + MusicTable[kContinueSong].file) {
      continueSong = true;
    }
  }
  EXPECT_TRUE(continueSong);
}

}  // namespace
