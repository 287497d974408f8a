#include "frontend/key_config.h"

#include <bit>

#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "frontend/keyboard_config.h"
#include "frontend/menu.h"
#include "platform/kit.h"

namespace {

// The fifth row leads to the keyboard bindings, on the confirm button only:
// the other buttons do nothing there, as on a blank row.
enum KeyConfigRow : int { kRowBack, kRowShot, kRowSlow, kRowDefaults, kRowKeyboard, kKeyConfigRows };

constexpr const char* kRowLabels[kKeyConfigRows] = {
    "\xD3\xC4\xDE\xD9",                  // ﾓﾄﾞﾙ
    "\xBC\xAE\xAF\xC4",                  // ｼｮｯﾄ
    "\xBD\xDB\xB0",                      // ｽﾛｰ
    "\xBC\xAE\xB7\xBE\xAF\xC3\xB2",      // ｼｮｷｾｯﾃｲ
    "\xB7\xB0\xCE\xDE\xB0\xC4\xDE",      // ｷｰﾎﾞｰﾄﾞ
};
// ｷｰｺﾝﾌｨｸﾞ
constexpr const char* kTitle = "\xB7\xB0\xBA\xDD\xCC\xA8\xB8\xDE";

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

}  // namespace

void KeyConfigScreen() {
  ResetMenuGlow();
  MenuInput input;
  int cursor = 0;
  bool leaving = false;
  while (!leaving) {
    DrawTextMenu(kMenuX, kKeyConfigRows, cursor, kRowLabels);
    DrawFontText(2, kMenuX, 64, kTitle);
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
    if (input.TakeAnyButton()) {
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
  SaveKeyConfig();
}
