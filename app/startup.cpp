/*
 * Brings the program up in a fixed order. The language is set first, so the full-screen question
 * is asked in it. Then come the kit and window, then the splash, which begins by checking the data
 * marker file, and then the shared assets. The splash is split into open, per-frame and close
 * steps so that a caller can time its first frame, and StartupSplash simply runs those steps to
 * the end.
 */
#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/asset_tables.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "core/text.h"
#include "frontend/shop_catalogue.h"
#include "platform/kit.h"
#include "records/records.h"
#include "stage/play_startup.h"
#include "ui/message.h"

namespace {

constexpr const char* kDataMarkerPath = "data\\pellunato.dat";
constexpr const char* kWindowIconPath = "data\\icon.bmp";
constexpr const char* kArchiveKeyText = "8305";

// The splash lasts 120 frames. The rising picture starts at y 336 and moves up 4 per frame until
// it reaches 176, so it rises for (336 - 176) / 4 = 40 frames and rests for the other 80.
constexpr int kSplashFrames = 120;
constexpr int kSplashRiseFrom = 336;
constexpr int kSplashRestAt = 176;

// Ends the program when the marker is missing or holds another line, saying
// which: another line means the data of another version, or no game data.
void CheckDataMarker() {
  // The line is zeroed so that a failed open or a short read leaves a terminated string to compare
  // and print.
  char line[32] = {};
  const int file = OpenDataFile(kDataMarkerPath);
  ReadDataLine(line, sizeof line, file);
  CloseDataFile(file);
  if (file != -1 && std::strcmp(line, kDataMarkerLine) == 0) return;
  // Control bytes and bytes above the printable ASCII range become '?', while zero bytes are kept
  // as terminators.
  for (char& c : line) {
    if (c != 0 && (c < 0x20 || c > 0x7E)) c = '?';  // shown as plain text
  }
  char detail[112];
  if (file == -1) {
    std::snprintf(detail, sizeof detail, "missing; expected a first line \"%s\"", kDataMarkerLine);
  } else {
    std::snprintf(detail, sizeof detail, "first line \"%s\"; expected \"%s\"", line,
                  kDataMarkerLine);
  }
  ShowDataFault(kDataMarkerPath, detail);
}

// Only the free amount is shown, divided by 1000; 65536000 free bytes read "VRAM:      65536
// Kbytes".
void FormatVideoMemory(char* text, size_t size) {
  int total = 0;
  int freeBytes = 0;
  GetVideoMemory(&total, &freeBytes);
  std::snprintf(text, size, "VRAM: %10d Kbytes", freeBytes / 1000);
}

}  // namespace

// The question is asked at every start; the button that Enter takes is the
// answer given last time.
void SetStartLanguage() { SetLanguage(ChosenLanguage()); }

bool AskFullScreen() {
  // With no stored setting, the default of 1 makes full screen the answer that Enter takes.
  const bool lastAnswer = GetSettingInt(setting::kFullScreen, 1) != 0;
  SetQuestionButtonTexts(Text("startup.answer_yes"), Text("startup.answer_no"));
  const int answer = ShowMessageBox(Text("startup.full_screen_question"), Text("startup.game_name"),
                                    kMessageYesNoQuestion, lastAnswer ? kAnswerYes : kAnswerNo);
  if (answer == -1) {  // asked to end while the question showed: a quit, not a "No"
    KitEnd();
    KitExit(0);
  }
  // Any answer other than No counts as full screen, and the choice is stored for the next start's
  // default.
  const bool fullScreen = answer != kAnswerNo;
  SetSettingInt(setting::kFullScreen, fullScreen ? 1 : 0);
  return fullScreen;
}

int StartKit(bool fullScreen) {
  SetWindowTitle(Text("startup.window_caption"));
  // The windowed settings are made before KitInit; a full-screen start leaves them untouched.
  if (!fullScreen) {
    SetWindowedMode(1);
    SetWindowResizable(1, 1);
    SetWindowScale(1.0);
  }
  if (KitInit() == -1) return -1;
  SetScreenMode(640, 480, 16, 60);
  // Drawing is clipped to the whole 640x480 screen.
  SetClipArea(0, 0, 640, 480);
  EnableArchiveAccess(1);
  SetArchiveExtension("dat");
  SetArchiveKey(kArchiveKeyText);
  // After the archive settings, so that a packed game finds its icon too.
  SetWindowIcon(kWindowIconPath);
  return 0;
}

// The marker is checked before any picture loads, so a wrong game folder stops with the marker
// message rather than with a missing picture.
SplashScreen OpenSplash() {
  CheckDataMarker();
  SplashScreen splash;
  FormatVideoMemory(splash.videoMemory, sizeof splash.videoMemory);
  splash.back = LoadImageOrDie("data\\splash_back.bmp");
  splash.sita = LoadImageOrDie("data\\splash_sita.bmp");
  splash.aho = LoadImageOrDie("data\\splash_aho.bmp");
  splash.ahoY = kSplashRiseFrom;
  return splash;
}

// Each frame draws the back, the rising picture and then the lower one over it, all at scale 2
// around x 320. Because the frame count rises only after EndFrame, the function returns true
// exactly 120 times.
bool ShowSplashFrame(SplashScreen& splash) {
  if (splash.frame >= kSplashFrames) return false;
  DrawImageRotated(320, 240, 2.0, 0.0, splash.back, 1);
  DrawImageRotated(320, splash.ahoY, 2.0, 0.0, splash.aho, 1);
  DrawImageRotated(320, 368, 2.0, 0.0, splash.sita, 1);
  DrawText(192, 272, splash.videoMemory, MakeColor(255, 255, 255));
  if (splash.ahoY > kSplashRestAt) splash.ahoY -= 4;
  EndFrame();
  ++splash.frame;
  return true;
}

// Frees the three pictures; call it once, after ShowSplashFrame has returned false.
void CloseSplash(const SplashScreen& splash) {
  FreeImage(splash.back);
  FreeImage(splash.sita);
  FreeImage(splash.aho);
}

void StartupSplash() {
  SplashScreen splash = OpenSplash();
  while (ShowSplashFrame(splash)) {
  }
  CloseSplash(splash);
}

void LoadSharedAssets() {
  SetSoundDataMode(2);
  StartPlay(SettingsSource::kSaveFolder, PlayAssets::kLoaded);
  BuildShopCatalogue();
  LoadPlayerSettings();
  LoadRankFile();
  // The fixed seed makes every start begin with the same std::rand sequence.
  std::srand(1);
}

// Shows nothing unless TakeSaveFolderNews reports news. The translated text is the format string,
// given the shown save folder path, and its result is cut to 511 characters.
void TellWhereFilesAreKept() {
  if (!TakeSaveFolderNews()) return;
  char text[512];
  std::snprintf(text, sizeof text, Text("save.moved"), ShownPath(SaveFolder()).c_str());
  ShowMessageUntilButton(text);
}
