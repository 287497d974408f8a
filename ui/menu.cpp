/*
 * Shares menu state across scenes through the global MenuGlow array and its floor and ceiling,
 * which StepMenuGlow moves a fixed step per call. DrawTextMenu relies on that: each call steps the
 * glow once, draws spreading ghost copies of the selected label from its glow value, then draws
 * every row on top. MenuInput turns the pad into one action per press: Read() takes the frame's
 * bits, and any Take* that answers true blocks further input until all pad bits are released.
 */
#include "ui/menu.h"

#include <algorithm>

#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/text.h"
#include "platform/kit.h"

MenuGlowSlot MenuGlow[kMenuGlowSlots];
int32_t MenuGlowFloor = 64;
int32_t MenuGlowCeiling = 255;

namespace {

constexpr int kGlowStart = 128;
constexpr int kMenuFont = 2;
constexpr int kGhosts = 16;
constexpr int kRowOpacity = 64;
constexpr int kRowHeight = 32;
constexpr int kLastRowSlot = 14;  // (14 - count) * 32 puts the last row at 416

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

void ResetMenuGlow() {
  MenuGlowCeiling = 255;
  MenuGlowFloor = 64;
  // Both target and value start at 128, so a newly opened menu fades from the middle rather than
  // jumping.
  for (MenuGlowSlot& slot : MenuGlow) slot = {kGlowStart, kGlowStart};
}

// Slots from count up to 15 keep their old targets but are still stepped and clamped. Example with
// step 8: a selected value of 128 reaches 248 after 15 calls, and the 16th gives 256, clamped to
// 255.
void StepMenuGlow(int count, int selected, int step) {
  count = std::clamp(count, 0, kMenuGlowRows);
  for (int i = 0; i < count; ++i) MenuGlow[i].target = MenuGlowFloor;
  if (selected >= 0 && selected < count) MenuGlow[selected].target = MenuGlowCeiling;
  for (int i = 0; i < kMenuGlowRows; ++i) {
    MenuGlowSlot& slot = MenuGlow[i];
    slot.value = std::clamp(slot.value + step * Sign(slot.target - slot.value), MenuGlowFloor,
                            MenuGlowCeiling);
  }
}

// Example with count 3: (14 - 3) * 32 = 352, so the rows sit at 352, 384 and 416.
int TextMenuRowY(int count, int row) { return (kLastRowSlot - count) * kRowHeight + kRowHeight * row; }

void DrawTextMenu(int x, int count, int selected, const TextKey* labels) {
  const char* texts[kMenuGlowRows];
  // The clamp to at least 1 means labels must hold one entry even when count is 0. texts holds at
  // most kMenuGlowRows entries.
  count = std::clamp(count, 1, kMenuGlowRows);
  for (int i = 0; i < count; ++i) texts[i] = Text(labels[i]);
  DrawTextMenu(x, count, selected, texts);
}

void DrawTextMenu(int x, int count, int selected, const char* const* labels) {
  count = std::clamp(count, 1, kMenuGlowRows);
  StepMenuGlow(count, selected);
  if (selected >= 0 && selected < count) {
    const int g = MenuGlow[selected].value;
    // The ghosts close in and grow stronger as the glow rises. At g = 64 they are 23 px apart with
    // opacity 0; at g = 255 they all sit on the row with opacity 47.
    const int spread = (255 - g) / 8;
    const int y = TextMenuRowY(count, selected);
    for (int j = 0; j < kGhosts; ++j) {
      DrawFontTextScaled(kMenuFont, x + j * spread, y, labels[selected], 255, (g - 64) / 4);
      DrawFontTextScaled(kMenuFont, x - j * spread, y, labels[selected], 255, (g - 64) / 4);
    }
  }
  // The plain rows are drawn after the ghosts, so every label lies on top of its halo.
  for (int i = 0; i < count; ++i) {
    DrawFontTextScaled(kMenuFont, x, TextMenuRowY(count, i), labels[i], 255, kRowOpacity);
  }
}

int MenuInput::Read() {
  const int pad = ReadPadState(kPadAndKeyboard);
  // Only a frame with no menu bits at all ends the wait, so a held chord counts once and a new
  // press counts on a later frame.
  if ((pad & kMenuPadBits) == 0) waitForRelease_ = false;
  bits_ = waitForRelease_ ? 0 : pad & kMenuPadBits;
  return bits_;
}

// The bits_ != 0 test stops an idle frame from matching a map entry that is zero.
bool MenuInput::TakeConfirm() { return Take(bits_ != 0 && (bits_ & kMenuButtonBits) == ButtonMap[1]); }

bool MenuInput::TakeCancel() { return Take(bits_ != 0 && (bits_ & kMenuButtonBits) == ButtonMap[2]); }

void PlayCursorSound() { PlayMenuSound(CursorSound); }

void PlayDecisionSound() { PlayMenuSound(ButtonSound); }
