// The keyboard bindings screen: a key chosen there drives the control at
// once and is in the settings file when the screen is left; the key that
// confirmed the choice is not taken for the binding itself.
#include <string>
#include <vector>

#include "frontend/key_config.h"
#include "frontend/keyboard_config.h"
#include "tests/frontend_menus/menu_harness.h"

namespace {

constexpr int kShot = 0x10, kSlow = 0x20;
constexpr int kKeyBackspace = 14;
constexpr int kButton1Row = 4;  // rows: up, down, left, right, button 1, ...
constexpr int kShotControl = 4;

class KeyboardConfigTest : public MenuSceneTest {
 protected:
  void Press(int pad, int times = 1) {
    for (int i = 0; i < times; ++i) {
      headless::QueuePad(pad);
      headless::QueuePad(0);
    }
  }
  // Runs the screen on the queued input, then cancel; keeps the text runs
  // of every frame.
  void Run() {
    headless::QueuePad(kSlow);
    WatchFrames([this](int, const std::vector<headless::DrawCall>& draws) {
      frames.push_back(TextRuns(draws));
    });
    KeyboardConfigScreen();
  }
  // The text drawn at (x, y) in the 16x16 font in frame f.
  std::string TextAt(size_t f, int x, int y) const {
    for (const TextRun& run : frames.at(f)) {
      if (run.cellWidth == 16 && run.x == x && run.y == y) return run.text;
    }
    return "";
  }
  std::vector<std::vector<TextRun>> frames;
};

TEST_F(KeyboardConfigTest, AChosenKeyIsBoundAndSavedButNotTheKeyThatConfirmed) {
  headless::QueuePad(0);
  Press(0x1, kButton1Row);
  // Z on the keyboard is the confirm button; it is still held a while.
  headless::QueueInput({kShot, {kKeyZ}, false});
  headless::QueueInput({0, {kKeyZ}, false}, 3);
  headless::QueueIdle(1);
  headless::QueueKey(kKeyM);
  headless::QueueIdle(1);
  Press(0x4);  // to the second key
  Press(kShot);
  headless::QueueKey(kKeyBackspace);  // leaves it empty
  headless::QueueIdle(1);
  Run();
  EXPECT_EQ(GetKeyBinding(kShotControl, 0), kKeyM);
  EXPECT_EQ(GetKeyBinding(kShotControl, 1), 0);
  EXPECT_EQ(folder.Read("save/settings.txt"), "key_button1 = M -\n");
  const int rowY = 80 + 24 * kButton1Row;
  const size_t waiting = size_t(2 * kButton1Row + 2);  // the frame after the confirm
  EXPECT_EQ(TextAt(waiting, 336, rowY), "?");
  EXPECT_EQ(TextAt(frames.size() - 1, 336, rowY), "M");
  EXPECT_EQ(TextAt(frames.size() - 1, 480, rowY), "-");
  EXPECT_EQ(TextAt(0, 336, rowY), "Z") << "the defaults before";
  EXPECT_EQ(TextAt(0, 168, rowY), "SHOT");
}

TEST_F(KeyboardConfigTest, TheKeyConfigurationLeadsHereAndDefaultsUndoEveryBinding) {
  SetKeyBinding(3, 0, kKeyI);
  SetKeyBinding(3, 1, 0);
  headless::QueuePad(0);
  Press(0x1, 4);  // the key configuration's fifth row
  Press(kShot);   // opens the keyboard bindings
  Press(0x8, 2);  // up from the first row: back, then defaults
  Press(kShot);
  Press(kSlow);   // back to the key configuration, still on its fifth row,
  headless::QueuePad(0);  // which waits for a release of its own
  Press(0x8, 4);
  headless::QueuePad(kShot);  // any button leaves from the first row
  KeyConfigScreen();
  EXPECT_EQ(GetKeyBinding(3, 0), kKeyUp);
  EXPECT_EQ(GetKeyBinding(3, 1), kKeyW);
  EXPECT_NE(folder.Read("save/settings.txt").find("key_up = UP W\n"), std::string::npos);
  EXPECT_EQ(headless::QueuedFrames(), 0) << "every press was taken where it was meant";
}

}  // namespace
