/*
 * Tests the character select scene two ways: by stepping a SelectScene directly with
 * SetUpSelectScene and UpdateSelectScene, and by running CharacterSelect() on queued pad frames
 * until it returns the chosen character. The shop states at 32 plus a character's number decide
 * who stands on the ring. The checks cover how the ring turns and snaps, the random values the
 * spinners draw, when a confirm is taken, where the front character and its panels are drawn, and
 * that the scene's pictures are released when it ends.
 */
#include <gtest/gtest.h>

#include "frontend/character_select_ring.h"
#include "frontend/scenes.h"
#include "tests/frontend_menus/menu_harness.h"

namespace {

// Pad bits as the queued input reports them; the config menu tests use the same values.
constexpr int kShot = 0x10;
constexpr int kLeft = 0x2;
constexpr int kRight = 0x4;

using CharacterSelectTest = MenuSceneTest;

TEST_F(CharacterSelectTest, RingTurnsEightUnitsAFrameAndSnapsNearItsTarget) {
  static SelectScene scene;
  scene.owned = {0, 1};
  scene.ownedCount = 2;
  SetUpSelectScene(scene, SelectPictures{});
  UpdateSelectScene(scene, 0, 0);
  ASSERT_TRUE(RingStanding(scene));
  // One press of left: half a turn with two characters.
  const SelectObject& controller = scene.objects[kRingController];
  int frames = 0;
  // With two characters a half turn is 512 units, so the first left step sets the target to -512
  // and moves the angle by only 8.
  UpdateSelectScene(scene, -1, 0);
  ++frames;
  EXPECT_EQ(controller.target, -512);
  EXPECT_EQ(controller.angle, -8);
  // Every frame either moves 8 units further or lands on the target exactly; any other angle fails
  // at once.
  while (!RingStanding(scene)) {
    const int before = controller.angle;
    UpdateSelectScene(scene, -1, 0);
    ++frames;
    ASSERT_TRUE(controller.angle == before - 8 || controller.angle == -512) << controller.angle;
  }
  // Frame k leaves the angle at -8k, so frame 62 ends at -496 and frame 63 computes -504, which
  // snaps to -512.
  EXPECT_EQ(frames, 63) << "-504 is within 10 of -512 and snaps";
  // The slot of the second character is now in front, on the axis.
  const SelectObject& front = scene.objects[kFirstSlot + 1];
  EXPECT_EQ(front.x, 0);
  EXPECT_EQ(front.z, 4136);
  EXPECT_GT(scene.objects[kFirstSlot].z, 9216) << "the other one is at the back";
}

TEST_F(CharacterSelectTest, SpinnersDrawTwoRandomValuesEach) {
  static SelectScene scene;
  scene.owned = {0, 1, 2};
  scene.ownedCount = 3;
  // The setup advances RandomIndex before each read, so the first spinner takes entries 101 and
  // 102; 24 draws at two per spinner means twelve spinners, the last at index kFirstSpinner + 11.
  RandomIndex = 100;
  SetUpSelectScene(scene, SelectPictures{});
  EXPECT_EQ(RandomIndex, 124);
  const SelectObject& spinner = scene.objects[kFirstSpinner];
  EXPECT_EQ(spinner.spinSpeed, RandomTable[101] % 8 - 4);
  EXPECT_EQ(spinner.opacity, RandomTable[102] + 16284);
  EXPECT_EQ(scene.objects[kFirstSpinner + 11].z, 12800);
  // Three owned characters fill panels and slots 0 to 2 only.
  EXPECT_EQ(scene.objects[kFirstPanel + 2].inUse, 1);
  EXPECT_EQ(scene.objects[kFirstPanel + 3].inUse, 0);
  EXPECT_EQ(scene.objects[kFirstSlot + 3].inUse, 0);
}

struct ChoiceCase {
  const char* what;
  std::vector<int> bought;  // characters with state 2 besides 0 and 1
  std::vector<int> onSale;  // characters with state 1
  std::vector<int> presses;
  int chosen;
};

TEST_F(CharacterSelectTest, PressesTurnTheRingToTheChosenCharacter) {
  const ChoiceCase cases[] = {
      {"no press", {}, {}, {}, 0},
      {"left five times with two", {}, {}, {kLeft, kLeft, kLeft, kLeft, kLeft}, 1},
      {"right once from the start: the last owned", {4}, {}, {kRight}, 4},
      {"a character on sale is not on the ring", {3}, {2}, {kRight}, 3},
      {"left then right comes back", {2}, {}, {kLeft, kRight}, 0},
  };
  for (const ChoiceCase& c : cases) {
    SetDefaultConfig();
    // Characters 0 and 1 count as owned without a shop entry, so bought lists only the others; a
    // state of 1 leaves the character off the ring.
    for (int i : c.bought) ShopState(32 + i) = 2;
    for (int i : c.onSale) ShopState(32 + i) = 1;
    headless::QueuePad(0);
    for (int pad : c.presses) {
      headless::QueuePad(pad);
      headless::QueuePad(0);
    }
    // 400 idle frames let even a long turn finish, since a confirm during a turn is ignored.
    headless::QueuePad(0, 400);  // the ring comes to rest
    headless::QueuePad(kShot);
    EXPECT_EQ(CharacterSelect(), c.chosen) << c.what;
    // No frames are left over, so the scene returns on the confirm frame and not later.
    EXPECT_EQ(headless::QueuedFrames(), 0) << c.what;
  }
}

TEST_F(CharacterSelectTest, ConfirmWhileTheRingTurnsIsRefusedSilently) {
  int frames = 0;
  WatchFrames([&](int, const std::vector<headless::DrawCall>&) { ++frames; });
  headless::QueuePad(0);
  headless::QueuePad(kLeft);
  headless::QueuePad(0);
  headless::QueuePad(kShot);  // the ring is turning
  headless::QueuePad(0, 80);
  headless::QueuePad(kShot);
  const int decisionsBefore = PlaysOf(ButtonSound);
  EXPECT_EQ(CharacterSelect(), 1);
  // 1 + 1 + 1 + 1 + 80 + 1 queued frames: the scene runs through all of them because the first
  // confirm is refused.
  EXPECT_EQ(frames, 85);
  // The refused confirm plays nothing; only the last one plays the button sound, and the single
  // left press plays the cursor sound once.
  EXPECT_EQ(PlaysOf(ButtonSound) - decisionsBefore, 1);
  EXPECT_EQ(PlaysOf(CursorSound), 1);
}

TEST_F(CharacterSelectTest, StandingRingShowsTheFrontCharacterAboveItsPanel) {
  // Pictures are released when the scene ends: look at them while it runs.
  std::vector<headless::DrawCall> front, panels;
  std::vector<headless::ImageInfo> panelCuts;
  WatchFrames([&](int n, const std::vector<headless::DrawCall>& draws) {
    if (n != 100) return;
    front = DrawsOf(draws, "data\\sentaku_00.bmp");
    panels = DrawsOf(draws, "data\\syoukai.bmp");
    for (const auto& call : panels) panelCuts.push_back(headless::Image(call.image));
  });
  const int imagesBefore = headless::LiveImageCount();
  headless::QueuePad(0, 100);
  headless::QueuePad(kShot);
  EXPECT_EQ(CharacterSelect(), 0);
  // Every picture the scene loaded has been released by the time it returns.
  EXPECT_EQ(headless::LiveImageCount(), imagesBefore);
  ASSERT_EQ(front.size(), 1u);
  // Lifted by 400: y 800 at depth 4136 through a 75-degree lens.
  EXPECT_EQ(front[0].x, 320);
  EXPECT_EQ(front[0].y, 160);
  EXPECT_NEAR(front[0].scale, 1.008, 0.001);
  // Integer division gives 4136 / 60 = 68, and 316 - 68 = 248.
  EXPECT_EQ(front[0].red, 248) << "316 - 4136 / 60";
  ASSERT_EQ(panels.size(), 2u);
  // Panel 0 (the top-left cut) has risen to 448 and is opaque; panel 1
  // (cut below it) fades by 2 of 256 a frame and has dropped to the bottom.
  for (size_t i = 0; i < panels.size(); ++i) {
    if (panelCuts[i].y == 0) {
      EXPECT_EQ(panels[i].y, 448 + 100 - 160);
      EXPECT_EQ(panels[i].blendParam, 255);
      EXPECT_EQ(panels[i].red, 255);
    } else {
      EXPECT_EQ(panelCuts[i].y, 256);
      // Losing 512 of 65535 a frame for 100 frames leaves 14335, and 14335 / 256 = 55.
      EXPECT_EQ(panels[i].blendParam, (65535 - 100 * 512) / 256);
      EXPECT_GE(panels[i].y, 736 + 100 - 160);
    }
  }
}

TEST_F(CharacterSelectTest, NobodyOwnedStillOffersTheFirstCharacter) {
  SetDefaultConfig();
  ShopState(32) = 0;
  ShopState(33) = 0;
  headless::QueuePad(0);
  headless::QueuePad(kRight);
  // A single character means one press is a full turn of 1024 units, so 200 frames are needed
  // before the confirm is taken.
  headless::QueuePad(0, 200);  // alone on the ring: a whole turn
  headless::QueuePad(kShot);
  EXPECT_EQ(CharacterSelect(), 0);
}

}  // namespace
