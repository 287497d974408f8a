// Every closing scene stops the game with the file-error box, naming the
// picture it could not load, and ends with exit code 1 (a broken install, not a quit).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frontend/scenes.h"
#include "platform/headless/headless_kit.h"
#include "tests/frontend_scenes/scene_harness.h"

namespace {

class MissingPictureTest : public SceneTest {};

TEST_F(MissingPictureTest, EachSceneNamesThePictureItLacks) {
  struct Case {
    const char* file;     // removed from the game folder
    const char* caption;  // as the game names it
    std::function<void()> scene;
  };
  const Case cases[] = {
      {"data/kekka.bmp", "data\\kekka.bmp", [] { StageResults(); }},
      {"data/wall.bmp", "data\\wall.bmp", [] { GameOverScreen(); }},
      {"data/text_bg.bmp", "data\\text_bg.bmp", [] { StoryPlayer("data\\story\\none.txt"); }},
      {"data/botan2.bmp", "data\\botan2.bmp", [] { StoryPlayer("data\\story\\none.txt"); }},
      {"data/story/end_staff.bmp", "data\\story\\end_staff.bmp", [] { EndingSequence(); }},
      {"data/title_rogo.bmp", "data\\title_rogo.bmp", [] { EndingSequence(); }},
      {"data/shop.bmp", "data\\shop.bmp", [] { ShopScreen(); }},
      {"data/music.bmp", "data\\music.bmp", [] { MusicModeScreen(); }},
      {"data/wall02.bmp", "data\\wall02.bmp", [] { SongScreen(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    const size_t boxes = headless::MessageBoxes().size();
    const std::string kept = folder.Read(c.file);
    folder.Remove(c.file);
    int code = -1;
    try {
      c.scene();
    } catch (const KitExitRequest& exit) {
      code = exit.code;
    }
    EXPECT_EQ(code, 1);
    ASSERT_EQ(headless::MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(headless::MessageBoxes().back().caption, c.caption);
    EXPECT_EQ(headless::FramesPresented(), 0) << "nothing is shown before the pictures are there";
    folder.Write(c.file, kept);
  }
}

}  // namespace
