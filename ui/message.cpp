/*
 * Shows a message on a loop that runs its own frames until a button is pressed. It uses MenuInput
 * for the press and the menu's decision sound.
 */
#include "ui/message.h"

#include "core/bitmap_font.h"
#include "core/frame_service.h"
#include "core/text.h"
#include "platform/kit.h"
#include "ui/menu.h"

namespace {

constexpr int kFontSize = 16;
constexpr int kTextX = 32;
constexpr int kTextY = 160;
constexpr int kWidthChars = 36;  // full-width characters: up to x = 608
constexpr int kLineStep = 24;
constexpr int kHintFont = 1;
constexpr int kHintX = 32;
constexpr int kHintY = 400;

}  // namespace

void ShowMessageUntilButton(const char* text) {
  MenuInput input;
  SetFontSize(kFontSize);
  for (;;) {
    DrawWrappedText(kTextX, kTextY, kWidthChars, kLineStep, text);
    DrawFontText(kHintFont, kHintX, kHintY, Text("message.press_button"));
    // A fresh MenuInput starts out waiting for release, so a button held on entry is ignored until
    // it has been let go.
    input.Read();
    const bool pressed = input.TakeAnyButton();
    // The frame is ended on every pass, including the frame with the press, before the sound plays
    // and the function returns.
    EndFrame();
    if (pressed) {
      PlayDecisionSound();
      return;
    }
  }
}
