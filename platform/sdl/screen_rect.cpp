// What both ways of taking a screenshot share: the rectangle asked for, cut
// to the screen, and the BMP file made from the render target's pixels.
#include <algorithm>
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

int SaveTargetRect(const SDL_Rect& area, const char* path) {
  std::vector<uint32_t> pixels(size_t(area.w) * size_t(area.h));  // 0xRRGGBB, rows top-down
  if (SDL_RenderReadPixels(Renderer(), &area, SDL_PIXELFORMAT_RGB888, pixels.data(),
                           area.w * int(sizeof(uint32_t))) != 0) {
    return -1;
  }
  const std::vector<uint8_t> bytes = EncodeBmp24(area.w, area.h, pixels.data());
  return WriteSaveFileAtomically(path, bytes.data(), bytes.size());
}

}  // namespace sdlkit
