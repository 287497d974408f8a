// The choice between the story and the score attack of one stage, shown
// before every game once score attack is bought.
#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/frame_service.h"
#include "core/game_constants.h"
#include "core/text.h"
#include "frontend/scenes.h"
#include "platform/kit.h"
#include "ui/menu.h"

namespace {

constexpr int kTimeLimit = 600;
constexpr int kMenuX = 146;

constexpr TextKey kModeLabels[kModeCount] = {
    "menu.story_mode",           "stage_select.score_attack_1", "stage_select.score_attack_2",
    "stage_select.score_attack_3", "stage_select.score_attack_4", "stage_select.score_attack_5",
    "stage_select.score_attack_6",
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
    DrawTextMenu(kMenuX, kModeCount, cursor, kModeLabels);
    input.Read();
    if (input.TakeDown()) {
      PlayCursorSound();
      cursor = (cursor + 1) % kModeCount;
    }
    if (input.TakeUp()) {
      PlayCursorSound();
      cursor = (cursor + kModeCount - 1) % kModeCount;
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
