// Rows: the twelve controls, "DEFAULTS" and "BACK". On a control row left
// and right choose which of its two keys to change, confirm waits for a key
// (Backspace leaves the place empty), cancel leaves. The bindings take effect
// at once and are saved with the settings when the screen is left. Esc
// cannot be bound: it ends the program at any frame.
#include "frontend/keyboard_config.h"

#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "ui/menu.h"
#include "platform/kit.h"

namespace {

constexpr int kKeyBackspace = 14;

struct ControlRow {
  int control;  // the pad bit 1 << control
  const char* label;
};

// Directions first, as the player reads them, then the pad buttons.
constexpr ControlRow kControlRows[] = {
    {3, "UP"},        {0, "DOWN"},      {1, "LEFT"},      {2, "RIGHT"},
    {4, "BUTTON 1"},  {5, "BUTTON 2"},  {6, "BUTTON 3"},  {7, "BUTTON 4"},
    {8, "BUTTON 5"},  {9, "BUTTON 6"},  {10, "BUTTON 7"}, {11, "BUTTON 8"},
};
constexpr int kControlRowCount = sizeof kControlRows / sizeof kControlRows[0];
constexpr int kRowDefaults = kControlRowCount;
constexpr int kRowBack = kControlRowCount + 1;
constexpr int kRowCount = kControlRowCount + 2;

constexpr int kFont = 1;
constexpr int kLabelX = 48;
constexpr int kUseX = 168;
constexpr int kKeyX[kKeysPerControl] = {336, 480};
constexpr int kTopY = 80;
constexpr int kRowStep = 24;
constexpr int kHelpY = 440;
constexpr int kDim = 96;

int RowY(int row) { return kTopY + kRowStep * row; }

// What a pad button does in the game, so the player knows what to bind.
const char* UseOf(int control) {
  const int bit = 1 << control;
  if (bit == ButtonMap[1]) return "SHOT";
  if (bit == ButtonMap[2]) return "SLOW";
  switch (bit) {
    case kPadButton3: return "FAST";
    case kPadButton6: return "PHOTO";
    case kPadButton7: return "PAUSE";
    default: return "";
  }
}

struct Cursor {
  int row = 0;
  int slot = 0;
  bool waitingForKey = false;
  bool keysReleased = false;
};

void DrawRows(const Cursor& cursor) {
  for (int row = 0; row < kControlRowCount; ++row) {
    const ControlRow& c = kControlRows[row];
    const bool selected = row == cursor.row;
    DrawFontTextScaled(kFont, kLabelX, RowY(row), c.label, 255, selected ? 255 : kDim);
    DrawFontTextScaled(kFont, kUseX, RowY(row), UseOf(c.control), 255, kDim);
    for (int slot = 0; slot < kKeysPerControl; ++slot) {
      const int key = GetKeyBinding(c.control, slot);
      const bool chosen = selected && slot == cursor.slot;
      const char* name = chosen && cursor.waitingForKey ? "?" : (key == 0 ? "-" : KeyName(key));
      DrawFontTextScaled(kFont, kKeyX[slot], RowY(row), name, 255, chosen ? 255 : kDim);
    }
  }
  DrawFontTextScaled(kFont, kLabelX, RowY(kRowDefaults), "DEFAULTS", 255,
                     cursor.row == kRowDefaults ? 255 : kDim);
  DrawFontTextScaled(kFont, kLabelX, RowY(kRowBack), "BACK", 255,
                     cursor.row == kRowBack ? 255 : kDim);
  DrawFontText(2, kLabelX, 32, "KEYBOARD");
  DrawFontText(kFont, kLabelX, kHelpY,
               cursor.waitingForKey ? "PRESS A KEY  (BACKSPACE: NONE)" : "CONFIRM: CHANGE  CANCEL: BACK");
}

// Waits for every key to be let go (the confirm key may be one), then binds
// the first key pressed.
void TakeKey(Cursor& cursor) {
  const int key = GetPressedKey();
  if (!cursor.keysReleased) {
    cursor.keysReleased = key == 0;
    return;
  }
  if (key == 0) return;
  SetKeyBinding(kControlRows[cursor.row].control, cursor.slot, key == kKeyBackspace ? 0 : key);
  PlayDecisionSound();
  cursor.waitingForKey = false;
}

// Returns true when the screen is to be left.
bool Navigate(Cursor& cursor, MenuInput& input) {
  input.Read();
  if (input.TakeDown()) {
    PlayCursorSound();
    cursor.row = (cursor.row + 1) % kRowCount;
  }
  if (input.TakeUp()) {
    PlayCursorSound();
    cursor.row = (cursor.row + kRowCount - 1) % kRowCount;
  }
  if (cursor.row < kControlRowCount && (input.TakeLeft() || input.TakeRight())) {
    PlayCursorSound();
    cursor.slot = 1 - cursor.slot;
  }
  if (input.TakeCancel()) {
    PlayDecisionSound();
    return true;
  }
  if (!input.TakeConfirm()) return false;
  PlayDecisionSound();
  if (cursor.row == kRowBack) return true;
  if (cursor.row == kRowDefaults) {
    ResetKeyBindings();
  } else {
    cursor.waitingForKey = true;
    cursor.keysReleased = false;
  }
  return false;
}

}  // namespace

void KeyboardConfigScreen() {
  MenuInput input;
  Cursor cursor;
  bool leaving = false;
  while (!leaving) {
    DrawRows(cursor);
    if (cursor.waitingForKey) {
      TakeKey(cursor);
      if (!cursor.waitingForKey) input.WaitForRelease();
    } else {
      leaving = Navigate(cursor, input);
    }
    EndFrame();
  }
  SaveSettings();
}
