// The window and the frame: a fixed 640x480 screen drawn into a texture and
// shown scaled, letterboxed, in a window or on the whole desktop.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/common/exit_hook.h"
#include "platform/common/game_folder.h"
#include "platform/kit.h"
#include "platform/sdl/audio_mixer.h"
#include "platform/sdl/backend.h"

namespace sdlkit {
namespace {

struct WindowSettings {
  bool windowed = false;  // the kit starts full screen unless told otherwise
  bool resizable = false;
  double scale = 1.0;
  std::string title = "pellunato";
};

struct Screen {
  bool sdlStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* frames[2] = {nullptr, nullptr};
  int back = 0;
  bool closed = false;
  SDL_Rect clip = {0, 0, kScreenWidth, kScreenHeight};
};

WindowSettings settings;
Screen screen;

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

int WindowWidth() { return static_cast<int>(std::lround(kScreenWidth * settings.scale)); }
int WindowHeight() { return static_cast<int>(std::lround(kScreenHeight * settings.scale)); }

void ApplyWindowMode() {
  FlushSprites();
  if (!settings.windowed) {
    SDL_SetWindowFullscreen(screen.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(screen.window, 0);
  SDL_SetWindowResizable(screen.window, settings.resizable ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowSize(screen.window, WindowWidth(), WindowHeight());
  SDL_SetWindowPosition(screen.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// Where the 640x480 frame goes in an output of outW x outH: as large as fits
// with its shape kept, at a whole multiple when that loses little (sharp
// pixels), otherwise at the fractional size with smooth filtering.
SDL_Rect FramePlacement(int outW, int outH, bool* wholeMultiple) {
  double fit = std::min(static_cast<double>(outW) / kScreenWidth,
                        static_cast<double>(outH) / kScreenHeight);
  double whole = std::floor(fit);
  double scale = fit;
  *wholeMultiple = whole >= 1.0 && whole / fit >= 0.75;
  if (*wholeMultiple) scale = whole;
  int w = static_cast<int>(std::lround(kScreenWidth * scale));
  int h = static_cast<int>(std::lround(kScreenHeight * scale));
  return SDL_Rect{(outW - w) / 2, (outH - h) / 2, w, h};
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  return renderer;
}

bool CreateFrames() {
  for (SDL_Texture*& frame : screen.frames) {
    frame = SDL_CreateTexture(screen.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              kScreenWidth, kScreenHeight);
    if (frame == nullptr) return false;
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(screen.renderer, frame);
    SDL_SetRenderDrawColor(screen.renderer, 0, 0, 0, 255);
    SDL_RenderClear(screen.renderer);
  }
  screen.back = 0;
  return true;
}

bool OpenWindow() {
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (!settings.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  int w = settings.windowed ? WindowWidth() : kScreenWidth;
  int h = settings.windowed ? WindowHeight() : kScreenHeight;
  screen.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (screen.window == nullptr) return false;
  screen.renderer = CreateRenderer(screen.window);
  if (screen.renderer == nullptr || !CreateFrames()) return false;
  BindBackBuffer();
  SDL_ShowWindow(screen.window);
  // Take the keyboard at once, even where no window manager hands it over
  // (the start-up question's window has just gone).
  SDL_RaiseWindow(screen.window);
  SDL_SetWindowInputFocus(screen.window);
  return true;
}

// The executable's folder, or the installed data folder beside it.
void TellGameFolder() {
  char* base = SDL_GetBasePath();
  if (base != nullptr) {
    const GameFolderChoice chosen = ChooseGameFolder(base, PELLUNATO_DATA_FROM_BINARY);
    SetGameFolder(chosen.folder, chosen.installed);
    SDL_free(base);
  }
}

}  // namespace

SDL_Renderer* Renderer() { return screen.renderer; }
SDL_Window* Window() { return screen.window; }
SDL_Texture* BackBuffer() { return screen.frames[screen.back]; }
SDL_Texture* PresentedFrame() { return screen.frames[screen.back ^ 1]; }

void BindBackBuffer() {
  if (screen.renderer == nullptr) return;
  FlushSprites();
  SDL_SetRenderTarget(screen.renderer, BackBuffer());
  SDL_RenderSetClipRect(screen.renderer, &screen.clip);
}

}  // namespace sdlkit

using namespace sdlkit;

int KitInit() {
  if (screen.renderer != nullptr) return 0;
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    std::fprintf(stderr, "pellunato: cannot start SDL video: %s\n", SDL_GetError());
    return -1;
  }
  screen.sdlStarted = true;
  screen.closed = false;
  TellGameFolder();
  if (!OpenWindow()) {
    std::fprintf(stderr, "pellunato: cannot open the window: %s\n", SDL_GetError());
    KitEnd();
    return -1;
  }
  OpenSystemFont();
  OpenGamePads();
  return 0;
}

void KitEnd() {
  AudioShutdown();
  if (!screen.sdlStarted) return;
  CloseSystemFont();
  DestroyAllImages();
  CloseGamePads();
  ResetDrawState();
  for (SDL_Texture*& frame : screen.frames) {
    if (frame != nullptr) SDL_DestroyTexture(frame);
    frame = nullptr;
  }
  if (screen.renderer != nullptr) SDL_DestroyRenderer(screen.renderer);
  if (screen.window != nullptr) SDL_DestroyWindow(screen.window);
  screen.renderer = nullptr;
  screen.window = nullptr;
  SDL_QuitSubSystem(kSubsystems);
  screen.sdlStarted = false;
}

void KitExit(int exitCode) {
  RunExitHook();
  KitEnd();
  std::exit(exitCode);
}

int SetWindowTitle(const char* text) {
  settings.title = SjisToUtf8(text);
  if (screen.window != nullptr) SDL_SetWindowTitle(screen.window, settings.title.c_str());
  return 0;
}

int SetWindowedMode(int windowed) {
  settings.windowed = windowed != 0;
  if (screen.window != nullptr) ApplyWindowMode();
  return 0;
}

int SetWindowResizable(int resizable, int /*frame*/) {
  settings.resizable = resizable != 0;
  if (screen.window != nullptr && settings.windowed) {
    SDL_SetWindowResizable(screen.window, settings.resizable ? SDL_TRUE : SDL_FALSE);
  }
  return 0;
}

int SetWindowScale(double scale) {
  if (!(scale > 0.0)) return -1;
  settings.scale = scale;
  if (screen.window != nullptr && settings.windowed) {
    SDL_SetWindowSize(screen.window, WindowWidth(), WindowHeight());
  }
  return 0;
}

// The screen is always 640x480; the colour depth and rate are the host's.
int SetScreenMode(int width, int height, int /*colourBits*/, int /*refreshRate*/) {
  return (width == kScreenWidth && height == kScreenHeight) ? 0 : -1;
}

int SetClipArea(int x1, int y1, int x2, int y2) {
  if (x2 < x1 || y2 < y1) return -1;
  FlushSprites();
  screen.clip = SDL_Rect{x1, y1, x2 - x1, y2 - y1};
  if (screen.renderer != nullptr) SDL_RenderSetClipRect(screen.renderer, &screen.clip);
  return 0;
}

int PumpMessages() {
  if (!screen.sdlStarted) return 0;
  ForgetTaps();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) screen.closed = true;
    HandleInputEvent(event);
  }
  return screen.closed ? -1 : 0;
}

int PresentFrame() {
  if (screen.renderer == nullptr) return -1;
  FlushSprites();
  SDL_SetRenderTarget(screen.renderer, nullptr);
  SDL_SetRenderDrawColor(screen.renderer, 0, 0, 0, 255);
  SDL_RenderClear(screen.renderer);
  int outW = 0;
  int outH = 0;
  SDL_GetRendererOutputSize(screen.renderer, &outW, &outH);
  bool wholeMultiple = false;
  SDL_Rect place = FramePlacement(outW, outH, &wholeMultiple);
  SDL_SetTextureScaleMode(BackBuffer(), wholeMultiple ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_RenderCopy(screen.renderer, BackBuffer(), nullptr, &place);
  SDL_RenderPresent(screen.renderer);
  AudioPump();  // keeps the songs fed once a frame
  screen.back ^= 1;
  BindBackBuffer();
  return 0;
}

int SetDrawTarget(int target) {
  if (target != -2) return -1;
  BindBackBuffer();
  return 0;
}

int ClearScreen() {
  if (screen.renderer == nullptr) return -1;
  FlushSprites();
  SDL_SetRenderDrawColor(screen.renderer, 0, 0, 0, 255);
  SDL_RenderClear(screen.renderer);
  return 0;
}

// Refreshes of a 60 Hz display. The present does not wait for the display
// (the game paces itself), so this is a plain sleep.
int WaitVBlank(int count) {
  if (count > 0) SDL_Delay(Uint32(16 * count));
  return 0;
}
