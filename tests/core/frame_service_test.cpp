#include <gtest/gtest.h>

#include "core/frame_service.h"
#include "platform/headless/headless_kit.h"

namespace {

class FrameServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    FrameClock = FrameClockData{};
  }
};

TEST_F(FrameServiceTest, FirstFrameWaitsNoTimeThenFramesAreHeldTo17Ms) {
  headless::SetClock(500000);
  EndFrame();
  EXPECT_EQ(FrameClock.lastFrameEnd, 500000);  // long past the start value 0
  for (int frame = 1; frame <= 5; ++frame) {
    EndFrame();
    EXPECT_EQ(FrameClock.lastFrameEnd, 500000 + 17 * frame) << frame;
  }
  EXPECT_EQ(headless::FramesPresented(), 6);
}

TEST_F(FrameServiceTest, ASlowFrameIsFollowedByNoWaitButNotMadeUp) {
  headless::SetClock(10000);
  EndFrame();
  const int start = FrameClock.lastFrameEnd;
  headless::AdvanceClock(40);  // the frame took 40 ms to draw
  EndFrame();
  EXPECT_EQ(FrameClock.lastFrameEnd, start + 40);
  EndFrame();
  EXPECT_EQ(FrameClock.lastFrameEnd, start + 57);
  headless::AdvanceClock(10);  // a quick frame still waits out the 17 ms
  EndFrame();
  EXPECT_EQ(FrameClock.lastFrameEnd, start + 74);
}

TEST_F(FrameServiceTest, TheWaitEndsAcrossThe31BitWrap) {
  headless::SetClock(0x7FFFFFFF - 5);
  EndFrame();
  EXPECT_EQ(FrameClock.lastFrameEnd, 0x7FFFFFFF - 5);
  EndFrame();
  EXPECT_EQ(FrameClock.lastFrameEnd, 11);  // 17 ms later, wrapped to 0
  EndFrame();
  EXPECT_EQ(FrameClock.lastFrameEnd, 28);
}

TEST_F(FrameServiceTest, OneSecondSamplesCountFrames) {
  headless::SetClock(2000);
  EndFrame();  // |2000 - 0| > 1000: the first sample closes at once
  EXPECT_EQ(FrameClock.fps, 1);
  EXPECT_EQ(FrameClock.framesInSample, 0);
  // The sample is read at the start of a frame: the 59th frame reads about
  // 987 ms, the 60th about 1004 ms and closes the sample.
  for (int i = 0; i < 59; ++i) EndFrame();
  EXPECT_EQ(FrameClock.fps, 1);
  EXPECT_EQ(FrameClock.framesInSample, 59);
  EndFrame();
  EXPECT_EQ(FrameClock.fps, 60);
  EXPECT_EQ(FrameClock.framesInSample, 0);
  EXPECT_GT(FrameClock.sampleStart, 3000);
}

TEST_F(FrameServiceTest, EscEndsTheProgramWithCodeZero) {
  headless::QueueIdle(3);
  headless::QueueKey(kKeyEsc);
  int frames = 0;
  try {
    for (; frames < 10; ++frames) EndFrame();
    FAIL() << "Esc did not end the program";
  } catch (const KitExitRequest& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  EXPECT_EQ(frames, 3);                         // the fourth frame saw Esc
  EXPECT_EQ(headless::FramesPresented(), 3);    // and was not presented
  EXPECT_EQ(headless::Window().endCount, 1);    // the kit was shut down first
}

TEST_F(FrameServiceTest, ClosingTheWindowEndsTheProgramAtTheNextFrameEnd) {
  EndFrame();
  headless::CloseWindow();
  try {
    EndFrame();
    FAIL() << "closing the window did not end the program";
  } catch (const KitExitRequest& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  EXPECT_EQ(headless::FramesPresented(), 1);
  EXPECT_EQ(headless::Window().endCount, 1);
}

TEST_F(FrameServiceTest, PresentsOnTheBackBuffer) {
  EndFrame();
  EXPECT_EQ(headless::Window().drawTarget, -2);
}

}  // namespace
