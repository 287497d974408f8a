#include <gtest/gtest.h>

#include "frontend/config_menu.h"
#include "frontend/scenes.h"
#include "tests/frontend_menus/menu_harness.h"

namespace {

// The ranking menu as the scene sequence would hand it in.
int rankingMenuRuns = 0;
void CountRankingMenu() { ++rankingMenuRuns; }

constexpr int kShot = 0x10;
constexpr int kSlow = 0x20;
constexpr int kDown = 0x1;
constexpr int kUp = 0x8;

class TitleTest : public MenuSceneTest {
 protected:
  // A press: one frame held, one frame released.
  void Press(int pad) {
    headless::QueuePad(pad);
    headless::QueuePad(0);
  }
  // The title's cursor in a frame: the item strip drawn with ghost copies.
  static int CursorItem(const std::vector<headless::DrawCall>& draws) {
    for (const headless::DrawCall& call : DrawsOf(draws, "data\\title_moji.bmp")) {
      if (call.blendParam != 64) return headless::Image(call.image).y / 32;
    }
    return -1;
  }
};

TEST_F(TitleTest, AButtonHeldAtTheStartDoesNothingUntilReleased) {
  headless::QueuePad(kShot, 30);
  headless::QueuePad(0);
  headless::QueuePad(kShot);
  EXPECT_EQ(TitleMenu(CountRankingMenu), TitleChoice::kStart);
  EXPECT_EQ(headless::FramesPresented(), 32);
  EXPECT_EQ(PlaysOf(ButtonSound), 1);
}

TEST_F(TitleTest, CursorWrapsBothWaysAndQuitEndsTheProcess) {
  // Down from the last item comes back to Start.
  headless::QueuePad(0);
  for (int i = 0; i < 8; ++i) Press(kDown);
  headless::QueuePad(kShot);
  EXPECT_EQ(TitleMenu(CountRankingMenu), TitleChoice::kStart);
  EXPECT_EQ(PlaysOf(CursorSound), 8);

  // Up from Start is Quit: it shuts the kit down and exits with 0.
  headless::QueuePad(0);
  Press(kUp);
  headless::QueuePad(kShot);
  try {
    TitleMenu(CountRankingMenu);
    FAIL() << "Quit came back";
  } catch (const KitExitRequest& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  EXPECT_GE(headless::Window().endCount, 1);
}

TEST_F(TitleTest, ReplayItemAndChordsThatAreNoConfirm) {
  headless::QueuePad(0);
  Press(kDown);
  Press(kShot | kSlow);   // a chord selects nothing
  Press(kShot | 0x200);   // nor does Shot with button 6
  headless::QueuePad(kShot);
  EXPECT_EQ(TitleMenu(CountRankingMenu), TitleChoice::kReplay);
  EXPECT_EQ(PlaysOf(ButtonSound), 1);
}

TEST_F(TitleTest, TheRankingItemRunsTheMenuHandedInAndComesBack) {
  rankingMenuRuns = 0;
  headless::QueuePad(0);
  for (int i = 0; i < 3; ++i) Press(kDown);
  headless::QueuePad(kShot);  // Ranking
  headless::QueuePad(0);
  for (int i = 0; i < 3; ++i) Press(kUp);
  headless::QueuePad(kShot);  // back on Start
  EXPECT_EQ(TitleMenu(CountRankingMenu), TitleChoice::kStart);
  EXPECT_EQ(rankingMenuRuns, 1);
  EXPECT_EQ(PlaysOf(ButtonSound), 2);
}

TEST_F(TitleTest, ComingBackFromTheConfigurationReplaysTheIntroAndKeepsTheCursor) {
  std::vector<int> cursor;
  std::vector<int> logoBlend;  // blend of logo A per title frame (-1: not drawn)
  WatchFrames([&](int, const std::vector<headless::DrawCall>& draws) {
    cursor.push_back(CursorItem(draws));
    const auto logo = DrawsOf(draws, "data\\title_rogo.bmp");
    logoBlend.push_back(logo.empty() ? -1 : logo.front().blendMode);
  });
  headless::QueuePad(0, 70);  // both logos' intro done for logo A
  Press(kDown);
  Press(kDown);
  headless::QueuePad(kShot);  // into the configuration menu
  headless::QueuePad(0);
  headless::QueuePad(kSlow);  // cancel leaves it
  headless::QueuePad(0);
  headless::QueuePad(0);
  headless::QueuePad(kShot);  // confirm again: the configuration once more
  headless::QueuePad(0);
  headless::QueuePad(kSlow);
  // The title's own end of frame, then a frame with nothing held: the
  // title starts waiting for release again when a sub-scene returns.
  headless::QueuePad(0, 2);
  Press(kUp);
  Press(kUp);
  headless::QueuePad(kShot);
  EXPECT_EQ(TitleMenu(CountRankingMenu), TitleChoice::kStart);
  ASSERT_GT(cursor.size(), 80u);
  EXPECT_EQ(logoBlend[68], kBlendNone) << "logo A has landed";
  // The frames of the configuration menu show no title; the first title
  // frame after it has the cursor on Config and logo A flying in again.
  int back = 75;
  while (back < int(cursor.size()) && logoBlend[back] != -1) ++back;
  while (back < int(cursor.size()) && logoBlend[back] == -1) ++back;
  ASSERT_LT(back, int(cursor.size()));
  EXPECT_EQ(cursor[back], 2);
  EXPECT_EQ(logoBlend[back], kBlendAdd);
}

// The six keys of the debug switch, as the title reads them.
constexpr int kSequence[6] = {kKeyH, kKeyI, kKeyM, kKeyE, kKeyK, kKeyO};

class DebugToggleTest : public TitleTest {
 protected:
  void HoldKey(int key, int frames = 1) { headless::QueueKey(key, frames); }
  TitleChoice RunUntilStart() {
    headless::QueuePad(0);
    headless::QueuePad(kShot);
    return TitleMenu(CountRankingMenu);
  }
};

TEST_F(DebugToggleTest, SixKeysInOrderWithinTheWindowFlipDebugMode) {
  for (int key : kSequence) HoldKey(key);
  RunUntilStart();
  EXPECT_EQ(DebugMode, 1);
  for (int key : kSequence) HoldKey(key);
  RunUntilStart();
  EXPECT_EQ(DebugMode, 0) << "the same keys switch it off";
}

TEST_F(DebugToggleTest, DebugLabelShowsWhileOn) {
  DebugMode = 1;
  std::vector<TextRun> label;
  WatchFrames([&](int, const std::vector<headless::DrawCall>& draws) {
    if (label.empty()) label = RunsOf(draws, "DEBUG MODE");
  });
  RunUntilStart();
  ASSERT_EQ(label.size(), 1u);
  EXPECT_EQ(label[0].x, 0);
  EXPECT_EQ(label[0].y, 16);
}

struct ToggleCase {
  const char* what;
  std::vector<std::pair<int, int>> keys;  // key (0: none) and frames held
  int debugMode;
};

TEST_F(DebugToggleTest, SequenceNeedsOrderAndTime) {
  const ToggleCase cases[] = {
      {"keys out of order", {{kKeyH, 1}, {kKeyM, 1}, {kKeyI, 1}, {kKeyE, 1}, {kKeyK, 1}, {kKeyO, 1}}, 0},
      {"slow but inside 300 frames", {{kKeyH, 1}, {0, 250}, {kKeyI, 1}, {kKeyM, 1}, {kKeyE, 1}, {kKeyK, 1}, {kKeyO, 1}}, 1},
      {"too slow", {{kKeyH, 1}, {kKeyI, 1}, {kKeyM, 1}, {0, 300}, {kKeyE, 1}, {kKeyK, 1}, {kKeyO, 1}}, 0},
      {"first key again restarts the timer",
       {{kKeyH, 1}, {0, 200}, {kKeyH, 1}, {0, 200}, {kKeyI, 1}, {kKeyM, 1}, {kKeyE, 1}, {kKeyK, 1}, {kKeyO, 1}}, 1},
      {"holding the last key flips on every frame", {{kKeyH, 1}, {kKeyI, 1}, {kKeyM, 1}, {kKeyE, 1}, {kKeyK, 1}, {kKeyO, 3}}, 1},
      {"holding the last key four frames flips back", {{kKeyH, 1}, {kKeyI, 1}, {kKeyM, 1}, {kKeyE, 1}, {kKeyK, 1}, {kKeyO, 4}}, 0},
  };
  for (const ToggleCase& c : cases) {
    DebugMode = 0;
    for (auto [key, frames] : c.keys) {
      if (key == 0) {
        headless::QueueIdle(frames);
      } else {
        HoldKey(key, frames);
      }
    }
    RunUntilStart();
    EXPECT_EQ(DebugMode, c.debugMode) << c.what;
  }
}

TEST_F(TitleTest, ManualLeavesOnConfirmOnlyAndEveryPictureIsReleased) {
  const int imagesBefore = headless::LiveImageCount();
  int manualFrames = 0;
  WatchFrames([&](int, const std::vector<headless::DrawCall>& draws) {
    if (!DrawsOf(draws, "data\\manual.bmp").empty()) ++manualFrames;
  });
  headless::QueuePad(0);
  for (int i = 0; i < 4; ++i) Press(kDown);
  headless::QueuePad(kShot);  // the manual
  headless::QueuePad(0);
  Press(kSlow);  // cancel does not leave it
  Press(kDown);
  headless::QueuePad(kShot);
  headless::QueuePad(0, 2);
  for (int i = 0; i < 4; ++i) Press(kUp);
  headless::QueuePad(kShot);
  EXPECT_EQ(TitleMenu(CountRankingMenu), TitleChoice::kStart);
  // The manual's first frame still sees the confirm that opened it.
  EXPECT_EQ(manualFrames, 7);
  EXPECT_EQ(headless::LiveImageCount(), imagesBefore);
}

TEST_F(TitleTest, LeavingTheShopOrTheMusicModeRestartsTheTitleSong) {
  folder.WriteBmp("data/shop.bmp", 640, 480);
  folder.WriteBmp("data/music.bmp", 640, 480);
  folder.Write(std::string("sound/") + MusicTable[kTitleSong].file, "OggS");
  for (int item : {5, 6}) {
    headless::ClearSoundLog();
    headless::QueuePad(0);
    for (int i = 0; i < item; ++i) Press(kDown);
    headless::QueuePad(kShot);
    headless::QueuePad(0);
    headless::QueuePad(kSlow);  // leaves the shop and the music mode alike
    headless::QueuePad(0, 2);
    for (int i = 0; i < item; ++i) Press(kUp);
    headless::QueuePad(kShot);
    EXPECT_EQ(TitleMenu(CountRankingMenu), TitleChoice::kStart);
    std::vector<std::string> songs;
    for (const headless::SoundCall& call : headless::SoundLog()) {
      if (call.op == headless::SoundOp::kLoad && call.path.rfind("sound\\wav_", 0) != 0) songs.push_back(call.path);
    }
    ASSERT_FALSE(songs.empty()) << item;
    EXPECT_EQ(songs.back(), std::string("sound\\") + MusicTable[kTitleSong].file) << item;
  }
}

}  // namespace
