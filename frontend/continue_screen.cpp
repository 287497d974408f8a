// The continue screen after a lost story stage: yes or no, the credits left
// and one hint picked with the C library's generator.
#include "frontend/continue_screen.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/frame_service.h"
#include "core/music.h"
#include "core/text.h"
#include "frontend/scenes.h"
#include "platform/kit.h"
#include "stage/world_state.h"
#include "ui/menu.h"

namespace {

constexpr int kAnswerContinue = 1;
constexpr int kAnswerGiveUp = 2;
constexpr int kTimeLimit = 840;

// Slots 12 and 13 both hold Garo's tip: the last two draws of that pair land there.
constexpr TextKey kHints[kContinueHints] = {
    "continue.hint_enemy_positions",   "continue.hint_invincible_time",
    "continue.hint_extend",            "continue.hint_shoot_in_near",
    "continue.hint_ground_enemies",    "continue.hint_power_up",
    "continue.hint_shot_power",        "continue.hint_boss_time",
    "continue.hint_greedy_notes",      "continue.hint_saving_special",
    "continue.hint_special_in_danger", "continue.hint_special_on_boss",
    "continue.hint_garo",              "continue.hint_garo",
};

constexpr const char* kChoices[2] = {"Yes", "No"};

}  // namespace

int ContinueHintSlot(int randomValue, int stageFrames, int character) {
  const int d = int(((int64_t(randomValue) + stageFrames) % 10 + 10) % 10);
  if (d < 8) return d;
  // The last two draws: characters 0 and 1 get the tips about the note
  // special, Garo's pair its own tip, the others keep 8 or 9.
  if (character == 0 || character == 1) return d + 2;
  if (character == 2) return d + 4;
  return d;
}

int ContinueScreen() {
  const int background = LoadImageOrDie("data\\continue.bmp");
  ResetMenuGlow();
  MenuInput input;
  int cursor = 0;
  int frames = 0;
  const char* hint = Text(kHints[ContinueHintSlot(std::rand(), RunFrameCounter, CurrentGame.character)]);
  SetFontSize(24);
  PlayMusic(kContinueSong);
  int answer = 0;
  while (answer == 0) {
    SetBlendMode(kBlendNone, 255);
    DrawImageRotated(320, 240, 1.0, 0.0, background, 0);
    DrawFontText(2, 96, 384, Text("continue.question"));
    char credit[32];
    std::snprintf(credit, sizeof credit, "Credit %3d", int(CreditsLeft));
    DrawFontText(2, 96, 416, credit);
    DrawTextMenu(480, 2, cursor, kChoices);
    SetBlendMode(kBlendNone, 255);  // the hint stays white whatever the menu left
    DrawWrappedText(96, 224, 18, 24, hint);
    input.Read();
    if (input.TakeDown()) {
      PlayCursorSound();
      cursor = 1 - cursor;
    }
    if (input.TakeUp()) {
      PlayCursorSound();
      cursor = 1 - cursor;
    }
    if (input.TakeConfirm()) {
      PlayDecisionSound();
      answer = cursor == 0 ? kAnswerContinue : kAnswerGiveUp;
    }
    ++frames;
    if (frames > kTimeLimit && answer == 0) answer = kAnswerGiveUp;
    EndFrame();
  }
  FreeImage(background);
  return answer;
}
