// The choice between the story and the score attack of one stage, shown
// before every game once score attack is bought.
#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/frame_service.h"
#include "frontend/scenes.h"
#include "platform/kit.h"
#include "ui/menu.h"

namespace {

constexpr int kModes = 7;
constexpr int kTimeLimit = 600;
constexpr int kMenuX = 146;

constexpr const char* kModeLabels[kModes] = {
    "\xBD\xC4\xB0\xD8\xB0\xD3\xB0\xC4\xDE",  // ｽﾄｰﾘｰﾓｰﾄﾞ
    "\xBD\xBA\xB1\xB1\xC0\xAF\xB8" "1" "\xD2\xDD",  // ｽｺｱｱﾀｯｸ1ﾒﾝ
    "\xBD\xBA\xB1\xB1\xC0\xAF\xB8" "2" "\xD2\xDD",  // ｽｺｱｱﾀｯｸ2ﾒﾝ
    "\xBD\xBA\xB1\xB1\xC0\xAF\xB8" "3" "\xD2\xDD",  // ｽｺｱｱﾀｯｸ3ﾒﾝ
    "\xBD\xBA\xB1\xB1\xC0\xAF\xB8" "4" "\xD2\xDD",  // ｽｺｱｱﾀｯｸ4ﾒﾝ
    "\xBD\xBA\xB1\xB1\xC0\xAF\xB8" "5" "\xD2\xDD",  // ｽｺｱｱﾀｯｸ5ﾒﾝ
    "\xBD\xBA\xB1\xB1\xC0\xAF\xB8" "6" "\xD2\xDD",  // ｽｺｱｱﾀｯｸ6ﾒﾝ
};

}  // namespace

int StageSelect() {
  const int background = LoadImageOrDie("data\\wall.bmp");
  ResetMenuGlow();
  MenuInput input;
  int cursor = 0;
  int frames = 0;
  int chosen = -1;
  while (chosen < 0) {
    SetBlendMode(kBlendNone, 255);
    DrawImageRotated(320, 240, 1.0, 0.0, background, 0);
    DrawFontText(2, kMenuX, 64, "StageSelect");
    DrawTextMenu(kMenuX, kModes, cursor, kModeLabels);
    input.Read();
    if (input.TakeDown()) {
      PlayCursorSound();
      cursor = (cursor + 1) % kModes;
    }
    if (input.TakeUp()) {
      PlayCursorSound();
      cursor = (cursor + kModes - 1) % kModes;
    }
    if (input.TakeConfirm()) {
      PlayDecisionSound();
      chosen = cursor;
    }
    // Nobody at the controls: the row under the cursor is taken.
    if (++frames > kTimeLimit && chosen < 0) chosen = cursor;
    EndFrame();
  }
  FreeImage(background);
  return chosen;
}
