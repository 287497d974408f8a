// The name entry screen: a grid of characters whose cells swell and brighten
// under the cursor, a delete cell and an end cell.
#include <algorithm>
#include <string>

#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "core/text.h"
#include "platform/kit.h"
#include "records/background.h"
#include "records/player_name.h"
#include "ui/menu.h"

namespace {

// 16 by 3 gives 48 positions for 46 cells, so row 2 ends at column 13.
constexpr int kColumns = 16;
constexpr int kRows = 3;
constexpr int kGridFont = 2;
constexpr int kAnimationStep = 16;
constexpr int kRestOpacity = 128, kCursorOpacity = 384;
constexpr int kRestSize = 255, kCursorSize = 512;


struct CellLook {
  int opacity = 0;
  int size = 0;
};

// Steps by 16 toward target, then clamps into lo..hi so an overshoot stops at the bound: size
// rising from 255 reaches 511 after 16 steps, then 512.
int StepToward(int value, int target, int lo, int hi) {
  if (value < target) value += kAnimationStep;
  else if (value > target) value -= kAnimationStep;
  return std::clamp(value, lo, hi);
}

class NameEntry {
 public:
  // The last name, to keep or change; empty until the player has one.
  NameEntry() : name_(PlayerNameChosen ? PlayerName : "") {}

  // One frame; true once the name is finished.
  bool Frame(int wall) {
    DrawWallPicture(wall);
    Animate();
    if (HandleInput()) return true;
    // Snaps a cursor past the last cell onto column 13: Down from row 1 column 15 gives cell 47,
    // which becomes 45.
    if (Cell() > kEndCell) column_ = kEndCell % kColumns;
    Draw();
    EndFrame();
    return false;
  }

  const std::string& Name() const { return name_; }

 private:
  int Cell() const { return row_ * kColumns + column_; }

  void Animate() {
    for (int j = 0; j < kNameGridCells; ++j) {
      const bool under = j == Cell();
      CellLook& look = looks_[j];
      look.opacity = StepToward(look.opacity, under ? kCursorOpacity : kRestOpacity, kRestOpacity,
                                kCursorOpacity);
      look.size = StepToward(look.size, under ? kCursorSize : kRestSize, kRestSize, kCursorSize);
    }
  }

  void Move(int rowStep, int columnStep) {
    // Left and Up add count minus one rather than subtract one, keeping the remainder
    // non-negative: column 0 plus 15 gives 15.
    row_ = (row_ + rowStep) % kRows;
    column_ = (column_ + columnStep) % kColumns;
    PlayCursorSound();
    accepted_ = true;
  }

  // Returns true when the entry is finished.
  bool Confirm() {
    PlayDecisionSound();
    accepted_ = true;
    const int c = Cell();
    if (c < kDeleteCell) {
      // A name of 8 takes no more; the eighth character finishes the entry at once.
      if (int(name_.size()) >= kPlayerNameLength) return false;
      name_ += char(NameEntryGrid[c]);
      return int(name_.size()) == kPlayerNameLength;
    }
    if (c == kDeleteCell) {
      if (!name_.empty()) name_.pop_back();
      return false;
    }
    // The end cell, and cell 47 on the first frame before the snap, finish the entry.
    return true;
  }

  bool HandleInput() {
    const int bits = input_.Read();
    accepted_ = false;
    if (bits != 0) {
      // Two directions held together each move, giving a diagonal step.
      if (bits & kPadDown) Move(1, 0);
      if (bits & kPadLeft) Move(0, kColumns - 1);
      if (bits & kPadRight) Move(0, 1);
      if (bits & kPadUp) Move(kRows - 1, 0);
      if ((bits & ButtonMap[1]) != 0 && Confirm()) return true;
      if ((bits & ButtonMap[2]) != 0 && !name_.empty()) {
        name_.pop_back();
        PlayDecisionSound();
        accepted_ = true;
      }
    }
    // Any move, confirm or deletion waits for release, so a held button acts once.
    if (accepted_) input_.WaitForRelease();
    return false;
  }

  void Draw() const {
    DrawFontText(kGridFont, 64, 16, Text("name_entry.title"));
    DrawFontTextScaled(kGridFont, 64, 64, name_.c_str(), 255, 255);
    for (int j = 0; j < kNameGridCells; ++j) {
      SetBlendMode(kBlendAlpha, looks_[j].opacity);
      // Cells lie 32 pixels apart from 76,144; size / 255 scales each glyph from 1.0 to about 2.0.
      DrawImageRotated(76 + 32 * (j % kColumns), 144 + 32 * (j / kColumns), looks_[j].size / 255.0,
                       0.0, FontGlyphTable[kGridFont * 256 + NameEntryGrid[j]], 1);
    }
  }

  std::string name_;
  // Starts past the end cell; the first frame pulls it back onto it.
  int row_ = kRows - 1;
  int column_ = kColumns - 1;
  CellLook looks_[kNameGridCells];
  MenuInput input_;
  bool accepted_ = false;
};

}  // namespace

void RunNameEntry() {
  const int wall = LoadWallPicture();
  NameEntry entry;
  while (!entry.Frame(wall)) {
  }
  FreeImage(wall);
  // Filtered before storing, so an empty entry is saved as the replacement name.
  StorePlayerName(FilterName(entry.Name()));
}
