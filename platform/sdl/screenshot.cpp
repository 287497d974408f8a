// Screenshots: a rectangle of the frame presented last, as a 24-bit BMP.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/common/bmp_image.h"
#include "platform/kit.h"
#include "platform/sdl/backend.h"

using namespace sdlkit;

int SaveScreenRect(int x1, int y1, int x2, int y2, const char* path) {
  SDL_Renderer* renderer = Renderer();
  if (renderer == nullptr || path == nullptr) return -1;
  x1 = std::clamp(x1, 0, kScreenWidth);
  x2 = std::clamp(x2, 0, kScreenWidth);
  y1 = std::clamp(y1, 0, kScreenHeight);
  y2 = std::clamp(y2, 0, kScreenHeight);
  if (x2 <= x1 || y2 <= y1) return -1;
  const int w = x2 - x1;
  const int h = y2 - y1;
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));  // 0xRRGGBB, rows top-down
  FlushSprites();
  SDL_SetRenderTarget(renderer, PresentedFrame());
  SDL_Rect area{x1, y1, w, h};
  const int read = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGB888, pixels.data(),
                                        w * int(sizeof(uint32_t)));
  BindBackBuffer();
  if (read != 0) return -1;
  const std::vector<uint8_t> bytes = EncodeBmp24(w, h, pixels.data());
  return WriteSaveFileAtomically(path, bytes.data(), bytes.size());
}
