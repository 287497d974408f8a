// The frames on a desktop: the game draws into one of two 640x480 textures
// while the other holds the frame shown last, so that a screenshot can still
// read it; a present scales the finished one into the window, letterboxed.
#include <algorithm>
#include <cmath>

#include "platform/kit.h"
#include "platform/sdl/backend.h"

namespace sdlkit {
namespace {

struct Frames {
  SDL_Texture* textures[2] = {nullptr, nullptr};
  int back = 0;
};

Frames frames;

SDL_Texture* BackBuffer() { return frames.textures[frames.back]; }

// Where the 640x480 frame goes in an output of outW x outH: as large as fits
// with its shape kept, at a whole multiple when that loses little (sharp
// pixels), otherwise at the fractional size with smooth filtering.
SDL_Rect FramePlacement(int outW, int outH, bool* wholeMultiple) {
  double fit =
      std::min(static_cast<double>(outW) / kScreenWidth, static_cast<double>(outH) / kScreenHeight);
  double whole = std::floor(fit);
  double scale = fit;
  *wholeMultiple = whole >= 1.0 && whole / fit >= 0.75;
  if (*wholeMultiple) scale = whole;
  int w = static_cast<int>(std::lround(kScreenWidth * scale));
  int h = static_cast<int>(std::lround(kScreenHeight * scale));
  return SDL_Rect{(outW - w) / 2, (outH - h) / 2, w, h};
}

// Puts the back buffer on the screen, scaled into the window.
void ShowBackBuffer(SDL_Renderer* renderer) {
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  int outW = 0;
  int outH = 0;
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  bool wholeMultiple = false;
  SDL_Rect place = FramePlacement(outW, outH, &wholeMultiple);
  SDL_SetTextureScaleMode(BackBuffer(), wholeMultiple ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_RenderCopy(renderer, BackBuffer(), nullptr, &place);
  SDL_RenderPresent(renderer);
}

}  // namespace

const Uint32 kFrameWindowFlags = SDL_WINDOW_ALLOW_HIGHDPI;

bool OpenFrames() {
  SDL_Renderer* renderer = Renderer();
  for (SDL_Texture*& frame : frames.textures) {
    frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              kScreenWidth, kScreenHeight);
    if (frame == nullptr) return false;
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer, frame);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  frames.back = 0;
  return true;
}

void CloseFrames() {
  for (SDL_Texture*& frame : frames.textures) {
    if (frame != nullptr) SDL_DestroyTexture(frame);
    frame = nullptr;
  }
}

SDL_Texture* PresentedFrame() { return frames.textures[frames.back ^ 1]; }

void BindBackBuffer() {
  SDL_Renderer* renderer = Renderer();
  if (renderer == nullptr) return;
  FlushSprites();
  SDL_SetRenderTarget(renderer, BackBuffer());
  SDL_RenderSetClipRect(renderer, &ClipArea());
}

void ShowFrame(bool visible) {
  if (visible) ShowBackBuffer(Renderer());
  frames.back ^= 1;
  BindBackBuffer();
}

}  // namespace sdlkit
