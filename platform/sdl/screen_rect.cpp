// What both ways of taking a screenshot share: the rectangle asked for, cut
// to the screen, and the BMP file made from the render target's pixels at
// the screen's own size.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/common/bmp_image.h"
#include "platform/kit.h"
#include "platform/sdl/backend.h"

namespace sdlkit {

bool ScreenRect(int x1, int y1, int x2, int y2, SDL_Rect* area) {
  x1 = std::clamp(x1, 0, kScreenWidth);
  x2 = std::clamp(x2, 0, kScreenWidth);
  y1 = std::clamp(y1, 0, kScreenHeight);
  y2 = std::clamp(y2, 0, kScreenHeight);
  if (x2 <= x1 || y2 <= y1) return false;
  *area = SDL_Rect{x1, y1, x2 - x1, y2 - y1};
  return true;
}

namespace {

// The part of the render target that shows `area` of the screen. Where a
// logical size scales the drawing (a browser's canvas in full screen), the
// screen's pixels are larger than the target's and sit in the middle of it,
// letterboxed, as SDL places them.
SDL_Rect TargetPixels(SDL_Renderer* renderer, const SDL_Rect& area) {
  int logicalW = 0;
  int logicalH = 0;
  SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
  if (logicalW <= 0 || logicalH <= 0) return area;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  int outW = 0;
  int outH = 0;
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  const int left = (outW - int(logicalW * scaleX)) / 2;
  const int top = (outH - int(logicalH * scaleY)) / 2;
  const auto scaled = [](int length, float scale) { return std::max(1, int(std::lround(length * scale))); };
  return SDL_Rect{left + int(std::lround(area.x * scaleX)), top + int(std::lround(area.y * scaleY)),
                  scaled(area.w, scaleX), scaled(area.h, scaleY)};
}

}  // namespace

int SaveTargetRect(SDL_Renderer* renderer, const SDL_Rect& area, const char* path) {
  const SDL_Rect read = TargetPixels(renderer, area);
  std::vector<uint32_t> target(size_t(read.w) * size_t(read.h));  // 0xRRGGBB, rows top-down
  if (SDL_RenderReadPixels(renderer, &read, SDL_PIXELFORMAT_RGB888, target.data(),
                           read.w * int(sizeof(uint32_t))) != 0) {
    return -1;
  }
  // One target pixel for each screen pixel, the one at its top left.
  std::vector<uint32_t> pixels(size_t(area.w) * size_t(area.h));
  for (int row = 0; row < area.h; ++row) {
    const int targetRow = row * read.h / area.h;
    for (int column = 0; column < area.w; ++column) {
      pixels[size_t(row) * area.w + column] =
          target[size_t(targetRow) * read.w + size_t(column * read.w / area.w)];
    }
  }
  const std::vector<uint8_t> bytes = EncodeBmp24(area.w, area.h, pixels.data());
  return WriteSaveFileAtomically(path, bytes.data(), bytes.size());
}

}  // namespace sdlkit
