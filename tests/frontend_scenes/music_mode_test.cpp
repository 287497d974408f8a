// The music mode: the bought songs, the wrapping cursor, and the song
// screen whose song goes on playing after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config.h"
#include "core/music.h"
#include "frontend/scenes.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "tests/frontend_scenes/scene_harness.h"

namespace {

using headless::DrawCall;

// Raw pad bits that Press queues as the pad state for one frame: kDown moves the cursor down a row
// and kUp moves it up.
constexpr int kDown = 0x1, kUp = 0x8;

// Each test runs with the four song pictures in the folder, because a song screen stops the game
// when one is missing (see AMissingSongPictureStopsTheGame).
class MusicModeTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    for (const char* picture : {"song_title", "song_st_01", "song_end", "song_clear"}) {
      folder.WriteBmp(std::string("data/song/") + picture + ".bmp", 512, 384);
    }
    // Only frames that draw music.bmp belong to the list. titles is cleared on each such frame, so
    // after a run it holds the rows of the last list frame. Text at x 64 is a song title and text
    // at x 48 is the cursor.
    WatchFrames([this](int, const std::vector<DrawCall>& draws) {
      if (!DrawsOf(draws, "data\\music.bmp").empty()) {
        titles.clear();
        for (const DrawCall& d : draws) {
          if (d.kind == headless::DrawKind::kText && d.x == 64) titles.push_back(d.text);
          if (d.kind == headless::DrawKind::kText && d.x == 48) cursorY = d.y;
        }
      }
      for (const DrawCall& d : draws) {
        if (d.kind != headless::DrawKind::kImageRotated) continue;
        const std::string path = headless::Image(d.image).path;
        // The prefix test keeps only song pictures. A picture drawn on many frames in a row is
        // recorded once, so sleeves lists the song screens in the order they were opened.
        if (path.rfind("data\\song\\", 0) == 0 && (sleeves.empty() || sleeves.back() != path)) {
          sleeves.push_back(path);
          EXPECT_EQ(d.x, 320);
          EXPECT_EQ(d.y, 272);
        }
      }
    });
    headless::QueueIdle(1);
  }

  // A released frame follows each press, so two presses of the same button are seen as two
  // separate presses.
  void Press(int bits) {
    headless::QueuePad(bits, 1);
    headless::QueueIdle(1);
  }

  std::vector<std::string> titles;
  std::vector<std::string> sleeves;
  // Stays -1 unless some list frame draws the cursor.
  int cursorY = -1;
};

TEST_F(MusicModeTest, ListsOnlyTheBoughtSongsInTableOrder) {
  struct Case {
    const char* name;
    // Each pair is (shop item, state). The case names use 2 for bought and 1 for only on sale.
    std::vector<std::pair<int, int>> states;
    // Indices into MusicTable. Entry 0 is always listed, and for example buying item 25 adds entry
    // 11 after it.
    std::vector<int> entries;
  };
  const Case cases[] = {
      {"the default record", {}, {0}},
      {"the stage 1 song bought", {{25, 2}}, {0, 11}},
      {"the ending song only on sale", {{21, 1}}, {0}},
      {"the ending song bought", {{21, 2}, {30, 2}, {17, 2}}, {0, 1, 5, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetDefaultConfig();
    for (const auto& [item, state] : c.states) ShopState(item) = state;
    // Queued after the frames that SetUp added, so the screen reads the list and then leaves.
    Press(ButtonMap[2]);
    MusicModeScreen();
    std::vector<std::string> expected;
    for (int entry : c.entries) expected.push_back(MusicTable[entry].title);
    EXPECT_EQ(titles, expected);
  }
}

TEST_F(MusicModeTest, TheCursorWrapsBothWays) {
  ShopState(25) = 2;
  ShopState(17) = 2;
  struct Case {
    std::vector<int> presses;
    int row;
  };
  // The cursor starts on row 0 on each entry. With three songs listed, one Up wraps from 0 to 2 (y
  // 96 + 32 = 128), and three Downs come back to row 0.
  const Case cases[] = {{{}, 0}, {{kUp}, 2}, {{kDown, kDown}, 2}, {{kDown, kDown, kDown}, 0}};
  for (const Case& c : cases) {
    for (int press : c.presses) Press(press);
    Press(ButtonMap[2]);
    MusicModeScreen();
    EXPECT_EQ(cursorY, 96 + 16 * c.row);
  }
}

TEST_F(MusicModeTest, ASongPlaysOverItsPictureAndOutlivesItsScreen) {
  ShopState(25) = 2;
  // Down selects the stage 1 song. The first ButtonMap[1] opens its screen and the second returns
  // to the list, then ButtonMap[2] leaves.
  Press(kDown);
  Press(ButtonMap[1]);  // the stage 1 song
  headless::QueueIdle(5);
  Press(ButtonMap[1]);  // back to the list
  headless::QueueIdle(3);
  Press(ButtonMap[2]);
  // Taken before the run so the last check shows that every picture the scenes load is released
  // again.
  const int before = headless::LiveImageCount();
  headless::ClearSoundLog();
  MusicModeScreen();
  EXPECT_EQ(sleeves, std::vector<std::string>{"data\\song\\song_st_01.bmp"});
  EXPECT_EQ(LoadsOf("sound\\qevm_st_01.ogg"), 1);
  int song = -1;
  // The handle from the song's load entry is used to ask whether that song is still playing once
  // the screen has closed.
  for (const headless::SoundCall& call : headless::SoundLog()) {
    if (call.op == headless::SoundOp::kLoad && call.path == "sound\\qevm_st_01.ogg") song = call.sound;
  }
  EXPECT_TRUE(headless::SoundIsPlaying(song)) << "the song goes on after the list is left";
  EXPECT_EQ(PlaysOf("sound\\wav_btn_01.wav"), 1) << "only leaving the list makes the decision sound";
  EXPECT_EQ(headless::LiveImageCount(), before);
}

TEST_F(MusicModeTest, AMissingSongPictureStopsTheGame) {
  folder.Remove("data/song/song_title.bmp");
  // On row 0 this opens the default record's song screen, whose picture is song_title.bmp.
  Press(ButtonMap[1]);
  try {
    MusicModeScreen();
    FAIL() << "the song screen went on without its picture";
  } catch (const KitExitRequest& exit) {
    EXPECT_EQ(exit.code, 1);  // a broken install, not a quit
  }
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].caption, "data\\song\\song_title.bmp");
}

}  // namespace
