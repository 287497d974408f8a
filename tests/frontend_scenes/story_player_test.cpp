// The story scene on the headless kit: pages, pictures, colours, the button
// marks and the presses that turn pages or skip the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/frame_service.h"
#include "frontend/scenes.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "tests/frontend_scenes/scene_harness.h"

namespace {

using headless::DrawCall;

const std::string kA = "\x82\xA0";  // あ
const std::string kI = "\x82\xA2";  // い
const std::string kU = "\x82\xA4";  // う
constexpr const char* kCoin = "sound\\wav_get_coin.wav";

// One entry per presented frame, built from that frame's draw calls by the watcher in SetUp.
struct StoryFrame {
  std::vector<std::string> texts;
  std::vector<DrawCall> pictures;  // character pictures under data\story\ .
  std::vector<std::string> pictureFiles;
  std::vector<DrawCall> marks;     // botan1 then botan2
  // Colour of the last text draw in the frame; it stays 0 for a frame that drew no text.
  uint32_t textColour = 0;
};

class StoryPlayerTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The watcher appends one StoryFrame per presented frame, so frames.size() is the number of
    // frames the scene presented.
    WatchFrames([this](int, const std::vector<DrawCall>& draws) {
      StoryFrame f;
      f.texts = SystemTexts(draws);
      for (const DrawCall& d : draws) {
        if (d.kind == headless::DrawKind::kText) f.textColour = d.colour;
        if (d.kind != headless::DrawKind::kImageRotated) continue;
        const std::string path = headless::Image(d.image).path;
        // rfind with position 0 only matches at the start, so this is a prefix test on the
        // picture's path.
        if (path.rfind("data\\story\\", 0) == 0) {
          f.pictures.push_back(d);
          f.pictureFiles.push_back(path);
        }
        // The marks are matched by file name and kept in draw order; they lie outside data\story\,
        // so they never land in pictures.
        if (path == "data\\botan1.bmp" || path == "data\\botan2.bmp") f.marks.push_back(d);
      }
      frames.push_back(f);
    });
  }

  // Runs the scene with the pad script queued beforehand.
  void Play(const char* path = "data\\story\\scene.txt") {
    // Clearing the log first makes PlaysOf count only the sounds of this scene.
    headless::ClearSoundLog();
    StoryPlayer(path);
  }

  std::vector<StoryFrame> frames;
};

TEST_F(StoryPlayerTest, ShotTurnsPagesOnlyAfterEveryButtonWasReleased) {
  WriteScript("scene.txt", {kA, "#w", kI, "#w", kU, "#w", kI, "#e"});
  // A press only counts after a release, so these five held frames turn no page.
  headless::QueuePad(ButtonMap[1], 5);  // still held from the stage
  headless::QueueIdle(2);
  headless::QueuePad(ButtonMap[1], 1);  // page 1 -> 2
  headless::QueuePad(ButtonMap[1], 3);  // the same press: nothing more
  headless::QueueIdle(1);
  headless::QueuePad(ButtonMap[1] | ButtonMap[3], 1);  // a chord sharing the Shot bit counts
  headless::QueueIdle(1);
  headless::QueuePad(ButtonMap[1], 1);
  Play();
  // 15 frames: 5 held, 2 idle, 1 press, 3 held, 1 idle, 1 chord, 1 idle, 1 press. Frames 0 to 7
  // show page 1 (the press frame still shows it), 8 to 12 page 2, and 13 to 14 page 3.
  ASSERT_EQ(frames.size(), 5u + 2 + 1 + 3 + 1 + 1 + 1 + 1);
  for (int f = 0; f < 8; ++f) EXPECT_EQ(frames[f].texts, std::vector<std::string>{kA}) << f;
  for (int f = 8; f < 13; ++f) EXPECT_EQ(frames[f].texts, std::vector<std::string>{kI}) << f;
  for (int f = 13; f < 15; ++f) EXPECT_EQ(frames[f].texts, std::vector<std::string>{kU}) << f;
  // The text after the last page break is never shown: the third press ends the scene.
  EXPECT_EQ(PlaysOf(kCoin), 3);
}

TEST_F(StoryPlayerTest, SlowOnTheFirstPageSkipsTheWholeScene) {
  WriteScript("scene.txt", {kA, "#w", kI, "#w", kU, "#e"});
  // Frame 0 is idle and the Slow press on frame 1 ends the scene, giving two frames and one coin
  // sound.
  headless::QueueIdle(1);
  headless::QueuePad(ButtonMap[2], 1);
  Play();
  EXPECT_EQ(frames.size(), 2u);
  EXPECT_EQ(PlaysOf(kCoin), 1);
}

TEST_F(StoryPlayerTest, PagesShowFiveLinesInTheWindowInTheScriptsColour) {
  std::vector<std::string> lines = {"#i,FF8040"};
  // Six text lines follow the colour tag, one more than a page holds.
  for (int k = 0; k < 6; ++k) lines.push_back(std::string{'\x82', char(0x50 + k)});  // １..６
  lines.push_back("#e");
  WriteScript("scene.txt", lines);
  headless::QueueIdle(1);
  headless::QueuePad(ButtonMap[1], 1);
  headless::QueueIdle(1);
  headless::QueuePad(ButtonMap[1], 1);
  std::vector<DrawCall> firstFrame;
  std::vector<std::string> order;
  // Only the frame the watcher numbers 1 is captured. Consecutive text draws collapse into a
  // single "text" entry, so order records how the layers are stacked.
  WatchFrames([&](int frame, const std::vector<DrawCall>& draws) {
    if (frame != 1) return;
    firstFrame = draws;
    for (const DrawCall& d : draws) {
      if (d.kind != headless::DrawKind::kText) {
        order.push_back(headless::Image(d.image).path);
      } else if (order.empty() || order.back() != "text") {
        order.push_back("text");
      }
    }
  });
  Play();
  int k = 0;
  for (const DrawCall& d : firstFrame) {
    if (d.kind != headless::DrawKind::kText) continue;
    // Lines start at y 314 and step by 24, the font size, so the fifth line (k = 4) sits at 410.
    EXPECT_EQ(d.x, 44);
    EXPECT_EQ(d.y, 314 + 24 * k);
    // The colour comes from the #i,FF8040 tag at the top of the script.
    EXPECT_EQ(d.colour, MakeColor(0xFF, 0x80, 0x40));
    EXPECT_EQ(d.fontSize, 24);
    ++k;
  }
  // Only five of the six lines are drawn on the first page.
  EXPECT_EQ(k, 5);
  // The frame is drawn after the text, the backdrop before it.
  EXPECT_EQ(order, (std::vector<std::string>{"data\\text_bg.bmp", "text", "data\\waku_01.bmp",
                                             "data\\botan1.bmp", "data\\botan2.bmp"}));
}

TEST_F(StoryPlayerTest, ClearShowsOnlyThePicturesDefinedAfterIt) {
  // The script names pictures without folder or extension, and the scene loads them as
  // data\story\<name>.bmp.
  for (const char* name : {"old", "left", "right"}) folder.WriteBmp(std::string("data/story/") + name + ".bmp", 64, 96);
  WriteScript("scene.txt", {"#g,old,100,200,0,0;", kA, "#w", "#c", "#g,left,150,220,0,0;",
                            "#g,right,490,230,1,0;", kI, "#w", "#e"});
  headless::QueueIdle(1);
  headless::QueuePad(ButtonMap[1], 1);
  headless::QueueIdle(1);
  headless::QueuePad(ButtonMap[1], 1);
  Play();
  // Four frames: idle and press on page 1, then idle and press on page 2.
  ASSERT_EQ(frames.size(), 4u);
  ASSERT_EQ(frames[0].pictures.size(), 1u);
  EXPECT_EQ(frames[0].pictureFiles[0], "data\\story\\old.bmp");
  EXPECT_EQ(frames[0].pictures[0].x, 100);
  // Frame 2 is on the page after #c, so only left and right are drawn and old is gone. The fourth
  // #g field sets mirror.
  ASSERT_EQ(frames[2].pictures.size(), 2u);
  EXPECT_EQ(frames[2].pictureFiles, (std::vector<std::string>{"data\\story\\left.bmp", "data\\story\\right.bmp"}));
  EXPECT_EQ(frames[2].pictures[0].x, 150);
  EXPECT_EQ(frames[2].pictures[0].mirror, 0);
  EXPECT_EQ(frames[2].pictures[1].x, 490);
  EXPECT_EQ(frames[2].pictures[1].y, 230);
  EXPECT_EQ(frames[2].pictures[1].mirror, 1);
}

TEST_F(StoryPlayerTest, ButtonMarksPulseBetweenTheirOpacities) {
  WriteScript("scene.txt", {kA, "#w", "#e"});
  // 140 idle frames and then one press give 141 frames, enough to cover more than a full pulse of
  // the marks.
  headless::QueueIdle(140);
  headless::QueuePad(ButtonMap[1], 1);
  Play();
  ASSERT_EQ(frames.size(), 141u);
  std::vector<int> next, skip;
  for (const StoryFrame& f : frames) {
    ASSERT_EQ(f.marks.size(), 2u);
    EXPECT_EQ(f.marks[0].x, 120);
    EXPECT_EQ(f.marks[1].x, 520);
    EXPECT_EQ(f.marks[0].y, 466);
    EXPECT_EQ(f.marks[1].y, 466);
    next.push_back(f.marks[0].blendParam);
    skip.push_back(f.marks[1].blendParam);
  }
  // P: 2, 4, ... 64, then back from 64 (the step that reached 66) to -64.
  // Both marks pulse alike and never fade below half, so they stay legible.
  EXPECT_EQ(next[0], 194);
  EXPECT_EQ(next[30], 254);
  EXPECT_EQ(next[31], 255) << "opacity stops at 255";
  EXPECT_EQ(next[32], 255) << "the turn holds 64 for a frame";
  EXPECT_EQ(next[33], 254);
  EXPECT_EQ(skip, next);
  EXPECT_EQ(*std::min_element(next.begin(), next.end()), 128);
}

TEST_F(StoryPlayerTest, AMissingScriptPlaysNoSceneAndKeepsNoPicture) {
  // A missing script loads no image, presents no frame and shows no message box.
  const int before = headless::LiveImageCount();
  Play("data\\story\\nothing_here.txt");
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(headless::LiveImageCount(), before);
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(StoryPlayerTest, TheSceneFreesEveryPictureItLoaded) {
  folder.WriteBmp("data/story/face.bmp", 32, 32);
  // The same picture is named twice. All images loaded for the scene must be released by its end.
  WriteScript("scene.txt", {"#g,face,1,2,0,0;", "#g,face,3,4,0,0;", kA, "#w", "#e"});
  const int before = headless::LiveImageCount();
  headless::QueueIdle(1);
  headless::QueuePad(ButtonMap[1], 1);
  Play();
  EXPECT_EQ(headless::LiveImageCount(), before);
}

TEST_F(StoryPlayerTest, AMissingPictureStopsTheGameWithItsName) {
  WriteScript("scene.txt", {"#g,nobody,1,2,0,0;", kA, "#e"});
  try {
    Play();
    FAIL() << "the scene went on without its picture";
  } catch (const KitExitRequest& exit) {
    // The exit code is checked, and the only message box must be captioned with the full path of
    // the missing picture.
    EXPECT_EQ(exit.code, 1);  // a broken install, not a quit
  }
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].caption, "data\\story\\nobody.bmp");
  EXPECT_TRUE(frames.empty());
}

TEST_F(StoryPlayerTest, TheFrameClockRestartsWithTheScene) {
  WriteScript("scene.txt", {kA, "#w", "#e"});
  // A stale lastFrameEnd with the clock far ahead would let the first frame be presented without
  // waiting if the scene kept the old clock.
  FrameClock.lastFrameEnd = 5;
  headless::AdvanceClock(5000);
  const int64_t start = headless::Clock();
  headless::QueueIdle(1);
  headless::QueuePad(ButtonMap[1], 1);
  Play();
  // Two frames, each held to 17 ms from the scene's start: no frame was
  // presented at once as it would be with a stale clock.
  EXPECT_GE(headless::Clock() - start, 34);
  EXPECT_LT(headless::Clock() - start, 40);
}

}  // namespace
