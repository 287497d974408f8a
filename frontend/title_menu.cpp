// The title screen: a logo that zooms in, eight picture items with the menu
// glow, the sub-scenes reached from it, and a hidden switch for debug mode.
#include <array>
#include <optional>

#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/frame_service.h"
#include "core/music.h"
#include "frontend/config_menu.h"
#include "frontend/manual_screen.h"
#include "frontend/scenes.h"
#include "platform/kit.h"
#include "stage/world_state.h"
#include "ui/menu.h"

namespace {

enum TitleItem : int {
  kItemStart, kItemReplay, kItemConfig, kItemRanking, kItemManual, kItemShop, kItemMusic, kItemQuit,
  kTitleItems
};

constexpr int kLogoFrames = 64;
constexpr int kLogoBDelay = 64;
constexpr int kIntroLimit = 512;
constexpr int kLogoCopies = 8;
constexpr int kItemGhosts = 8;
constexpr int kItemX = 192;
constexpr int kItemTop = 192;
constexpr int kItemStep = 32;

// Credit line in font 1.
constexpr const char* kCredit = "(C)pellunato 2025";

struct TitlePictures {
  int background = -1;
  int logo = -1;
  int logoA = -1;
  int logoB = -1;
  int itemSheet = -1;
  std::array<int, kTitleItems> items{};
};

TitlePictures LoadTitlePictures() {
  TitlePictures p;
  p.background = LoadImageOrDie("data\\title.bmp");
  p.logo = LoadImageOrDie("data\\title_rogo.bmp");
  p.itemSheet = LoadImageOrDie("data\\title_moji.bmp");
  p.logoA = CutSubImage(0, 0, 512, 256, p.logo);
  p.logoB = CutSubImage(0, 256, 448, 192, p.logo);
  for (int i = 0; i < kTitleItems; ++i) p.items[i] = CutSubImage(0, kItemStep * i, 320, 32, p.itemSheet);
  return p;
}

void FreeTitlePictures(const TitlePictures& p) {
  FreeImage(p.background);
  FreeImage(p.logoA);
  FreeImage(p.logoB);
  FreeImage(p.logo);
  for (int item : p.items) FreeImage(item);
  FreeImage(p.itemSheet);
}

// The two logos fly in one after the other; input is taken during the intro.
struct LogoIntro {
  int frame = 0;
  int logoA = 0;
  int logoB = 0;

  void Step() {
    if (frame < kIntroLimit) ++frame;
    if (frame > 0 && logoA < kLogoFrames) ++logoA;
    if (frame > kLogoBDelay && logoB < kLogoFrames) ++logoB;
  }
};

// A logo still flying in is eight enlarged additive copies closing onto it.
void DrawLogo(int x, int y, int image, int counter) {
  if (counter >= kLogoFrames) {
    SetBlendMode(kBlendNone, 255);
    DrawImageRotated(x, y, 1.0, 0.0, image, 1);
    return;
  }
  SetBlendMode(kBlendAdd, counter / 2);
  for (int k = 0; k < kLogoCopies; ++k) {
    DrawImageRotated(x, y, 1.0 + 0.04 * k * (kLogoFrames - counter), 0.0, image, 1);
  }
}

void DrawItems(const TitlePictures& p, int cursor) {
  StepMenuGlow(kTitleItems, cursor);
  const int g = MenuGlow[cursor].value;
  const int cursorY = kItemTop + kItemStep * cursor;
  SetBlendMode(kBlendAlpha, (g - 64) / 4);
  for (int k = 0; k < kItemGhosts; ++k) {
    DrawImageRotated(kItemX + (255 - g) * k, cursorY, 1.0 + (255 - g) * k / 128.0, 0.0,
                     p.items[cursor], 1);
  }
  SetBlendMode(kBlendAlpha, 64);
  for (int i = 0; i < kTitleItems; ++i) {
    DrawImageRotated(kItemX, kItemTop + kItemStep * i, 1.0, 0.0, p.items[i], 1);
  }
}

void DrawTitleFrame(const TitlePictures& p, const LogoIntro& intro, int cursor) {
  SetBlendMode(kBlendNone, 255);
  DrawImageRotated(320, 240, 1.0, 0.0, p.background, 0);
  DrawLogo(384, 256, p.logoA, intro.logoA);
  DrawLogo(416, 384, p.logoB, intro.logoB);
  DrawItems(p, cursor);
  DrawFontText(1, 430, 464, kCredit);
  if (DebugMode == 1) DrawFontText(1, 0, 16, "DEBUG MODE");
}

// Six keys held in order, each while the timer started by the first one
// still runs. Held state, not edges: holding the last key keeps flipping.
constexpr std::array<int, 6> kDebugKeys = {kKeyH, kKeyI, kKeyM, kKeyE, kKeyK, kKeyO};
constexpr int kDebugWindow = 300;

struct DebugSequence {
  int stage = 0;
  int timer = 0;

  void Step() {
    if (IsKeyDown(kDebugKeys[0])) {
      stage = 1;
      timer = kDebugWindow;
    }
    for (int k = 1; k < 5; ++k) {
      if (IsKeyDown(kDebugKeys[k]) && timer > 0 && stage == k) stage = k + 1;
    }
    if (IsKeyDown(kDebugKeys[5]) && timer > 0 && stage == 5) DebugMode = 1 - DebugMode;
    if (timer > 0) {
      --timer;
    } else {
      stage = 0;
    }
  }
};

// Runs the scene behind an item that comes back to the title. The config
// menu may switch the screen mode, which releases every picture: the title
// then loads its own again.
void RunSubScene(int item, TitlePictures& pictures, void (*rankingMenu)()) {
  const int pictureReloads = PictureReloads;
  switch (item) {
    case kItemConfig: ConfigMenu(); break;
    case kItemRanking: rankingMenu(); break;
    case kItemManual: ManualScreen(); break;
    case kItemShop:
      ShopScreen();
      PlayMusic(kTitleSong);
      break;
    case kItemMusic:
      MusicModeScreen();
      PlayMusic(kTitleSong);
      break;
    default: break;
  }
  if (PictureReloads != pictureReloads) pictures = LoadTitlePictures();
}

}  // namespace

TitleChoice TitleMenu(void (*rankingMenu)()) {
  TitlePictures pictures = LoadTitlePictures();
  ResetMenuGlow();
  MenuInput input;
  LogoIntro intro;
  DebugSequence debug;
  int cursor = 0;
  std::optional<TitleChoice> result;
  while (!result) {
    intro.Step();
    DrawTitleFrame(pictures, intro, cursor);
    debug.Step();
    input.Read();
    if (input.TakeDown()) {
      PlayCursorSound();
      cursor = (cursor + 1) % kTitleItems;
    }
    if (input.TakeUp()) {
      PlayCursorSound();
      cursor = (cursor + kTitleItems - 1) % kTitleItems;
    }
    if (input.TakeConfirm()) {
      PlayDecisionSound();
      if (cursor == kItemStart) {
        result = TitleChoice::kStart;
      } else if (cursor == kItemReplay) {
        result = TitleChoice::kReplay;
      } else if (cursor == kItemQuit) {
        KitEnd();
        KitExit(0);
      } else {
        RunSubScene(cursor, pictures, rankingMenu);
        input.WaitForRelease();
        intro = LogoIntro{};
      }
    }
    EndFrame();
  }
  FreeTitlePictures(pictures);
  return *result;
}
