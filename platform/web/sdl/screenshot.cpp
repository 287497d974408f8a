// Screenshots in a browser: the canvas no longer holds the frame presented
// last, so the rectangle is taken from the next frame when it is complete.
#include <string>

#include "platform/kit.h"
#include "platform/sdl/backend.h"
#include "platform/web/sdl/waiting_screenshot.h"

namespace sdlkit {
namespace {

struct Waiting {
  bool asked = false;
  SDL_Rect area{};
  std::string path;
};

Waiting waiting;

}  // namespace

void SaveWaitingScreenshot() {
  if (!waiting.asked) return;
  waiting.asked = false;
  FlushSprites();
  SaveTargetRect(Renderer(), waiting.area, waiting.path.c_str());
}

}  // namespace sdlkit

using namespace sdlkit;

int SaveScreenRect(int x1, int y1, int x2, int y2, const char* path) {
  SDL_Rect area;
  if (Renderer() == nullptr || path == nullptr || !ScreenRect(x1, y1, x2, y2, &area)) return -1;
  waiting = Waiting{true, area, path};
  return 0;
}
