// The input byte of a frame: pad bits through ButtonMap, the replay record.
#include <gtest/gtest.h>

#include "core/config.h"
#include "platform/headless/headless_kit.h"
#include "stage/frame_input.h"
#include "stage/world_state.h"
#include "tests/stage/stage_fixture.h"

namespace {

// One parameter case: the raw pad bits given to BuildFrameInput and the byte it must return under
// the default button map.
struct InputCase {
  int pad;
  int expected;
};

// Every parameter first calls SetDefaultButtonMap, so a remap left behind by another test cannot
// change the expected bytes.
class DefaultMapInput : public ::testing::TestWithParam<InputCase> {
 protected:
  void SetUp() override { SetDefaultButtonMap(); }
};

TEST_P(DefaultMapInput, BuildsTheByte) {
  EXPECT_EQ(BuildFrameInput(GetParam().pad), GetParam().expected);
}

// No bits gives 0 and up with left gives 0x0A. Buttons 1 to 4 each set one of the bits 0x10, 0x20,
// 0x40 and 0x80, and all twelve low bits (0xFFF) give 0xFF.
INSTANTIATE_TEST_SUITE_P(
    PadBits, DefaultMapInput,
    ::testing::Values(InputCase{0, 0}, InputCase{kPadUp | kPadLeft, 0x0A},
                      InputCase{kPadButton1, 0x10}, InputCase{kPadButton2, 0x20},
                      InputCase{kPadButton3, 0x40}, InputCase{kPadButton4, 0x80},
                      // Buttons 5..8 and the raw fast-forward/screenshot bits are not play input.
                      InputCase{kPadButton5 | kPadButton6 | kPadButton7 | kPadButton8, 0},
                      InputCase{0xFFF, 0xFF}));

// Entry 1 of ButtonMap feeds bit 0x10 and entry 2 feeds 0x20. Button 3 now sets both 0x10 and its
// default 0x40. Button 1, no longer in entry 1, and button 6 each set only 0x20.
TEST(FrameInput, RemappedButtonsFollowTheKeyConfiguration) {
  SetDefaultButtonMap();
  ButtonMap[1] = kPadButton3;
  ButtonMap[2] = kPadButton1 | kPadButton6;
  EXPECT_EQ(BuildFrameInput(kPadButton3), 0x10 | 0x40);
  EXPECT_EQ(BuildFrameInput(kPadButton1), 0x20);
  EXPECT_EQ(BuildFrameInput(kPadButton6), 0x20);
  // Restores the defaults so later tests in the process see the standard map.
  SetDefaultButtonMap();
}

// Each test builds a fresh StageFixture before its body runs.
class CaptureTest : public ::testing::Test {
 protected:
  StageFixture fixture_;
};

// With playback off, the pad byte goes to FrameInput and to ReplayInputRecord at index
// RunFrameCounter. Here down with button 1 gives 0x11 at index 7.
TEST_F(CaptureTest, LiveInputIsRecordedAtTheFrameCounterModulo255) {
  ReplayPlayback = 0;
  headless::QueuePad(kPadDown | kPadButton1);
  RunFrameCounter = 7;
  CaptureFrameInput();
  EXPECT_EQ(FrameInput, 0x11);
  EXPECT_EQ(ReplayInputRecord[7], 0x11);
  // Clearing the queue makes the next capture see only the 0xFFF pad.
  headless::ClearInputQueue();
  headless::QueuePad(0xFFF);
  RunFrameCounter = 8;
  CaptureFrameInput();
  EXPECT_EQ(FrameInput, 0xFF);
  EXPECT_EQ(ReplayInputRecord[8], 0) << "all eight bits store as no input";
  headless::ClearInputQueue();
}

// A pad press is queued here to show that playback ignores it.
TEST_F(CaptureTest, PlaybackReadsTheRecordAndIgnoresThePad) {
  ReplayPlayback = 1;
  headless::QueuePad(kPadButton1);
  ReplayInputRecord[3] = 0x24;
  ReplayInputRecord[4] = 0x90;
  RunFrameCounter = 3;
  CaptureFrameInput();
  EXPECT_EQ(FrameInput, 0x24);
  RunFrameCounter = 4;
  CaptureFrameInput();
  // 0x90 has its top bit set, so the stored byte comes back negative, but its low eight bits are
  // unchanged.
  EXPECT_EQ(FrameInput & 0xFF, 0x90) << "read back as a signed byte, low bits intact";
  EXPECT_LT(FrameInput, 0);
  // Resets the queue and playback flag so the following tests start from live input.
  headless::ClearInputQueue();
  ReplayPlayback = 0;
}

TEST_F(CaptureTest, BeyondTheRecordNothingIsWrittenAndPlaybackEnds) {
  ReplayPlayback = 0;
  StageLoopEnd = 0;
  headless::QueuePad(kPadButton1);
  // The test treats a counter equal to kReplayInputBytes as past the end of the record.
  RunFrameCounter = kReplayInputBytes;
  CaptureFrameInput();
  EXPECT_EQ(FrameInput, 0x10) << "live play goes on, unrecorded";
  EXPECT_EQ(StageLoopEnd, 0);
  // At the same counter with playback on, there is nothing to read: input becomes 0, and both
  // StageLoopEnd and GameEnded are set to 1.
  ReplayPlayback = 1;
  CaptureFrameInput();
  EXPECT_EQ(FrameInput, 0);
  EXPECT_EQ(StageLoopEnd, 1);
  EXPECT_EQ(GameEnded, 1);
  ReplayPlayback = 0;
  headless::ClearInputQueue();
}

}  // namespace
