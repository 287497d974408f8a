// A story scene: pages of dialogue in the message window over the backdrop,
// with the pictures the script places, one page per press.
#include <cstdio>

#include "core/asset_tables.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "frontend/scenes.h"
#include "frontend/story_script.h"
#include "platform/kit.h"

namespace {

constexpr int kTextSize = 24;
constexpr int kTextX = 44;
constexpr int kTextY = 314;
// The button marks stand under the window's lower edge, clear of its frame.
constexpr int kMarkY = 466;
constexpr int kNextMarkX = 120, kSkipMarkX = 520;
constexpr int kMarkOpacity = 192;  // plus the pulse: 128 .. 255
constexpr int kAllPadBits = 0xFFFF;

struct StoryPicture {
  int image;
  int x, y, mirror;
};

// Static: a scene holds a whole script, too much for the stack of a frame.
StoryScript Script;
StoryPicture Pictures[kStoryMaxPictures];
int PictureCount;

struct WindowPictures {
  int backdrop, frame, nextMark, skipMark;
};

WindowPictures LoadWindowPictures() {
  WindowPictures w;
  w.backdrop = LoadImageOrDie("data\\text_bg.bmp");
  w.frame = LoadImageOrDie("data\\waku_01.bmp");
  w.nextMark = LoadImageOrDie("data\\botan1.bmp");
  w.skipMark = LoadImageOrDie("data\\botan2.bmp");
  return w;
}

void FreeWindowPictures(const WindowPictures& w) {
  for (int image : {w.backdrop, w.frame, w.nextMark, w.skipMark}) FreeImage(image);
}

void LoadScriptPictures() {
  PictureCount = 0;
  for (int i = 0; i < Script.lineCount && PictureCount < kStoryMaxPictures; ++i) {
    if (ClassifyStoryLine(Script.lines[i]) != StoryLineKind::kPicture) continue;
    const StoryPictureLine line = ParseStoryPictureLine(Script.lines[i]);
    char path[kStoryLineBytes + 32];
    std::snprintf(path, sizeof path, "data\\story\\%s.bmp", line.name);
    Pictures[PictureCount++] = {LoadImageOrDie(path), line.x, line.y, line.mirror == 1 ? 1 : 0};
  }
}

void FreeScriptPictures() {
  for (int i = 0; i < PictureCount; ++i) FreeImage(Pictures[i].image);
  PictureCount = 0;
}

// The marks breathe: P runs between -64 and 64 and back, two steps a frame.
struct Pulse {
  int value = 0;
  int step = 1;
  void Advance() {
    value += 2 * step;
    if (value >= 65 || value <= -65) {
      step = -step;
      value = value > 0 ? 64 : -64;
    }
  }
};

int Opacity(int v) { return v > 255 ? 255 : (v < 0 ? 0 : v); }

void DrawPage(const WindowPictures& w, const StoryCursor& cursor, const StoryPage& page,
              Pulse& pulse) {
  SetBlendMode(kBlendNone, 255);
  DrawImageRotated(320, 240, 1.0, 0.0, w.backdrop, 0);
  for (int i = cursor.firstVisible; i < cursor.picturesReached && i < PictureCount; ++i) {
    const StoryPicture& p = Pictures[i];
    DrawImageRotated(p.x, p.y, 1.0, 0.0, p.image, 1, p.mirror);
  }
  const uint32_t colour = MakeColor(cursor.colour.red, cursor.colour.green, cursor.colour.blue);
  for (int k = 0; k < page.lineCount; ++k) DrawText(kTextX, kTextY + 24 * k, page.lines[k], colour);
  DrawImageRotated(320, 240, 1.0, 0.0, w.frame, 1);
  pulse.Advance();
  SetBlendMode(kBlendAlpha, Opacity(pulse.value + kMarkOpacity));
  DrawImageRotated(kNextMarkX, kMarkY, 1.0, 0.0, w.nextMark, 1);
  DrawImageRotated(kSkipMarkX, kMarkY, 1.0, 0.0, w.skipMark, 1);
  SetBlendMode(kBlendNone, 255);
}

enum class PageAnswer { kNone, kNext, kSkip };

// Shows pages until the script ends or the player skips it.
void PlayPages(const WindowPictures& w) {
  StoryCursor cursor;
  Pulse pulse;
  for (;;) {
    const StoryPage page = ScanStoryPage(Script, cursor);
    if (page.sceneEnds) return;
    bool released = false;
    PageAnswer answer = PageAnswer::kNone;
    while (answer == PageAnswer::kNone) {
      DrawPage(w, cursor, page, pulse);
      const int pad = ReadPadState(kPadAndKeyboard);
      if ((pad & kAllPadBits) == 0) {
        released = true;
      } else if (released && (pad & ButtonMap[1]) != 0) {
        answer = PageAnswer::kNext;
      } else if (released && (pad & ButtonMap[2]) != 0) {
        answer = PageAnswer::kSkip;
      }
      if (answer != PageAnswer::kNone) PlaySoundEffect(kSoundCoin);
      EndFrame();
    }
    if (answer == PageAnswer::kSkip) return;
    cursor.pageStart = page.next;
  }
}

}  // namespace

void StoryPlayer(const char* scriptPath) {
  FrameClock.lastFrameEnd = GetMilliseconds();
  const WindowPictures window = LoadWindowPictures();
  SetFontSize(kTextSize);
  const int file = scriptPath != nullptr ? OpenDataFile(scriptPath) : -1;
  if (file < 0) {
    FreeWindowPictures(window);
    return;
  }
  // English scripts are written in words, not in full-width characters.
  ReadStoryScript(file, Script,
                  GetLanguage() == kLanguageEnglish ? StoryWrap::kWords : StoryWrap::kFullWidth);
  CloseDataFile(file);
  LoadScriptPictures();
  PlayPages(window);
  FreeScriptPictures();
  FreeWindowPictures(window);
}
