// A small modal dialog: the message in the system font over a light panel
// and a row of buttons. Keys: Left/Right/Tab move the focus, Enter or Space
// presses the focused button, Esc answers with the escape answer; the mouse
// presses a button by clicking it.
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/backend.h"

namespace sdlkit {
namespace {

// Sizes on a desktop of up to 1080 lines; larger desktops scale them up
// (DesktopScale), so the question stays readable on a 4K screen.
constexpr int kFontSize = 16;
constexpr int kMargin = 20;
constexpr int kLineGap = 4;
constexpr int kButtonW = 96;
constexpr int kButtonH = 30;
constexpr int kButtonGap = 12;
constexpr int kMinWidth = 300;

struct Label {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
};

struct Dialog {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  TTF_Font* font = nullptr;
  std::vector<Label> lines;
  std::vector<Label> labels;
  std::vector<SDL_Rect> buttons;
  int width = 0, height = 0;
  int focus = 0;
  double scale = 1.0;
  int Scaled(int size) const { return static_cast<int>(size * scale + 0.5); }
};

Label MakeLabel(Dialog& d, const std::string& utf8) {
  Label label;
  SDL_Surface* s = TTF_RenderUTF8_Blended(d.font, utf8.empty() ? " " : utf8.c_str(),
                                           SDL_Color{16, 16, 16, 255});
  if (s == nullptr) return label;
  label.texture = SDL_CreateTextureFromSurface(d.renderer, s);
  label.w = s->w;
  label.h = s->h;
  SDL_FreeSurface(s);
  return label;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else if (c != '\r') {
      lines.back() += c;
    }
  }
  return lines;
}

void Layout(Dialog& d, int buttonCount) {
  int textW = 0;
  int textH = 0;
  for (const Label& line : d.lines) {
    textW = std::max(textW, line.w);
    textH += line.h + d.Scaled(kLineGap);
  }
  const int margin = d.Scaled(kMargin);
  const int buttonW = d.Scaled(kButtonW);
  const int buttonH = d.Scaled(kButtonH);
  const int gap = d.Scaled(kButtonGap);
  int rowW = buttonCount * buttonW + (buttonCount - 1) * gap;
  d.width = std::max({d.Scaled(kMinWidth), textW + 2 * margin, rowW + 2 * margin});
  d.height = margin + textH + margin + buttonH + margin;
  int x = d.width - margin - rowW;
  for (int i = 0; i < buttonCount; ++i) {
    d.buttons.push_back(
        SDL_Rect{x + i * (buttonW + gap), d.height - margin - buttonH, buttonW, buttonH});
  }
}

void Fill(SDL_Renderer* r, SDL_Rect rect, Uint8 grey) {
  SDL_SetRenderDrawColor(r, grey, grey, grey, 255);
  SDL_RenderFillRect(r, &rect);
}

void Paint(const Dialog& d) {
  SDL_Renderer* r = d.renderer;
  SDL_SetRenderDrawColor(r, 236, 236, 236, 255);
  SDL_RenderClear(r);
  int y = d.Scaled(kMargin);
  for (const Label& line : d.lines) {
    SDL_Rect place{d.Scaled(kMargin), y, line.w, line.h};
    SDL_RenderCopy(r, line.texture, nullptr, &place);
    y += line.h + d.Scaled(kLineGap);
  }
  for (size_t i = 0; i < d.buttons.size(); ++i) {
    SDL_Rect b = d.buttons[i];
    bool focused = static_cast<int>(i) == d.focus;
    if (focused) {
      SDL_SetRenderDrawColor(r, 40, 100, 210, 255);
      SDL_RenderFillRect(r, &b);
      b = SDL_Rect{b.x + 2, b.y + 2, b.w - 4, b.h - 4};
    } else {
      Fill(r, b, 120);
      b = SDL_Rect{b.x + 1, b.y + 1, b.w - 2, b.h - 2};
    }
    Fill(r, b, 250);
    const Label& label = d.labels[i];
    SDL_Rect place{d.buttons[i].x + (d.buttons[i].w - label.w) / 2,
                   d.buttons[i].y + (d.buttons[i].h - label.h) / 2, label.w, label.h};
    SDL_RenderCopy(r, label.texture, nullptr, &place);
  }
  SDL_RenderPresent(r);
}

int ButtonAt(const Dialog& d, int x, int y) {
  SDL_Point p{x, y};
  for (size_t i = 0; i < d.buttons.size(); ++i) {
    if (SDL_PointInRect(&p, &d.buttons[i])) return static_cast<int>(i);
  }
  return -1;
}

// What an event answers: a button's index, -1 for the escape answer, or
// kNoAnswerYet.
constexpr int kNoAnswerYet = -2;

int Answer(Dialog& d, const SDL_Event& e, Uint32 id) {
  const int count = static_cast<int>(d.buttons.size());
  switch (e.type) {
    case SDL_QUIT:
      RequestQuit();
      return -1;
    case SDL_WINDOWEVENT:
      if (e.window.windowID == id && e.window.event == SDL_WINDOWEVENT_CLOSE) return -1;
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.windowID == id && e.button.button == SDL_BUTTON_LEFT) {
        const int hit = ButtonAt(d, e.button.x, e.button.y);
        if (hit >= 0) return hit;
      }
      break;
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_ESCAPE: return -1;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: return d.focus;
        case SDLK_LEFT: d.focus = (d.focus + count - 1) % count; break;
        case SDLK_RIGHT:
        case SDLK_TAB: d.focus = (d.focus + 1) % count; break;
        default: break;
      }
      break;
    default: break;
  }
  return kNoAnswerYet;
}

// Between two looks at the events the dialog sleeps this long; it paints
// itself every tenth look, and at once when the focus moved.
constexpr Uint32 kLookPauseMs = 10;
constexpr int kLooksPerPaint = 10;

// Runs the dialog until a button is chosen; returns its index, or -1 for
// the escape answer. The events are polled, never waited for: while SDL
// waits for events, each one it reads makes it post a wake-up message to
// the dialog's window over a second X connection, and a message still on
// its way when the answer closes the window reaches the server after the
// window is gone. The X error that brings ends the program (Xlib's default
// handler) as soon as SDL reads that connection again.
int RunDialog(Dialog& d) {
  const Uint32 id = SDL_GetWindowID(d.window);
  bool paint = true;
  for (int look = 1;; ++look) {
    if (QuitRequested()) return -1;
    if (paint || look % kLooksPerPaint == 0) Paint(d);
    paint = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      const int focus = d.focus;
      const int answer = Answer(d, e, id);
      if (answer != kNoAnswerYet) return answer;
      paint = paint || d.focus != focus;
    }
    SDL_Delay(kLookPauseMs);
  }
}

void Release(Dialog& d) {
  for (const Label& l : d.lines) SDL_DestroyTexture(l.texture);
  for (const Label& l : d.labels) SDL_DestroyTexture(l.texture);
  if (d.renderer != nullptr) SDL_DestroyRenderer(d.renderer);
  if (d.window != nullptr) SDL_DestroyWindow(d.window);
  if (d.font != nullptr) TTF_CloseFont(d.font);
}

}  // namespace

int ShowDrawnDialog(const std::string& title, const std::string& message,
                    const DialogButton* buttons, int count, int escapeAnswer, int focusAnswer) {
  std::string fontFile = FindSystemFontFile();
  if (count <= 0 || fontFile.empty() || TTF_Init() != 0) return -1;
  Dialog d;
  int answer = -1;
  d.scale = DesktopScale();
  for (int i = 0; i < count; ++i) {
    if (buttons[i].answer == focusAnswer) d.focus = i;
  }
  d.font = TTF_OpenFont(fontFile.c_str(), d.Scaled(kFontSize));
  // Created hidden at a nominal size, then sized to the laid-out text.
  d.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kMinWidth, 100, SDL_WINDOW_HIDDEN);
  if (d.font != nullptr && d.window != nullptr) {
    d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (d.renderer != nullptr) {
    for (const std::string& line : SplitLines(message)) d.lines.push_back(MakeLabel(d, line));
    for (int i = 0; i < count; ++i) d.labels.push_back(MakeLabel(d, buttons[i].label));
    Layout(d, count);
    SDL_SetWindowSize(d.window, d.width, d.height);
    SDL_SetWindowPosition(d.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    // Over the game's window (even a full-screen one) while it waits.
    if (Window() != nullptr) SDL_SetWindowModalFor(d.window, Window());
    SDL_ShowWindow(d.window);
    SDL_RaiseWindow(d.window);
    SDL_SetWindowInputFocus(d.window);
    int chosen = RunDialog(d);
    answer = chosen < 0 ? escapeAnswer : buttons[chosen].answer;
  }
  Release(d);
  TTF_Quit();
  return answer;
}

}  // namespace sdlkit
