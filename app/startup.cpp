#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/fixed_math.h"
#include "core/frame_service.h"
#include "core/music.h"
#include "frontend/shop_catalogue.h"
#include "platform/kit.h"
#include "records/records.h"
#include "stage/world_state.h"

namespace {

// フルスクリーンで起動しますか？
constexpr const char* kFullScreenQuestion =
    "\x83\x74\x83\x8B\x83\x58\x83\x4E\x83\x8A\x81\x5B\x83\x93\x82\xC5\x8B\x4E\x93\xAE\x82\xB5\x82"
    "\xDC\x82\xB7\x82\xA9\x81\x48";
// ぺるぬかたら ぽりむ
constexpr const char* kGameName = "\x82\xD8\x82\xE9\x82\xCA\x82\xA9\x82\xBD\x82\xE7 \x82\xDB\x82\xE8\x82\xDE";
// ぺるぬかたら ぽりむ ver 1.01
constexpr const char* kWindowCaption =
    "\x82\xD8\x82\xE9\x82\xCA\x82\xA9\x82\xBD\x82\xE7 \x82\xDB\x82\xE8\x82\xDE ver 1.01";

constexpr const char* kDataMarkerPath = "data\\pellunato.dat";
constexpr const char* kWindowIconPath = "data\\icon.bmp";
constexpr const char* kArchiveKeyText = "8305";

constexpr int kSplashFrames = 120;
constexpr int kSplashRiseFrom = 336;
constexpr int kSplashRestAt = 176;

bool DataMarkerIsPresent() {
  char line[32] = {};
  const int file = OpenDataFile(kDataMarkerPath);
  ReadDataLine(line, sizeof line, file);
  CloseDataFile(file);
  return std::strcmp(line, kDataMarkerLine) == 0;
}

void FormatVideoMemory(char* text, size_t size) {
  int total = 0;
  int freeBytes = 0;
  GetVideoMemory(&total, &freeBytes);
  std::snprintf(text, size, "VRAM: %10d Kbytes", freeBytes / 1000);
}

}  // namespace

bool AskFullScreen() {
  return ShowMessageBox(kFullScreenQuestion, kGameName, kMessageYesNoQuestion) != kAnswerNo;
}

int StartKit(bool fullScreen) {
  SetWindowTitle(kWindowCaption);
  if (!fullScreen) {
    SetWindowedMode(1);
    SetWindowResizable(1, 1);
    SetWindowScale(1.0);
  }
  if (KitInit() == -1) return -1;
  SetScreenMode(640, 480, 16, 60);
  SetClipArea(0, 0, 640, 480);
  EnableArchiveAccess(1);
  SetArchiveExtension("dat");
  SetArchiveKey(kArchiveKeyText);
  // After the archive settings, so that a packed game finds its icon too.
  SetWindowIcon(kWindowIconPath);
  return 0;
}

void StartupSplash() {
  if (!DataMarkerIsPresent()) {
    KitEnd();
    KitExit(0);
  }
  char videoMemory[64];
  FormatVideoMemory(videoMemory, sizeof videoMemory);

  const int back = LoadImageOrDie("data\\splash_back.bmp");
  const int sita = LoadImageOrDie("data\\splash_sita.bmp");
  const int aho = LoadImageOrDie("data\\splash_aho.bmp");
  const uint32_t white = MakeColor(255, 255, 255);
  int ahoY = kSplashRiseFrom;
  for (int frame = 0; frame < kSplashFrames; ++frame) {
    DrawImageRotated(320, 240, 2.0, 0.0, back, 1);
    DrawImageRotated(320, ahoY, 2.0, 0.0, aho, 1);
    DrawImageRotated(320, 368, 2.0, 0.0, sita, 1);
    DrawText(192, 272, videoMemory, white);
    if (ahoY > kSplashRestAt) ahoY -= 4;
    EndFrame();
  }
  FreeImage(back);
  FreeImage(sita);
  FreeImage(aho);
}

void LoadSharedAssets() {
  SetSoundDataMode(2);
  LoadConfig();
  ApplyVolumes();
  ShuffleRandomTable();
  BuildMusicTable();
  LoadGameImages();
  LoadSoundEffects();
  BuildShopCatalogue();
  std::memset(ReplayInputRecord, 0, sizeof ReplayInputRecord);
  ResetCurrentGame();
  SetDefaultButtonMap();
  LoadBitmapFonts();
  LoadPlayerSettings();
  LoadRankFile();
  BuildTrigTables();
  SetPoolCapacities();
  std::srand(1);
}
