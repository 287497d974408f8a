// The window: a fixed 640x480 screen shown scaled, letterboxed, in a window
// or on the whole desktop (the frames it is drawn in: frames.cpp).
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/common/exit_hook.h"
#include "platform/common/game_folder.h"
#include "platform/common/key_bindings.h"
#include "platform/common/settings_store.h"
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
  bool closed = false;
  SDL_Rect clip = {0, 0, kScreenWidth, kScreenHeight};
};

WindowSettings settings;
Screen screen;

constexpr Uint32 kSubsystemsBesideVideo = SDL_INIT_EVENTS | SDL_INIT_TIMER;

// The window's size at scale 1 and its place: what the player left it at
// last time when that still fits the desktop, otherwise the largest whole
// multiple of 640x480 that fits the desktop with room to spare, centred.
struct Geometry {
  int w = kScreenWidth, h = kScreenHeight;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
};

// The display that holds a point, or -1.
int DisplayAt(int x, int y) {
  const SDL_Point point{x, y};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&point, &bounds)) return i;
  }
  return -1;
}

// The remembered place when its corner is still on a display, moved just
// enough to bring the window's inside onto it (the desktop may have shrunk
// since); false when the corner is on no display at all.
bool PlaceOnItsDisplay(Geometry& g, int x, int y) {
  SDL_Rect bounds;
  const int display = DisplayAt(x, y);
  if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return false;
  g.x = std::max(bounds.x, std::min(x, bounds.x + bounds.w - g.w));
  g.y = std::max(bounds.y, std::min(y, bounds.y + bounds.h - g.h));
  return true;
}

// What a full-screen window covers: the whole of its display (the first one
// when it is on none). On X the window manager makes a window full screen;
// with none (a cabinet, a kiosk) the window keeps the size and place it was
// given, while SDL takes it for the whole display and draws for that size:
// the picture came out enlarged and cut. So a window going full screen is
// first given its display's bounds itself, and covers the display either way.
SDL_Rect FullScreenBounds(int display) {
  SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight};
  if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) SDL_GetDisplayBounds(0, &bounds);
  return bounds;
}

Geometry OpeningGeometry() {
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return Geometry{};
  Geometry g;
  const SDL_Point fitted = FittedWindowSize(desktop.w, desktop.h);
  g.w = GetSettingInt(setting::kWindowWidth, fitted.x);
  g.h = GetSettingInt(setting::kWindowHeight, fitted.y);
  if (g.w < kScreenWidth / 2 || g.h < kScreenHeight / 2 || g.w > desktop.w || g.h > desktop.h) {
    g.w = fitted.x;
    g.h = fitted.y;
  }
  PlaceOnItsDisplay(g, GetSettingInt(setting::kWindowX, INT32_MIN),
                    GetSettingInt(setting::kWindowY, INT32_MIN));
  return g;
}

Geometry geometry;

int WindowWidth() { return static_cast<int>(std::lround(geometry.w * settings.scale)); }
int WindowHeight() { return static_cast<int>(std::lround(geometry.h * settings.scale)); }

// Only a plain window is remembered: not full screen, minimised or maximised.
void RememberWindowGeometry() {
  if (screen.window == nullptr || !settings.windowed) return;
  const Uint32 flags = SDL_GetWindowFlags(screen.window);
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(screen.window, &w, &h);
  SDL_GetWindowPosition(screen.window, &geometry.x, &geometry.y);
  geometry.w = static_cast<int>(std::lround(w / settings.scale));
  geometry.h = static_cast<int>(std::lround(h / settings.scale));
  // A window manager puts a new window's frame where it was asked to: the
  // place kept is the frame's corner, or each start would move the window
  // down by its title bar.
  int top = 0, left = 0;
  SDL_GetWindowBordersSize(screen.window, &top, &left, nullptr, nullptr);
  SetSettingInt(setting::kWindowWidth, w);
  SetSettingInt(setting::kWindowHeight, h);
  SetSettingInt(setting::kWindowX, geometry.x - left);
  SetSettingInt(setting::kWindowY, geometry.y - top);
}

// Pumps left to wait for the window manager to frame a window just opened
// or switched to (X tells the borders a few events after the window shows).
int framingPumps = 0;
constexpr int kFramingPumps = 120;

// Once the frame is known, a window hanging over the edge of its display
// (a place remembered on a larger desktop) is moved onto it, frame and all.
void KeepFramedWindowOnItsDisplay() {
  if (framingPumps == 0) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  const bool framed = SDL_GetWindowBordersSize(screen.window, &top, &left, &bottom, &right) == 0 &&
                      top + left + bottom + right > 0;
  if (!framed && --framingPumps > 0) return;
  framingPumps = 0;
  SDL_Rect usable;
  const int display = SDL_GetWindowDisplayIndex(screen.window);
  if (!settings.windowed || display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(screen.window, &x, &y);
  SDL_GetWindowSize(screen.window, &w, &h);
  const int inX = std::max(usable.x + left, std::min(x, usable.x + usable.w - w - right));
  const int inY = std::max(usable.y + top, std::min(y, usable.y + usable.h - h - bottom));
  if (inX != x || inY != y) SDL_SetWindowPosition(screen.window, inX, inY);
}

void ApplyWindowMode() {
  FlushSprites();
  if (!settings.windowed) {
    const SDL_Rect bounds = FullScreenBounds(SDL_GetWindowDisplayIndex(screen.window));
    SDL_SetWindowPosition(screen.window, bounds.x, bounds.y);
    SDL_SetWindowSize(screen.window, bounds.w, bounds.h);
    SDL_SetWindowFullscreen(screen.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(screen.window, 0);
  SDL_SetWindowResizable(screen.window, settings.resizable ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowSize(screen.window, WindowWidth(), WindowHeight());
  SDL_SetWindowPosition(screen.window, geometry.x, geometry.y);
  framingPumps = kFramingPumps;
}

// A browser leaves full screen by itself (on Esc) and only tells the window:
// the game then goes back to its window as F11 would have taken it, so that
// the window has its size again and the next F11 fills the screen.
void FollowFullScreenLeft() {
  if (screen.window == nullptr || settings.windowed) return;
  if ((SDL_GetWindowFlags(screen.window) & SDL_WINDOW_FULLSCREEN) != 0) return;
  settings.windowed = true;
  ApplyWindowMode();
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  return renderer;
}

bool OpenWindow() {
  geometry = OpeningGeometry();
  Uint32 flags = SDL_WINDOW_HIDDEN | kFrameWindowFlags;
  if (!settings.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  const SDL_Rect opening = settings.windowed
                               ? SDL_Rect{geometry.x, geometry.y, WindowWidth(), WindowHeight()}
                               : FullScreenBounds(DisplayAt(geometry.x, geometry.y));
  screen.window = SDL_CreateWindow(settings.title.c_str(), opening.x, opening.y, opening.w,
                                   opening.h, flags);
  if (screen.window == nullptr) return false;
  screen.renderer = CreateRenderer(screen.window);
  if (screen.renderer == nullptr || !OpenFrames()) return false;
  BindBackBuffer();
  SDL_ShowWindow(screen.window);
  if (settings.windowed) framingPumps = kFramingPumps;
  // Take the keyboard at once, even where no window manager hands it over
  // (the start-up question's window has just gone).
  SDL_RaiseWindow(screen.window);
  SDL_SetWindowInputFocus(screen.window);
  return true;
}

// The executable's folder, or the installed data folder beside it.
bool TellGameFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return false;
  const GameFolderChoice chosen = ChooseGameFolder(base, PELLUNATO_DATA_FROM_BINARY);
  SetGameFolder(chosen.folder, chosen.installed);
  SDL_free(base);
  return true;
}

// Known from the start: the start-up question reads its default from the
// settings before KitInit.
[[maybe_unused]] const bool gameFolderTold = TellGameFolder();

}  // namespace

SDL_Point FittedWindowSize(int desktopW, int desktopH) {
  constexpr double kShare = 0.85;
  const int across = static_cast<int>(desktopW * kShare) / kScreenWidth;
  const int down = static_cast<int>(desktopH * kShare) / kScreenHeight;
  const int multiple = std::max(1, std::min(across, down));
  return SDL_Point{kScreenWidth * multiple, kScreenHeight * multiple};
}

double DesktopScale() {
  constexpr int kPlainLines = 1080;
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return 1.0;
  return std::max(1.0, static_cast<double>(desktop.h) / kPlainLines);
}

void ToggleFullScreen() {
  RememberWindowGeometry();
  settings.windowed = !settings.windowed;
  if (screen.window != nullptr) ApplyWindowMode();
}

SDL_Renderer* Renderer() { return screen.renderer; }
SDL_Window* Window() { return screen.window; }
const SDL_Rect& ClipArea() { return screen.clip; }

}  // namespace sdlkit

using namespace sdlkit;

int KitInit() {
  if (screen.renderer != nullptr) return 0;
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (StartVideo() != 0 || SDL_InitSubSystem(kSubsystemsBesideVideo) != 0) {
    std::fprintf(stderr, "pellunato: cannot start SDL video: %s\n", SDL_GetError());
    return -1;
  }
  screen.sdlStarted = true;
  screen.closed = false;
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
  if (!screen.sdlStarted) {
    StopVideo();  // the start-up question's, when the kit never started
    return;
  }
  RememberWindowGeometry();
  SaveSettings();
  ForgetSettings();
  ForgetKeyBindings();
  CloseSystemFont();
  DestroyAllImages();
  CloseGamePads();
  ResetDrawState();
  CloseFrames();
  if (screen.renderer != nullptr) SDL_DestroyRenderer(screen.renderer);
  if (screen.window != nullptr) SDL_DestroyWindow(screen.window);
  screen.renderer = nullptr;
  screen.window = nullptr;
  SDL_QuitSubSystem(kSubsystemsBesideVideo);
  StopVideo();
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
  if (windowed == 0) RememberWindowGeometry();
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
  // Before the keys: an F11 pressed just after the browser left full screen
  // must find the game back in its window, or it would "leave" once more.
  FollowFullScreenLeft();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) screen.closed = true;
    HandleInputEvent(event);
  }
  if (QuitRequested()) screen.closed = true;
  KeepFramedWindowOnItsDisplay();
  return screen.closed ? -1 : 0;
}

int GetWindowActivity() {
  if (screen.window == nullptr) return kWindowActive;
  const Uint32 flags = SDL_GetWindowFlags(screen.window);
  if (flags & SDL_WINDOW_MINIMIZED) return kWindowMinimised;
  return (flags & SDL_WINDOW_INPUT_FOCUS) ? kWindowActive : kWindowUnfocused;
}

int PresentFrame() {
  if (screen.renderer == nullptr) return -1;
  FlushSprites();
  // Nobody sees a minimised window: its frames are not shown.
  ShowFrame(GetWindowActivity() != kWindowMinimised);
  AudioPump();  // keeps the songs fed once a frame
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
