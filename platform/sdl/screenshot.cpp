// Screenshots: a rectangle of the frame presented last, as a 24-bit BMP.
#include "platform/kit.h"
#include "platform/sdl/backend.h"

using namespace sdlkit;

int SaveScreenRect(int x1, int y1, int x2, int y2, const char* path) {
  SDL_Rect area;
  if (Renderer() == nullptr || path == nullptr || !ScreenRect(x1, y1, x2, y2, &area)) return -1;
  FlushSprites();
  SDL_SetRenderTarget(Renderer(), PresentedFrame());
  const int saved = SaveTargetRect(Renderer(), area, path);
  BindBackBuffer();
  return saved;
}
