// The frames in a browser: the game draws straight on the page's canvas.
// Drawing into a texture and copying it onto the canvas, as a desktop does,
// would make the page wait for the GPU at every frame: WebGL answers the
// framebuffer check that comes with each switch to a texture only after all
// the drawing sent before it is done, and the page stands still until then.
//
// The canvas keeps one pixel for each of the screen's, whatever the
// display's pixel ratio, and the page scales it (page.css); where SDL makes
// it larger (full screen), the renderer's logical size scales the drawing.
// What the canvas shows is gone once the browser has shown it, so a
// screenshot comes from the next frame, read just before it is shown.
#include "platform/kit.h"
#include "platform/sdl/backend.h"
#include "platform/web/sdl/waiting_screenshot.h"

namespace sdlkit {

const Uint32 kFrameWindowFlags = 0;

bool OpenFrames() {
  SDL_Renderer* renderer = Renderer();
  if (SDL_RenderSetLogicalSize(renderer, kScreenWidth, kScreenHeight) != 0) return false;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  return true;
}

void CloseFrames() {}

void BindBackBuffer() {
  SDL_Renderer* renderer = Renderer();
  if (renderer == nullptr) return;
  FlushSprites();
  SDL_RenderSetClipRect(renderer, &ClipArea());
}

// A hidden page's canvas is not shown anyway.
void ShowFrame(bool /*visible*/) {
  SaveWaitingScreenshot();
  SDL_RenderPresent(Renderer());
  BindBackBuffer();
}

}  // namespace sdlkit
