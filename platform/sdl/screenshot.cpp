// Screenshots: a rectangle of the frame presented last, as a 24-bit BMP.
#include <algorithm>
#include <string>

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
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, x2 - x1, y2 - y1, 24, SDL_PIXELFORMAT_BGR24);
  if (shot == nullptr) return -1;
  FlushSprites();
  SDL_SetRenderTarget(renderer, PresentedFrame());
  SDL_Rect area{x1, y1, x2 - x1, y2 - y1};
  int read = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_BGR24, shot->pixels, shot->pitch);
  BindBackBuffer();
  int saved = read == 0 ? SDL_SaveBMP(shot, HostPath(path).c_str()) : -1;
  SDL_FreeSurface(shot);
  return saved == 0 ? 0 : -1;
}
