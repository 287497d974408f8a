/*
 * Tests the menu helpers through the headless kit: the per-row glow that StepMenuGlow moves toward
 * a floor of 64 or a ceiling of 255, the bottom-aligned rows and ghost copies that DrawTextMenu
 * draws, and MenuInput's edge detection. Each test queues one pad value per frame and then loops
 * Read, Take* and EndFrame, so EndFrame is what moves the queue on to the next pad value.
 */
#include <gtest/gtest.h>

#include "core/frame_service.h"
#include "tests/frontend_menus/menu_harness.h"
#include "ui/menu.h"

namespace {

using MenuHelpersTest = MenuSceneTest;

TEST_F(MenuHelpersTest, GlowRisesAndFallsEightPerFrameWithinFloorAndCeiling) {
  ResetMenuGlow();
  // With 3 rows and row 1 selected, one step moves each row 8 from 128: row 0 falls to 120, row 1
  // rises to 136.
  StepMenuGlow(3, 1);
  EXPECT_EQ(MenuGlow[0].value, 120);
  EXPECT_EQ(MenuGlow[1].value, 136);
  EXPECT_EQ(MenuGlow[3].value, 128) << "a slot beyond the rows keeps its target";
  // After 41 steps in all, row 0 would reach 128 - 328 and row 1 would reach 128 + 328, so these
  // checks show the values are clamped at 64 and 255.
  for (int f = 0; f < 40; ++f) StepMenuGlow(3, 1);
  EXPECT_EQ(MenuGlow[0].value, 64);
  EXPECT_EQ(MenuGlow[1].value, 255);
  // From the floor to the ceiling and back takes 24 frames each way.
  int frames = 0;
  while (MenuGlow[0].value < 255) {
    StepMenuGlow(3, 0);
    ++frames;
    ASSERT_GE(MenuGlow[1].value, 64);
  }
  EXPECT_EQ(frames, 24);
  EXPECT_EQ(MenuGlow[1].value, 64);
  // With the extra argument of 16, the row selected since the loop above stays at the ceiling.
  StepMenuGlow(3, 0, 16);
  EXPECT_EQ(MenuGlow[0].value, 255);
}

TEST_F(MenuHelpersTest, TextMenuRowsAreBottomAlignedAndTheSelectedRowSpreadsGhosts) {
  const char* labels[] = {"A", "B", "C", "D", "E"};
  ResetMenuGlow();
  DrawTextMenu(100, 5, 2, labels);
  const auto& draws = headless::Draws();
  // Rows are 32 pixels apart and the last row sits at 416, so the first of 5 rows is at 416 - 4 *
  // 32 = 288.
  const int expectedY[] = {288, 320, 352, 384, 416};
  for (int i = 0; i < 5; ++i) {
    const auto rows = RunsOf(draws, labels[i]);
    ASSERT_FALSE(rows.empty()) << labels[i];
    EXPECT_EQ(rows.back().y, expectedY[i]);
    EXPECT_EQ(rows.back().x, 100);
    // Every row, the selected one included, is drawn last at the floor opacity; the ghosts come
    // before it.
    EXPECT_EQ(rows.back().alpha, 64);
  }
  // After one step the selected row's glow is 136: 32 ghosts at
  // x +- j * 14, each at opacity (136 - 64) / 4.
  const auto ghosts = RunsOf(draws, "C");
  // The ghosts come in pairs for j = 0..15, with +j first and -j second, so ghost 2j is right of
  // the row, ghost 2j+1 is left of it, and 30 is j = 15 on the right.
  ASSERT_EQ(ghosts.size(), 33u);
  EXPECT_EQ(ghosts[2].x, 100 + 14);
  EXPECT_EQ(ghosts[3].x, 100 - 14);
  EXPECT_EQ(ghosts[30].x, 100 + 15 * 14);
  EXPECT_EQ(ghosts[0].alpha, 18);
  // Seven rows with row 0 at 416 - 6 * 32 = 224, whatever the row count, which shows the rows are
  // bottom-aligned.
  EXPECT_EQ(TextMenuRowY(7, 0), 224);
  EXPECT_EQ(TextMenuRowY(2, 1), 416);
}

// One scripted frame of pad bits: what the menu input lets through.
struct InputCase {
  const char* what;
  // One pad value per frame, in order.
  std::vector<int> pads;
  std::vector<int> confirms;  // frames with a confirm
};

TEST_F(MenuHelpersTest, InputActsOnEdgesOnlyAfterEveryBitWasReleased) {
  // Across these cases, a confirm fires only on a frame whose pad is exactly the confirm bit, with
  // an optional direction, and only after a frame with no bits at all; a bit still held from
  // before the first frame also waits for a release.
  const InputCase cases[] = {
      {"held from the scene before", {0x10, 0x10, 0, 0x10}, {3}},
      {"held for several frames counts once", {0, 0x10, 0x10, 0x10, 0, 0x10}, {1, 5}},
      {"a chord is no confirm", {0, 0x30, 0x30}, {}},
      {"a direction with the button still confirms", {0, 0x11}, {1}},
      {"another held button blocks until all are up", {0, 0x10, 0x30, 0x20, 0x10}, {1}},
  };
  for (const InputCase& c : cases) {
    for (int pad : c.pads) headless::QueuePad(pad);
    MenuInput input;
    std::vector<int> confirms;
    for (int f = 0; f < int(c.pads.size()); ++f) {
      input.Read();
      // Taking the down edge first shows that it does not consume the confirm on the same frame,
      // as in the 0x11 case.
      input.TakeDown();
      if (input.TakeConfirm()) confirms.push_back(f);
      EndFrame();
    }
    EXPECT_EQ(confirms, c.confirms) << c.what;
  }
}

TEST_F(MenuHelpersTest, ConfirmAndCancelFollowTheButtonMap) {
  // The outcome "XC" shows that index 1 of the map drives confirm and index 2 drives cancel.
  ButtonMap[1] = 0x40;
  ButtonMap[2] = 0x10;
  headless::QueuePad(0);
  headless::QueuePad(0x10);
  headless::QueuePad(0);
  headless::QueuePad(0x40);
  MenuInput input;
  std::string seen;
  for (int f = 0; f < 4; ++f) {
    input.Read();
    if (input.TakeConfirm()) seen += 'C';
    if (input.TakeCancel()) seen += 'X';
    EndFrame();
  }
  EXPECT_EQ(seen, "XC");
}

TEST_F(MenuHelpersTest, AnUnhandledPressDoesNotBlockTheNextOne) {
  // Left is not handled: pressing down while still holding left acts.
  headless::QueuePad(0);
  headless::QueuePad(0x2);
  // Frame 2 adds down (0x1) to the held left (0x2).
  headless::QueuePad(0x3);
  MenuInput input;
  int downs = 0;
  for (int f = 0; f < 3; ++f) {
    input.Read();
    if (input.TakeDown()) ++downs;
    EndFrame();
  }
  EXPECT_EQ(downs, 1);
}

}  // namespace
