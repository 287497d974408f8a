// Shared state of the SDL backend: the window, the renderer and the two
// 640x480 frames it draws into, plus the hooks its parts call on each other.
// Only files of platform/sdl/ include this.
#pragma once

#include <SDL.h>

#include <string>

namespace sdlkit {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The renderer, or nullptr before KitInit and after KitEnd.
SDL_Renderer* Renderer();
SDL_Window* Window();

// The clip area the game set last (window.cpp).
const SDL_Rect& ClipArea();

// The frames the game draws into (frames.cpp; a host may keep them its own
// way). The window is opened with kFrameWindowFlags, then OpenFrames makes
// the frames on its renderer; CloseFrames gives them back before the
// renderer goes.
extern const Uint32 kFrameWindowFlags;
bool OpenFrames();
void CloseFrames();
// Makes the back buffer the render target again, with the clip area.
void BindBackBuffer();
// Puts the finished back buffer on the screen (when `visible`) and makes the
// next frame's the render target.
void ShowFrame(bool visible);
// The frame that was presented last (what a screenshot shows), where the
// host keeps it.
SDL_Texture* PresentedFrame();

// Screenshots (screen_rect.cpp): the part of the screen that x1..x2, y1..y2
// covers, false when nothing; and that rectangle of the screen as the
// renderer's target shows it (scaled where a logical size scales the
// drawing) written to a BMP file, with WriteSaveFileAtomically's result.
bool ScreenRect(int x1, int y1, int x2, int y2, SDL_Rect* area);
int SaveTargetRect(SDL_Renderer* renderer, const SDL_Rect& area, const char* path);

// Sprite batching (draw.cpp). Corners are screen positions in the order
// top-left, top-right, bottom-right, bottom-left of the source rectangle.
struct Quad {
  SDL_FPoint corner[4];
};
// Texture coordinates of a source rectangle of a texture of size texW x texH,
// mirrored left-right when asked.
struct TexRect {
  float u0, v0, u1, v1;
};
TexRect TexRectOf(const SDL_Rect& source, int texW, int texH, bool mirror);
// Queues a textured quad with the current blend mode and brightness.
void QueueSprite(SDL_Texture* texture, const TexRect& tex, const Quad& quad, bool transparent);
// Sends every queued quad to the renderer; needed before anything reads or
// changes the render target, and before a queued texture is destroyed.
void FlushSprites();
// Readies the pixels of a 32-bit surface with alpha for a texture: colours
// premultiplied by alpha when the renderer blends that way, and always black
// where fully transparent (multiplying ignores alpha otherwise).
void PrepareTexturePixels(SDL_Surface* surface);
// Drops the blend modes probed on the old renderer (KitEnd).
void ResetDrawState();

// The system font's file, found through fontconfig (system_font.cpp); empty
// when no installed face covers Japanese.
std::string FindSystemFontFile();
void OpenSystemFont();
void CloseSystemFont();

// Images (images.cpp).
void DestroyAllImages();

// How much larger than on a 1080-line desktop text and boxes of our own
// are drawn: 1.0 up to 1080 lines, 2.0 on 2160 (window.cpp).
double DesktopScale();
// The window's size at first start: the largest whole multiple of 640x480
// that fits 85% of the desktop both ways, at least 640x480 (window.cpp).
SDL_Point FittedWindowSize(int desktopW, int desktopH);
// Window and full screen swap places (Alt+Enter, F11; window.cpp).
void ToggleFullScreen();

// Keyboard and game pads (input.cpp). Each message pump forgets the taps
// of the previous one, then hands every event over.
void OpenGamePads();
void ForgetTaps();
void HandleInputEvent(const SDL_Event& event);
void CloseGamePads();
int OpenPadCount();  // pads with a mapping now plugged in

// A dialog of our own, drawn with the system font (drawn_box.cpp): SDL's
// own boxes need X core fonts or a helper program that many systems lack,
// and rarely show Japanese. `focusAnswer` is the button focused at first.
// Returns the chosen answer, or -1 when it could not be shown.
struct DialogButton {
  int answer;
  const char* label;
};
int ShowDrawnDialog(const std::string& title, const std::string& message,
                    const DialogButton* buttons, int count, int escapeAnswer, int focusAnswer);
// The host's own message box (native_box.cpp), with the same answers; -1
// when it cannot be shown. NativeBoxFirst: whether it is asked before the
// drawn dialog.
int ShowNativeBox(const std::string& title, const std::string& message, const DialogButton* buttons,
                  int count, int escapeAnswer, int focusAnswer);
bool NativeBoxFirst();

// The program's surroundings (session.cpp). SIGTERM and SIGINT set a flag
// that the message pump and a waiting message box read; installed once, by
// the first box or KitInit.
void CatchQuitSignals();
bool QuitRequested();
// The same flag, set by a quit request that came as an event.
void RequestQuit();
// Starts SDL's video (CatchQuitSignals first), once: the start-up question
// and the kit share it, and it stays up from the question to the game's
// window until StopVideo (KitEnd). Closing the display in between would
// leave a server without a window manager with no client for a moment, and
// X resets such a server: the game's window then found no display. When SDL
// finds no display and falls back to a driver that draws nowhere, and nobody
// chose that driver in SDL_VIDEODRIVER, says so on stderr and ends the
// process with this code. -1 when SDL's video cannot start at all.
constexpr int kExitNoDisplay = 1;
int StartVideo();
void StopVideo();

// Shift-JIS (code page 932) to UTF-8. Bytes that do not decode become '?'.
std::string SjisToUtf8(const char* text, size_t length);
std::string SjisToUtf8(const char* text);

}  // namespace sdlkit
