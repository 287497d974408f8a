// The stage loop: game start, pause, fast forward, screenshots, the quit and
// abort keys, play-time counting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/fixed_math.h"
#include "platform/common/bmp_image.h"
#include "platform/headless/headless_kit.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/stage_debug.h"
#include "stage/stage_loop.h"
#include "stage/world_state.h"
#include "tests/stage/stage_fixture.h"

namespace {

// One row per character: the ship slot it takes, its character type, starting health and pool
// speed.
struct CharacterCase {
  int character;
  int shipSlot;
  int type;
  int lives;
  int speed;
};

class StartGameTest : public ::testing::TestWithParam<CharacterCase> {
 protected:
  StageFixture fixture_;
};

// What a new game resets is checked by its effect on play (FreshStartTest in
// determinism_test.cpp); here, what it keeps and what it sets up.
TEST_P(StartGameTest, KeepsWhatWasChosenAndSetsUpTheCharacter) {
  const CharacterCase& c = GetParam();
  CurrentGame.stagePos = 3;
  CurrentGame.stageSelect = 4;
  CurrentStage = 3;
  CurrentGame.invulnSetting = 2;
  CurrentGame.shotPowerSetting = 1;
  ReplayPlayback = 1;  // no opening story
  CurrentGame.character = c.character;
  StartGame();
  EXPECT_EQ(CurrentGame.stagePos, 3) << "a continue resumes the lost stage";
  EXPECT_EQ(CurrentStage, 3);
  EXPECT_EQ(CurrentGame.stageSelect, 4);
  EXPECT_EQ(CurrentGame.character, c.character);
  EXPECT_EQ(CurrentGame.invulnSetting, 2);
  EXPECT_EQ(CurrentGame.shotPowerSetting, 1);
  EXPECT_EQ(ActivePlayer, c.shipSlot);
  EXPECT_EQ(PlayerPool.f[kState][c.shipSlot], 2);
  EXPECT_EQ(PlayerPool.f[kKind][c.shipSlot], kShipKind);
  EXPECT_EQ(Players(PlayerField::kCharType, c.shipSlot), c.type);
  EXPECT_EQ(Players(PlayerField::kHealth, c.shipSlot), c.lives);
  EXPECT_EQ(PlayerPool.f[kSpeed][c.shipSlot], c.speed);
  ReplayPlayback = 0;
}

// Characters 1 and 2 take ship slot 4, character 7 slot 8 and the rest slot 0; the type is always
// character + 1, and only character 2 starts with 8 health.
INSTANTIATE_TEST_SUITE_P(Characters, StartGameTest,
                         ::testing::Values(CharacterCase{0, 0, 1, 5, 4500},
                                           CharacterCase{1, 4, 2, 5, 4000},
                                           CharacterCase{2, 4, 3, 8, 8000},
                                           CharacterCase{3, 0, 4, 5, 8000},
                                           CharacterCase{4, 0, 5, 5, 5000},
                                           CharacterCase{5, 0, 6, 5, 7000},
                                           CharacterCase{6, 0, 7, 5, 4000},
                                           CharacterCase{7, 8, 8, 5, 8000}));

class LoopTest : public ::testing::Test {
 protected:
  // Each test starts with character 0 prepared and an empty queue; TearDown empties it again so no
  // queued state leaks into the next test.
  void SetUp() override {
    fixture_.PrepareGame(0);
    headless::ClearInputQueue();
  }
  void TearDown() override { headless::ClearInputQueue(); }
  // One loop iteration with this pad state in front of the input queue.
  void Frame(int pad) {
    // Clearing first makes this pad the only queued state, so the loop iteration sees exactly it.
    headless::ClearInputQueue();
    headless::QueuePad(pad);
    RunStageFrame();
  }
  StageFixture fixture_;
};

TEST_F(LoopTest, PauseLastsSixtyFramesBeforeItCanBeLeft) {
  // The pause needs a release and then a fresh press. Trace: the first press is ignored, then
  // release, then a press sets 60 and counts it to 59; 58 more frames bring it to 1, and the next
  // frame reaches 0 and runs one game frame.
  ASSERT_EQ(PauseLatch, 1) << "a key held from the menus does not pause";
  Frame(kPadButton7);
  EXPECT_EQ(PauseCounter, 0) << "the held key first has to be released";
  Frame(0);
  const int counter = RunFrameCounter;
  Frame(kPadButton7);
  EXPECT_EQ(PauseCounter, 59) << "set to 60, counted down in the same frame";
  EXPECT_EQ(RunFrameCounter, counter);
  // Presses during the next 58 frames change nothing.
  for (int i = 1; i <= 58; ++i) Frame(i % 2 ? kPadButton7 : 0);
  EXPECT_EQ(PauseCounter, 1);
  EXPECT_EQ(RunFrameCounter, counter) << "no game frame ran while paused";
  // The sixtieth frame after the pause press: the counter drops from 1 to 0, and this same frame
  // runs the game.
  Frame(kPadButton7);
  EXPECT_EQ(PauseCounter, 0);
  EXPECT_EQ(RunFrameCounter, counter + 1) << "the resuming frame runs";
}

// A pause by the button looks as the pause of a window left for another:
// the held frame dimmed, and the word over it.
TEST_F(LoopTest, APausedFrameIsMarkedAsWhenAway) {
  // The word needs its font picture, which the stage's own data lacks.
  std::vector<uint32_t> grey(256 * 256, 0x808080);
  // A flat grey 256 by 256 picture is enough for the font to load.
  const std::vector<uint8_t> font = EncodeBmp24(256, 256, grey.data());
  std::ofstream(fixture_.Folder() + "/data/font_16x16_qev.bmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(font.data()), std::streamsize(font.size()));
  LoadBitmapFonts();
  Frame(0);
  headless::ClearInputQueue();
  // One frame with the window unfocused gives the reference draws of an away frame.
  headless::QueueInput({0, {}, false, kWindowUnfocused});
  RunStageFrame();
  const std::vector<headless::DrawCall> away = headless::LastFrameDraws();
  Frame(kPadButton7);
  ASSERT_EQ(PauseCounter, 59);
  const std::vector<headless::DrawCall>& paused = headless::LastFrameDraws();
  // The handle of 'P' in font 1, with 256 entries per font; a draw of that handle shows the word
  // is on screen.
  const int pauseGlyph = FontGlyphTable[1 * 256 + 'P'];
  const auto glyphs = std::count_if(away.begin(), away.end(),
                                    [&](const headless::DrawCall& d) { return d.image == pauseGlyph; });
  EXPECT_EQ(glyphs, 1) << "the away frame shows the word";
  // Only the image and kind of each draw, in order, are compared; positions and other fields are
  // not.
  ASSERT_EQ(paused.size(), away.size());
  for (size_t i = 0; i < away.size(); ++i) {
    EXPECT_EQ(paused[i].image, away[i].image) << i;
    EXPECT_EQ(paused[i].kind, away[i].kind) << i;
  }
}

TEST_F(LoopTest, EnterPausesToo) {
  // This empty frame releases the latch left over from the menus, so Enter counts as a new press.
  Frame(0);
  headless::ClearInputQueue();
  headless::QueueKey(kKeyEnter);
  RunStageFrame();
  EXPECT_EQ(PauseCounter, 59);
}

TEST_F(LoopTest, ReplaysCannotBePausedAndEndOnInput) {
  // During a replay the pause button is ignored, and any other pad input, here left, ends the loop
  // and marks the game both ended and aborted.
  ReplayPlayback = 1;
  Frame(0);
  Frame(kPadButton7);
  EXPECT_EQ(PauseCounter, 0);
  EXPECT_EQ(StageLoopEnd, 0);
  Frame(kPadLeft);
  EXPECT_EQ(StageLoopEnd, 1);
  EXPECT_EQ(GameEnded, 1);
  EXPECT_EQ(GameAborted, 1);
  ReplayPlayback = 0;
}

TEST_F(LoopTest, FastForwardShowsEverySixteenthFrame) {
  const int presented = headless::FramesPresented();
  const int counter = RunFrameCounter;
  // Fast forward presents every sixteenth frame, so 32 runs give 32 game frames but only 2
  // presents, which use up the two queued states; after 32 frames the phase is back at 0.
  headless::QueuePad(kPadButton3, 2);  // each present takes one queued state
  for (int i = 0; i < 32; ++i) RunStageFrame();
  EXPECT_EQ(RunFrameCounter, counter + 32);
  EXPECT_EQ(headless::FramesPresented() - presented, 2);
  EXPECT_EQ(FastForwardPhase, 0);
}

TEST_F(LoopTest, HoldingTheScreenshotButtonTakesOneScreenshot) {
  // Mode 2 saves. The fixed clock gives a predictable name, year to second, under save. Five held
  // frames save once because ScreenshotLatch stays set until release.
  ConfigRecord[kScreenshotMode] = 2;
  headless::SetLocalDateTime({2009, 3, 5, 7, 8, 9});
  const size_t before = headless::SavedScreens().size();
  for (int i = 0; i < 5; ++i) Frame(kPadButton6);
  ASSERT_EQ(headless::SavedScreens().size(), before + 1);
  EXPECT_EQ(headless::SavedScreens().back().width, 400);
  EXPECT_STREQ(ScreenshotPath, "save\\20090305070809.bmp");
  EXPECT_EQ(ScreenshotLatch, 1);
  Frame(0);
  EXPECT_EQ(ScreenshotLatch, 0);
  // In mode 0 a press still sets the latch but writes no file.
  ConfigRecord[kScreenshotMode] = 0;
  Frame(kPadButton6);
  EXPECT_EQ(headless::SavedScreens().size(), before + 1) << "mode 0 saves nothing";
  EXPECT_EQ(ScreenshotLatch, 1);
}

TEST_F(LoopTest, SpaceEndsTheGameAfterTheFramesUpdates) {
  const int counter = RunFrameCounter;
  // The counter rises by one: the frame in which Space was seen still finishes its update before
  // the loop ends.
  headless::QueueKey(kKeySpace);
  RunStageLoop();
  EXPECT_EQ(RunFrameCounter, counter + 1);
  EXPECT_EQ(StageLoopEnd, 1);
  EXPECT_EQ(GameEnded, 1);
  EXPECT_EQ(GameAborted, 1);
}

TEST_F(LoopTest, EscEndsTheProgram) {
  // On the headless kit, Esc leaves RunStageFrame as a thrown KitExitRequest with code 0.
  headless::QueueKey(kKeyEsc);
  try {
    RunStageFrame();
    FAIL() << "Esc did not end the program";
  } catch (const KitExitRequest& exit) {
    EXPECT_EQ(exit.code, 0);
  }
}

TEST_F(LoopTest, PlayTimeRollsOverToTheHourCounter) {
  // The counter may reach 216000; the next frame wraps it to 0 and adds one hour, so it never
  // shows 216001.
  ConfigRecord[kPlayFrames] = 215999;
  ConfigRecord[kPlayHours] = 4;
  Frame(0);
  EXPECT_EQ(ConfigRecord[kPlayFrames], 216000);
  Frame(0);
  EXPECT_EQ(ConfigRecord[kPlayFrames], 0);
  EXPECT_EQ(ConfigRecord[kPlayHours], 5);
  ReplayPlayback = 1;
  Frame(0);
  EXPECT_EQ(ConfigRecord[kPlayFrames], 0) << "replays do not count";
  ReplayPlayback = 0;
}

TEST_F(LoopTest, AClearedStageEndsWithoutDrawingItsLastFrame) {
  // A result that is already set ends the loop before any frame is presented.
  StageResult = 2;
  const int presented = headless::FramesPresented();
  RunStageLoop();
  EXPECT_EQ(StageLoopEnd, 1);
  EXPECT_EQ(headless::FramesPresented(), presented);
}

// What the ship does in frame i of the away tests: weaving and shooting.
int Weave(int i) { return kPadButton1 | ((i / 12) % 2 ? kPadLeft : kPadRight); }

// One away case: the activity value queued with every held frame.
struct AwayCase {
  const char* what;
  int activity;
  bool drawn;  // whether the held frames draw anything
};

// The player leaves the window in the middle of a stage and comes back: the
// stage holds while they are away, whatever is pressed meanwhile, and the
// run goes on exactly as if they had never left.
TEST_F(LoopTest, AwayFromTheWindowTheStageHoldsAndGoesOnAsIfNeverLeft) {
  // The reference run plays kBefore + kAfter frames with no break, then keeps its hash and the
  // first bytes of its recorded input.
  constexpr int kBefore = 40, kAway = 25, kAfter = 40;
  std::vector<uint8_t> record(kBefore + kAfter + 2);
  for (int i = 0; i < kBefore + kAfter; ++i) Frame(Weave(i));
  const uint64_t uninterrupted = WorldStateHash();
  std::memcpy(record.data(), ReplayInputRecord, record.size());

  for (const AwayCase& c : {AwayCase{"unfocused", kWindowUnfocused, true},
                            AwayCase{"minimised", kWindowMinimised, false}}) {
    SCOPED_TRACE(c.what);
    // Restarting the stage gives the away run the same start as the reference run.
    fixture_.PrepareGame(0);
    for (int i = 0; i < kBefore; ++i) Frame(Weave(i));
    const uint64_t left = WorldStateHash();
    const int framesAll = FrameCounterAll;
    const int presented = headless::FramesPresented();
    for (int i = 0; i < kAway; ++i) {
      headless::ClearInputQueue();
      // Each held frame gets fire, left, pause and Enter together; none of them may change the
      // world, count as a play frame, or leave a pause behind.
      headless::QueueInput({kPadLeft | kPadButton1 | kPadButton7, {kKeyEnter}, false, c.activity});
      RunStageFrame();
      ASSERT_EQ(WorldStateHash(), left) << "frame " << i << " away";
      // An unfocused window still draws the held frame, a minimised one draws nothing, and both
      // keep presenting.
      EXPECT_EQ(headless::LastFrameDraws().empty(), !c.drawn);
    }
    EXPECT_EQ(headless::FramesPresented() - presented, kAway) << "the frame pace goes on";
    EXPECT_EQ(FrameCounterAll, framesAll) << "held frames are no play frames";
    EXPECT_EQ(PauseCounter, 0) << "the pause pressed while away is not seen";
    // The Weave indices carry on from kBefore, so the input follows play frames and skips the held
    // ones, which keeps it equal to the reference.
    for (int i = kBefore; i < kBefore + kAfter; ++i) Frame(Weave(i));
    EXPECT_EQ(WorldStateHash(), uninterrupted);
    EXPECT_EQ(std::memcmp(record.data(), ReplayInputRecord, record.size()), 0)
        << "the recorded input is the same";
  }
}

}  // namespace
