#include "frontend/config_menu.h"

#include <algorithm>
#include <cstdio>

#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "core/game_constants.h"
#include "core/music.h"
#include "core/save_file.h"
#include "core/text.h"
#include "frontend/key_config.h"
#include "frontend/shop_catalogue.h"
#include "platform/kit.h"
#include "stage/world_state.h"
#include "ui/menu.h"

int32_t PictureReloads = 0;

namespace {

enum ConfigRowId : int {
  kRowSeVolume = 0,
  kRowBgmVolume = 1,
  kRowKeyConfig = 2,
  kRowWindow = 3,
  kRowFullScreen = 4,
  kRowScreenshot = 5,
  kRowEnemyGauge = 6,
  kRowInvincible = 7,
  kRowShotPower = 8,
  kRowScoreTable = 9,
  kRowResetOptions = 29,
  kRowResetData = 30,
  kRowBack = 31,
  kRowLanguage = 32,
};

constexpr int kAlways = -1;
constexpr int kInvincibleLevelItem = 2;
constexpr int kShotPowerLevelItem = 3;
// The explanation under the rows runs from x = 64 to 608, as wide as the
// screen allows, in full-width characters of 16 pixels.
constexpr int kHelpWidthChars = 34;

struct ConfigRow {
  int id;
  int shopItem;  // the row shows once this item is bought; kAlways otherwise
  TextKey label;
  TextKey help;
};

// Every row in the order of the menu.
constexpr ConfigRow kRows[] = {
    {kRowSeVolume, kAlways, "config.se_volume", "config.se_volume_help"},
    {kRowBgmVolume, kAlways, "config.bgm_volume", "config.bgm_volume_help"},
    {kRowKeyConfig, kAlways, "config.key_config", "config.key_config_help"},
    {kRowWindow, kAlways, "config.window", "config.window_help"},
    {kRowFullScreen, kAlways, "config.full_screen", "config.full_screen_help"},
    {kRowScreenshot, 4, "config.screenshot", "config.screenshot_help"},
    {kRowEnemyGauge, 0, "config.enemy_gauge", "config.enemy_gauge_help"},
    {kRowInvincible, kAlways, "config.invincible", "config.invincible_help"},
    {kRowShotPower, kAlways, "config.shot_power", "config.shot_power_help"},
    {kRowScoreTable, 1, "config.score_table", "config.score_table_help"},
    {kRowResetOptions, kAlways, "config.reset_options", "config.reset_options_help"},
    {kRowResetData, kAlways, "config.reset_data", "config.reset_data_help"},
    // The last setting, so that "back" stays the last row.
    {kRowLanguage, kAlways, "config.language", "config.language_help"},
    {kRowBack, kAlways, "menu.back", "config.back_help"},
};
constexpr int kMaxRows = int(std::size(kRows));

constexpr int kLabelX = 64;
constexpr int kValueX = 224;
constexpr int kLanguageChoiceX = 336;
constexpr int kRowTop = 64;
constexpr int kRowStep = 16;
constexpr int kDimmed = 64;
constexpr int kConfigGlowStep = 2 * kMenuGlowStep;

// The rows shown are fixed when the menu opens, from what was bought.
struct RowList {
  const ConfigRow* rows[kMaxRows];
  int count = 0;
};

RowList BuildRowList() {
  RowList list;
  for (const ConfigRow& row : kRows) {
    if (row.shopItem == kAlways || ShopState(row.shopItem) == kShopBought) list.rows[list.count++] = &row;
  }
  return list;
}

// Wide, so that stepping a damaged value at the end of the range wraps too.
int Wrap(int64_t value, int modulus) { return int((value % modulus + modulus) % modulus); }

// Choices drawn side by side, the chosen one opaque.
struct Choice {
  int x;
  const char* text;
};

template <int N>
void DrawChoices(int y, int chosen, const Choice (&choices)[N]) {
  for (int i = 0; i < N; ++i) {
    DrawFontTextScaled(1, choices[i].x, y, choices[i].text, 255, i == chosen ? 255 : kDimmed);
  }
}

void DrawSettingNumber(int value, int y) { DrawFontNumberAlpha(value, kValueX, y, 3, 255, 0); }

// Each language by its name in the language in use.
void DrawLanguageChoices(int y) {
  const Choice languages[] = {{kValueX, Text("config.language_japanese")},
                              {kLanguageChoiceX, Text("config.language_english")}};
  DrawChoices(y, GetLanguage() == kLanguageEnglish ? 1 : 0, languages);
}

void DrawRowValue(int id, int y) {
  static constexpr Choice kOffOn[] = {{kValueX, "OFF"}, {288, "ON"}};
  static constexpr Choice kScreenshotModes[] = {{kValueX, "OFF"}, {272, "640x480"}, {368, "400x480"}};
  switch (id) {
    case kRowSeVolume: DrawSettingNumber(ConfigRecord[kSeVolume] / 4, y); break;
    case kRowBgmVolume: DrawSettingNumber(ConfigRecord[kBgmVolume] / 4, y); break;
    case kRowScreenshot: DrawChoices(y, ConfigRecord[kScreenshotMode], kScreenshotModes); break;
    case kRowEnemyGauge: DrawChoices(y, ConfigRecord[kEnemyGaugeOn], kOffOn); break;
    case kRowScoreTable: DrawChoices(y, ConfigRecord[kScoreTableOn], kOffOn); break;
    case kRowInvincible: DrawSettingNumber(ConfigValue(kInvincibleSetting, 0, kMaxPlaySetting) + 2, y); break;
    case kRowShotPower: DrawSettingNumber(ConfigValue(kShotPowerSetting, 0, kMaxPlaySetting) + 1, y); break;
    case kRowLanguage: DrawLanguageChoices(y); break;
    default: break;
  }
}

void DrawStatistics() {
  char text[64];
  std::snprintf(text, sizeof text, Text("config.play_count"), int(ConfigRecord[kPlayCount]));
  DrawFontText(1, 64, 448, text);
  const int frames = ConfigRecord[kPlayFrames];
  std::snprintf(text, sizeof text, Text("config.play_time"), int(ConfigRecord[kPlayHours]), frames / 3600,
                frames / 60 % 60);
  DrawFontText(1, 64, 464, text);
}

// The raw record for whoever is testing the game.
void DrawRecordDump() {
  DrawFontText(0, 320, 0, "Config");
  for (int k = 0; k < 16; ++k) DrawFontNumber(ConfigRecord[k], 320 + 18 * k, 16, 3, 0);
  DrawFontText(0, 320, 48, "Extra");
  for (int i = 0; i < 64; ++i) DrawFontNumber(ShopState(i), 320 + 18 * (i % 16), 16 * (i / 16 + 4), 3, 0);
}

void DrawConfigFrame(int background, const RowList& list, int cursor) {
  SetBlendMode(kBlendNone, 255);
  DrawImageRotated(320, 240, 1.0, 0.0, background, 0);
  for (int i = 0; i < list.count; ++i) {
    const int y = kRowTop + kRowStep * i;
    DrawFontTextScaled(1, kLabelX, y, Text(list.rows[i]->label), 255, MenuGlow[i].value);
    DrawRowValue(list.rows[i]->id, y);
  }
  SetBlendMode(kBlendNone, 255);  // the help line stays white whatever the rows left
  DrawWrappedText(64, 384, kHelpWidthChars, 16, Text(list.rows[cursor]->help));
  StepMenuGlow(list.count, cursor, kConfigGlowStep);
  DrawStatistics();
  if (DebugMode == 1) DrawRecordDump();
  DrawFontText(2, 64, 0, Text("config.title"));
}

// After every picture was released: the shared ones and the fonts are
// loaded again at once, this menu's background right after.
void LoadPicturesAgain(int& background) {
  LoadGameImages();
  LoadBitmapFonts();
  PictureReloads += 1;
  background = LoadImageOrDie("data\\wall.bmp");
}

void SwitchScreenMode(int windowed, int& background) {
  FreeAllImages();
  SetWindowedMode(windowed);
  if (windowed) {
    SetWindowResizable(1, 1);
    SetWindowScale(1.0);
  } else {
    SetScreenMode(640, 480, 16, 60);
  }
  SetClipArea(0, 0, 640, 480);
  LoadPicturesAgain(background);
}

// Japanese to English or back, stored for the next start at once. Texts
// asked for by key follow by themselves; the tables that keep texts are
// named again, and the pictures are loaded again for their words.
void SwitchLanguage(int& background) {
  ChooseLanguage(GetLanguage() == kLanguageEnglish ? kLanguageJapanese : kLanguageEnglish);
  NameMusicTable();
  BuildShopCatalogue();
  FreeAllImages();
  LoadPicturesAgain(background);
}

bool Adjustable(int id) {
  switch (id) {
    case kRowSeVolume: case kRowBgmVolume: case kRowScreenshot: case kRowEnemyGauge:
    case kRowInvincible: case kRowShotPower: case kRowScoreTable: case kRowLanguage: return true;
    default: return false;
  }
}

// Left and right step the setting of the cursor row; direction is +1 or -1.
void StepSetting(int id, int direction, int& background) {
  int32_t* word = nullptr;
  switch (id) {
    case kRowSeVolume:
    case kRowBgmVolume:
      word = &ConfigRecord[id == kRowSeVolume ? kSeVolume : kBgmVolume];
      *word = Wrap(int64_t(*word) + 4 * direction, 64);
      ApplyVolumes();
      break;
    case kRowScreenshot:
      word = &ConfigRecord[kScreenshotMode];
      *word = Wrap(int64_t(*word) + direction, 3);
      break;
    case kRowEnemyGauge:
    case kRowScoreTable:
      word = &ConfigRecord[id == kRowEnemyGauge ? kEnemyGaugeOn : kScoreTableOn];
      *word = 1 - std::clamp<int>(*word, 0, 1);
      break;
    case kRowInvincible:
      // A level below 1 can only come from a damaged file; one step is the least.
      word = &ConfigRecord[kInvincibleSetting];
      *word = Wrap(int64_t(*word) + direction, std::max<int>(ShopState(kInvincibleLevelItem), 1));
      break;
    case kRowShotPower:
      word = &ConfigRecord[kShotPowerSetting];
      *word = Wrap(int64_t(*word) + direction,
                   int(std::max<int64_t>(int64_t(ShopState(kShotPowerLevelItem)) - 1, 1)));
      break;
    case kRowLanguage: SwitchLanguage(background); break;  // two languages: either way is the other
    default: break;
  }
}

// Confirm on a row; returns true when the menu is to be left.
bool ConfirmRow(int id, int& background) {
  switch (id) {
    case kRowKeyConfig: KeyConfigScreen(); break;
    case kRowWindow: SwitchScreenMode(1, background); break;
    case kRowFullScreen: SwitchScreenMode(0, background); break;
    case kRowLanguage: SwitchLanguage(background); break;
    case kRowResetOptions:
      ResetOptions();
      PlayMusic(kTitleSong);
      ApplyVolumes();
      break;
    case kRowResetData: SetDefaultConfig(); break;
    case kRowBack: return true;
    default: break;
  }
  return false;
}

// Leaving the program from this menu keeps the changes, as leaving the menu
// does.
void SaveConfigAtExit() {
  SetSaveNoticeDue(false);  // the kit is going: nothing can be shown
  SaveConfig();
}

}  // namespace

void ConfigMenu() {
  int background = LoadImageOrDie("data\\wall.bmp");
  ResetMenuGlow();
  const RowList list = BuildRowList();
  int cursor = 0;
  SetFontSize(16);
  MenuInput input;
  const ExitHook outerExitHook = SetExitHook(&SaveConfigAtExit);
  bool leaving = false;
  while (!leaving) {
    DrawConfigFrame(background, list, cursor);
    input.Read();
    if (input.TakeDown()) {
      PlayCursorSound();
      cursor = (cursor + 1) % list.count;
    }
    if (input.TakeUp()) {
      PlayCursorSound();
      cursor = (cursor + list.count - 1) % list.count;
    }
    const int id = list.rows[cursor]->id;
    if (Adjustable(id) && input.TakeLeft()) {
      PlayCursorSound();
      StepSetting(id, -1, background);
    }
    if (Adjustable(id) && input.TakeRight()) {
      PlayCursorSound();
      StepSetting(id, +1, background);
    }
    if (input.TakeConfirm()) {
      PlayDecisionSound();
      leaving = ConfirmRow(id, background);
    } else if (input.TakeCancel()) {
      PlayDecisionSound();
      leaving = true;
    }
    EndFrame();
  }
  SetExitHook(outerExitHook);
  FreeImage(background);
  SaveConfig();
}
