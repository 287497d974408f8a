// A window that exercises the kit the way the game does: the start-up
// question, pictures with both kinds of transparency, turned, scaled and
// mirrored sprites, every blend mode, brightness, primitives and Japanese
// text. Esc ends it; W switches window / full screen; P saves a screenshot
// of the whole screen to demo_data\shot.bmp.
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/kit.h"
#include "platform/sdl/demo/demo_pictures.h"
#include "text_keys.h"  // made from demo_texts.txt by the build
#include "tools/common/cli_args.h"

// Made from demo_texts.txt by the build; a constant table, filled before any
// code runs.
extern const char* const kTextTable[kTextLanguageCount][kTextKeys.size()];

namespace {

// The Shift-JIS bytes of a text of demo_texts.txt; an unknown key does not
// compile.
consteval int TextIndex(std::string_view key) {
  for (size_t i = 0; i < kTextKeys.size(); ++i) {
    if (kTextKeys[i] == key) return int(i);
  }
  throw "no text with this key in demo_texts.txt";
}
const char* const kCaption = kTextTable[0][TextIndex("demo.caption")];
const char* const kQuestion = kTextTable[0][TextIndex("demo.question")];
const char* const kFontLine = kTextTable[0][TextIndex("demo.font_line")];
const char* const kBlendLine = kTextTable[0][TextIndex("demo.blend_line")];
const char* const kTurnLine = kTextTable[0][TextIndex("demo.turn_line")];

constexpr double kPi = 3.14159265358979323846;

struct Pictures {
  int arrow = -1;
  int glow = -1;
  int glowQuarter = -1;
  int cells[4] = {-1, -1, -1, -1};
  int orphan = -1;  // a view of a sheet that was freed: draws nothing
};

bool LoadPictures(Pictures* p) {
  p->arrow = LoadImage(demo::kArrowPath);
  p->glow = LoadImage(demo::kGlowPath);
  if (p->arrow < 0 || p->glow < 0) return false;
  if (LoadImageGrid(demo::kCellsPath, 4, 4, 1, 16, 16, p->cells) != 0) return false;
  p->glowQuarter = CutSubImage(0, 0, 32, 32, p->glow);
  int doomed = LoadImage(demo::kArrowPath);
  p->orphan = CutSubImage(0, 0, 16, 16, doomed);
  FreeImage(doomed);
  return p->glowQuarter >= 0 && p->orphan >= 0;
}

void DrawBackground() {
  DrawBox(0, 0, 640, 480, MakeColor(24, 32, 64), 1);
  for (int i = 0; i < 16; ++i) {
    DrawBox(i * 40, 440, i * 40 + 40, 480, MakeColor(i * 16, 255 - i * 16, 128), 1);
  }
}

void DrawTurnedArrows(const Pictures& p, int frame) {
  DrawText(16, 40, kTurnLine, MakeColor(255, 255, 255));
  const double angles[] = {0.0, kPi / 4, kPi / 2, kPi};
  for (int i = 0; i < 4; ++i) DrawImageRotated(40 + i * 48, 96, 1.0, angles[i], p.arrow, 1);
  DrawImageRotated(232, 96, 1.0, 0.0, p.arrow, 1, 1);  // mirrored
  DrawImageRotated(296, 96, 2.0, 0.0, p.arrow, 1);
  DrawImageRotated(360, 96, 0.5, 0.0, p.arrow, 1);
  DrawImageRotated(440, 96, 1.5, frame * 0.05, p.arrow, 1);
  DrawImage(500, 80, p.arrow, 0);  // opaque: the black square shows
  // Empty table slots hold 0, which is never a picture handle.
  DrawImageRotated(600, 96, 1.0, 0.0, 0, 1);
}

void DrawTints(const Pictures& p) {
  const int tints[][3] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {80, 80, 255}};
  for (int i = 0; i < 4; ++i) {
    SetDrawBrightness(tints[i][0], tints[i][1], tints[i][2]);
    DrawImageRotated(40 + i * 48, 160, 1.0, 0.0, p.arrow, 1);
  }
  SetDrawBrightness(255, 255, 255);
  for (int i = 0; i < 4; ++i) DrawImage(232 + i * 20, 152, p.cells[i], 1);
  DrawImageStretched(330, 136, 394, 184, p.glowQuarter, 1);
  DrawImageRotated(420, 160, 1.0, 0.0, p.orphan, 1);
}

// The same light over a lit and a dark strip in each blend mode.
void DrawBlendModes(const Pictures& p) {
  DrawText(16, 208, kBlendLine, MakeColor(255, 255, 128));
  const int modes[][2] = {{kBlendAlpha, 128}, {kBlendAdd, 255}, {kBlendSub, 255}, {kBlendMul, 255}};
  for (int i = 0; i < 4; ++i) {
    int left = 16 + i * 150;
    DrawBox(left, 240, left + 130, 280, MakeColor(230, 140, 40), 1);
    DrawBox(left, 280, left + 130, 320, MakeColor(60, 60, 60), 1);
    SetBlendMode(modes[i][0], modes[i][1]);
    DrawImageRotated(left + 65, 280, 1.0, 0.0, p.glow, 1);
    SetBlendMode(kBlendNone, 255);
  }
}

void DrawPrimitives(int frame) {
  DrawLine(16, 340, 300, 400, MakeColor(255, 255, 255));
  DrawLine(16, 410, 300, 410, MakeColor(255, 80, 80), 4);
  DrawBox(320, 336, 400, 400, MakeColor(80, 255, 80), 0);
  DrawBox(410, 336, 470, 400, MakeColor(80, 160, 255), 1);
  SetBlendMode(kBlendAlpha, 128);
  DrawBox(440, 360, 520, 420, MakeColor(255, 255, 0), 1);
  SetBlendMode(kBlendNone, 255);
  for (int i = 0; i < 40; ++i) DrawPixel(540 + (i * 7 + frame) % 80, 340 + i * 2, MakeColor(255, 255, 255));
}

void DrawTexts() {
  SetFontSize(16);
  DrawText(16, 8, kCaption, MakeColor(255, 255, 255));
  SetFontSize(24);
  int width = GetTextWidth(kFontLine, -1);
  DrawText(16, 300 + 120, kFontLine, MakeColor(255, 255, 136), 0);
  DrawLine(16, 447, 16 + width, 447, MakeColor(255, 255, 136));
  SetFontSize(16);
}

void DrawFrame(const Pictures& p, int frame) {
  DrawBackground();
  DrawTurnedArrows(p, frame);
  DrawTints(p);
  DrawBlendModes(p);
  DrawPrimitives(frame);
  DrawTexts();
}

}  // namespace

int main(int argc, char** argv) {
  cli::Arguments(argc, argv, "kit_demo").ExpectCount(0, 0);
  int answer = ShowMessageBox(kQuestion, kCaption, kMessageYesNoQuestion);
  if (answer == -1) return 0;  // asked to end while the question showed
  bool windowed = answer != kAnswerYes;
  std::printf("kit_demo: answer %s\n", windowed ? "no" : "yes");
  std::fflush(stdout);
  SetWindowTitle(kCaption);
  if (windowed) {
    SetWindowedMode(1);
    SetWindowResizable(1, 1);
    SetWindowScale(1.0);
  }
  if (KitInit() != 0) return -1;
  SetClipArea(0, 0, 640, 480);
  Pictures pictures;
  if (!demo::WriteDemoPictures() || !LoadPictures(&pictures)) {
    ShowMessageBox("demo pictures", "kit_demo", kMessageOk);
    KitExit(1);
  }
  bool switchHeld = false;
  bool shotHeld = false;
  for (int frame = 0;; ++frame) {
    DrawFrame(pictures, frame);
    if (IsKeyDown(kKeyEsc) || PumpMessages() < 0) KitExit(0);
    PresentFrame();
    SetDrawTarget(-2);
    ClearScreen();
    if (IsKeyDown(kKeyW) && !switchHeld) {
      windowed = !windowed;
      SetWindowedMode(windowed ? 1 : 0);
    }
    switchHeld = IsKeyDown(kKeyW);
    if (IsKeyDown(kKeyP) && !shotHeld) {
      int saved = SaveScreenRect(0, 0, 640, 480, "demo_data\\shot.bmp");
      std::printf("kit_demo: screenshot %s\n", saved == 0 ? "saved" : "failed");
      std::fflush(stdout);
    }
    shotHeld = IsKeyDown(kKeyP);
    WaitVBlank();
  }
}
