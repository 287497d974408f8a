// The ending: lines appear by the clock, move by the frame, leave the
// screen, and the closing lines stay; Space or button 2 ends it at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config.h"
#include "frontend/scenes.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "tests/frontend_scenes/scene_harness.h"

namespace {

using headless::DrawCall;

// What one frame of the ending showed of the few items the tests follow.
struct EndingFrame {
  int64_t clock = 0;
  int storyLine0Y = -1;  // end_story strip 0
  int lyric0X = -1;      // end_song strip 0 (picture 14)
  int logoLowerY = -1;   // title_rogo's lower part (picture 90)
  int logoLowerOpacity = -1;
  int visibleItems = 0;  // drawn with an opacity above 0
  int drawnItems = 0;
};

class EndingTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WatchFrames([this](int, const std::vector<DrawCall>& draws) {
      EndingFrame f;
      f.clock = headless::Clock();
      for (const DrawCall& d : draws) {
        if (d.kind != headless::DrawKind::kImageRotated) continue;
        const headless::ImageInfo image = headless::Image(d.image);
        f.drawnItems += 1;
        if (d.blendParam > 0) f.visibleItems += 1;
        if (image.path == "data\\story\\end_story.bmp" && image.y == 0) f.storyLine0Y = d.y;
        if (image.path == "data\\story\\end_song.bmp" && image.y == 0) f.lyric0X = d.x;
        if (image.path == "data\\title_rogo.bmp" && image.y == 256) {
          f.logoLowerY = d.y;
          f.logoLowerOpacity = d.blendParam;
        }
      }
      frames.push_back(f);
      if (slowFrames) headless::AdvanceClock(83);  // a machine that draws 10 frames a second
    });
  }

  // Index of the first frame where `moved` holds, -1 if none.
  template <typename Pred>
  int FirstFrame(Pred moved) const {
    for (size_t i = 0; i < frames.size(); ++i) {
      if (moved(frames[i])) return int(i);
    }
    return -1;
  }

  int64_t Elapsed(int frame) const { return frames[size_t(frame)].clock - frames[0].clock; }

  bool slowFrames = false;
  std::vector<EndingFrame> frames;
};

TEST_F(EndingTest, LinesStartOnlyAfterTheirTimeWhateverTheFrameRate) {
  for (const bool slow : {false, true}) {
    SCOPED_TRACE(slow ? "slow machine" : "full speed");
    slowFrames = slow;
    frames.clear();
    headless::ClearInputQueue();
    headless::QueueIdle(slow ? 240 : 1200);
    headless::QueueKey(kKeySpace, 1);
    EndingSequence();
    const int storyStarts = FirstFrame([](const EndingFrame& f) { return f.storyLine0Y != 416; });
    ASSERT_GT(storyStarts, 0);
    EXPECT_GT(Elapsed(storyStarts), 3000);
    EXPECT_LE(Elapsed(storyStarts - 1), 3000);
    EXPECT_EQ(frames[size_t(storyStarts)].storyLine0Y, 415) << "a quarter pixel a frame";
    const int lyricStarts = FirstFrame([](const EndingFrame& f) { return f.lyric0X != 896; });
    ASSERT_GT(lyricStarts, 0);
    EXPECT_GT(Elapsed(lyricStarts), 19000);
    EXPECT_LE(Elapsed(lyricStarts - 1), 19000);
    EXPECT_EQ(frames[size_t(lyricStarts)].lyric0X, 893);
    // Movement follows the frames: 100 frames after its start the story
    // line has risen 25 pixels, however long those frames took.
    ASSERT_GT(frames.size(), size_t(storyStarts + 100));
    EXPECT_EQ(frames[size_t(storyStarts + 99)].storyLine0Y, 416 - 25);
  }
}

TEST_F(EndingTest, LeftAloneTheLogoStopsAt368AndOnlyTheClosingLinesStay) {
  const int before = headless::LiveImageCount();
  EndingSequence();
  ASSERT_EQ(frames.size(), 14400u);
  const int rises = FirstFrame([](const EndingFrame& f) { return f.logoLowerY != 608; });
  const int stops = FirstFrame([](const EndingFrame& f) { return f.logoLowerY == 368; });
  ASSERT_GT(rises, 0);
  EXPECT_GT(Elapsed(rises), 224000);
  EXPECT_LE(Elapsed(rises - 1), 224000);
  // Half a pixel a frame: the 479th step is already drawn at 368 (368.5),
  // the 480th stops it there for good.
  EXPECT_EQ(stops - rises, 478);
  const EndingFrame& last = frames.back();
  EXPECT_EQ(last.logoLowerY, 368);
  EXPECT_EQ(last.logoLowerOpacity, 255);
  EXPECT_EQ(last.drawnItems, 4) << "every other line has left the screen";
  EXPECT_EQ(last.visibleItems, 4);
  EXPECT_EQ(last.storyLine0Y, -1);
  EXPECT_EQ(headless::LiveImageCount(), before) << "the pictures are released";
  EXPECT_EQ(LoadsOf("sound\\qevm_end.ogg"), 1);
}

TEST_F(EndingTest, SpaceOrButtonTwoEndItAtOnce) {
  struct Case {
    const char* name;
    headless::InputFrame press;
    size_t frames;
  };
  headless::InputFrame space;
  space.keys = {kKeySpace};
  headless::InputFrame button2;
  button2.pad = 0x20;
  headless::InputFrame shot;
  shot.pad = 0x10;
  const Case cases[] = {
      {"Space", space, 31},
      {"pad button 2 even when Slow is elsewhere", button2, 31},
  };
  ButtonMap[2] = 0x80;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frames.clear();
    headless::ClearInputQueue();
    headless::QueueIdle(30);
    headless::QueueInput(c.press);
    EndingSequence();
    EXPECT_EQ(frames.size(), c.frames);
  }
  // Shot is no way out; Space after it is.
  frames.clear();
  headless::QueueInput(shot, 50);
  headless::QueueInput(space);
  EndingSequence();
  EXPECT_EQ(frames.size(), 51u);
}

}  // namespace
