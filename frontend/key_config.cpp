#include "frontend/key_config.h"

#include <bit>

#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "core/save_file.h"
#include "core/text.h"
#include "frontend/keyboard_config.h"
#include "platform/kit.h"
#include "ui/menu.h"

namespace {

// The fifth row leads to the keyboard bindings, on the confirm button only:
// cancel leaves, the other buttons do nothing there, as on a blank row.
enum KeyConfigRow : int { kRowBack, kRowShot, kRowSlow, kRowDefaults, kRowKeyboard, kKeyConfigRows };

constexpr TextKey kRowLabels[kKeyConfigRows] = {
    "menu.back", "key_config.shot", "key_config.slow", "key_config.defaults", "key_config.keyboard",
};

constexpr int kMenuX = 146;
constexpr int kNumberX = 274;

// Pad button number (1..8) of a mask: its highest button bit; 0 for none.
int ButtonNumber(int mask) { return std::bit_width(unsigned(mask & kMenuButtonBits) >> 4); }

void DrawAssignment(int row, int cursor) {
  const int alpha = row == cursor ? 255 : 64;
  DrawFontNumberAlpha(ButtonNumber(ButtonMap[row]), kNumberX, TextMenuRowY(kKeyConfigRows, row), 3,
                      alpha, 2);
}

// A button row takes any single button pressed on it, even the one now
// bound to the other logical button; a chord changes nothing.
void AssignButton(int row, int bits) {
  const unsigned buttons = unsigned(bits & kMenuButtonBits) >> 4;
  if (std::has_single_bit(buttons)) ButtonMap[row] = bits & kMenuButtonBits;
}

ExitHook outerExitHook = nullptr;

// Leaving the program from this screen keeps the new buttons, and what the
// menu around it keeps when the program ends there.
void SaveKeysAtExit() {
  SetSaveNoticeDue(false);  // the kit is going: nothing can be shown
  SaveKeyConfig();
  if (outerExitHook != nullptr) outerExitHook();
}

}  // namespace

void KeyConfigScreen() {
  ResetMenuGlow();
  MenuInput input;
  int cursor = 0;
  outerExitHook = SetExitHook(&SaveKeysAtExit);
  bool leaving = false;
  while (!leaving) {
    DrawTextMenu(kMenuX, kKeyConfigRows, cursor, kRowLabels);
    DrawFontText(2, kMenuX, 64, Text("key_config.title"));
    DrawAssignment(kRowShot, cursor);
    DrawAssignment(kRowSlow, cursor);
    const int bits = input.Read();
    if (input.TakeDown()) {
      PlayCursorSound();
      cursor = (cursor + 1) % kKeyConfigRows;
    }
    if (input.TakeUp()) {
      PlayCursorSound();
      cursor = (cursor + kKeyConfigRows - 1) % kKeyConfigRows;
    }
    // Cancel backs out as on every other screen, except on the rows that
    // take the button pressed.
    const bool takesButtons = cursor == kRowShot || cursor == kRowSlow;
    if (!takesButtons && input.TakeCancel()) {
      PlayDecisionSound();
      leaving = true;
    } else if (input.TakeAnyButton()) {
      PlayDecisionSound();
      switch (cursor) {
        case kRowBack: leaving = true; break;
        case kRowShot:
        case kRowSlow: AssignButton(cursor, bits); break;
        case kRowDefaults: SetDefaultButtonMap(); break;
        case kRowKeyboard:
          if ((bits & kMenuButtonBits) != ButtonMap[1]) break;
          KeyboardConfigScreen();
          input.WaitForRelease();
          break;
        default: break;
      }
    }
    EndFrame();
  }
  SetExitHook(outerExitHook);
  SaveKeyConfig();
}
