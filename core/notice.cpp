/*
 * Blocks for `frames` frames, drawing the lines again in each one; zero or fewer frames draws
 * nothing.
 */
#include "core/notice.h"

#include "core/bitmap_font.h"
#include "core/frame_service.h"

void ShowNotice(int font, const char* line1, const char* line2, int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    DrawFontText(font, 16, 16, line1);
    if (line2 != nullptr) DrawFontText(font, 16, 32, line2);
    EndFrame();
  }
}
