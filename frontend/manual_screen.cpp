/*
 * Draws the manual picture centred on the screen every frame until confirm is pressed, then plays
 * the decision sound and frees the picture.
 */
#include "frontend/manual_screen.h"

#include "core/asset_tables.h"
#include "core/frame_service.h"
#include "platform/kit.h"
#include "ui/menu.h"

void ManualScreen() {
  const int picture = LoadImageOrDie("data\\manual.bmp");
  MenuInput input;
  bool done = false;
  while (!done) {
    SetBlendMode(kBlendNone, 255);
    DrawImageRotated(320, 240, 1.0, 0.0, picture, 0);
    input.Read();
    if (input.TakeConfirm()) {
      PlayDecisionSound();
      done = true;
    }
    EndFrame();
  }
  FreeImage(picture);
}
