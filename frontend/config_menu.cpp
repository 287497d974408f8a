#include "frontend/config_menu.h"

#include <algorithm>
#include <cstdio>

#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "core/music.h"
#include "frontend/key_config.h"
#include "platform/kit.h"
#include "stage/world_state.h"
#include "ui/menu.h"

int32_t ScreenModeChanges = 0;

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
};

constexpr int kAlways = -1;
constexpr int kBought = 2;
constexpr int kInvincibleLevelItem = 2;
constexpr int kShotPowerLevelItem = 3;
constexpr int kTitleSong = 0;

struct ConfigRow {
  int id;
  int shopItem;  // the row shows once this item is bought; kAlways otherwise
  const char* label;
  const char* help;
};

// Every row in the order of the menu.
constexpr ConfigRow kRows[] = {
    // ｺｳｶｵﾝﾉﾎﾞﾘｭｰﾑ / 効果音の音量を変更します
    {kRowSeVolume, kAlways, "\xBA\xB3\xB6\xB5\xDD\xC9\xCE\xDE\xD8\xAD\xB0\xD1",
     "\x8C\xF8\x89\xCA\x89\xB9\x82\xCC\x89\xB9\x97\xCA\x82\xF0\x95\xCF\x8D\x58\x82\xB5\x82\xDC\x82\xB7"},
    // BGMﾉﾎﾞﾘｭｰﾑ / ＢＧＭの音量を変更します
    {kRowBgmVolume, kAlways, "BGM" "\xC9\xCE\xDE\xD8\xAD\xB0\xD1",
     "\x82\x61\x82\x66\x82\x6C\x82\xCC\x89\xB9\x97\xCA\x82\xF0\x95\xCF\x8D\x58\x82\xB5\x82\xDC\x82\xB7"},
    // ｷｰｺﾝﾌｨｸﾞ / 使用ボタンの変更を行います
    {kRowKeyConfig, kAlways, "\xB7\xB0\xBA\xDD\xCC\xA8\xB8\xDE",
     "\x8E\x67\x97\x70\x83\x7B\x83\x5E\x83\x93\x82\xCC\x95\xCF\x8D\x58\x82\xF0\x8D\x73\x82\xA2\x82\xDC"
     "\x82\xB7"},
    // ｳｨﾝﾄﾞｳ ﾓｰﾄﾞ / 画面をウィンドウモードにします
    {kRowWindow, kAlways, "\xB3\xA8\xDD\xC4\xDE\xB3" " " "\xD3\xB0\xC4\xDE",
     "\x89\xE6\x96\xCA\x82\xF0\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x83\x82\x81\x5B\x83\x68\x82\xC9"
     "\x82\xB5\x82\xDC\x82\xB7"},
    // ﾌﾙｽｸﾘｰﾝﾓｰﾄﾞ / 画面をフルスクリーンにします
    {kRowFullScreen, kAlways, "\xCC\xD9\xBD\xB8\xD8\xB0\xDD\xD3\xB0\xC4\xDE",
     "\x89\xE6\x96\xCA\x82\xF0\x83\x74\x83\x8B\x83\x58\x83\x4E\x83\x8A\x81\x5B\x83\x93\x82\xC9\x82\xB5"
     "\x82\xDC\x82\xB7"},
    // ｽｸﾘｰﾝｼｮｯﾄ / ボタン６で画面のスクリーンショットをとります640*480で全画面、
    // 400*480でゲーム画面のみになります
    {kRowScreenshot, 4, "\xBD\xB8\xD8\xB0\xDD\xBC\xAE\xAF\xC4",
     "\x83\x7B\x83\x5E\x83\x93\x82\x55\x82\xC5\x89\xE6\x96\xCA\x82\xCC\x83\x58\x83\x4E\x83\x8A\x81\x5B"
     "\x83\x93\x83\x56\x83\x87\x83\x62\x83\x67\x82\xF0\x82\xC6\x82\xE8\x82\xDC\x82\xB7" "640*480"
     "\x82\xC5\x91\x53\x89\xE6\x96\xCA\x81\x41" "400*480" "\x82\xC5\x83\x51\x81\x5B\x83\x80\x89\xE6"
     "\x96\xCA\x82\xCC\x82\xDD\x82\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB7"},
    // ﾀｲﾘｮｸｹﾞｰｼﾞ / 敵の体力ゲージの表示を切り替えます
    {kRowEnemyGauge, 0, "\xC0\xB2\xD8\xAE\xB8\xB9\xDE\xB0\xBC\xDE",
     "\x93\x47\x82\xCC\x91\xCC\x97\xCD\x83\x51\x81\x5B\x83\x57\x82\xCC\x95\x5C\x8E\xA6\x82\xF0\x90\xD8"
     "\x82\xE8\x91\xD6\x82\xA6\x82\xDC\x82\xB7"},
    // ﾑﾃｷｼﾞｶﾝ / 被弾時の無敵時間を変更します
    {kRowInvincible, kAlways, "\xD1\xC3\xB7\xBC\xDE\xB6\xDD",
     "\x94\xED\x92\x65\x8E\x9E\x82\xCC\x96\xB3\x93\x47\x8E\x9E\x8A\xD4\x82\xF0\x95\xCF\x8D\x58\x82\xB5"
     "\x82\xDC\x82\xB7"},
    // ｼｮｯﾄﾊﾟﾜｰ / ショットの威力を変更します。（増加させるほど得点が下がります）
    {kRowShotPower, kAlways, "\xBC\xAE\xAF\xC4\xCA\xDF\xDC\xB0",
     "\x83\x56\x83\x87\x83\x62\x83\x67\x82\xCC\x88\xD0\x97\xCD\x82\xF0\x95\xCF\x8D\x58\x82\xB5\x82\xDC"
     "\x82\xB7\x81\x42\x81\x69\x91\x9D\x89\xC1\x82\xB3\x82\xB9\x82\xE9\x82\xD9\x82\xC7\x93\xBE\x93\x5F"
     "\x82\xAA\x89\xBA\x82\xAA\x82\xE8\x82\xDC\x82\xB7\x81\x6A"},
    // ﾄｸﾃﾝﾋｮｳ / プレイ中のステージでの得点内訳を表示します
    {kRowScoreTable, 1, "\xC4\xB8\xC3\xDD\xCB\xAE\xB3",
     "\x83\x76\x83\x8C\x83\x43\x92\x86\x82\xCC\x83\x58\x83\x65\x81\x5B\x83\x57\x82\xC5\x82\xCC\x93\xBE"
     "\x93\x5F\x93\xE0\x96\xF3\x82\xF0\x95\x5C\x8E\xA6\x82\xB5\x82\xDC\x82\xB7"},
    // ｺﾝﾌｨｸﾞｼｮｷｾｯﾃｲ / コンフィグをデフォルト状態に戻します
    {kRowResetOptions, kAlways, "\xBA\xDD\xCC\xA8\xB8\xDE\xBC\xAE\xB7\xBE\xAF\xC3\xB2",
     "\x83\x52\x83\x93\x83\x74\x83\x42\x83\x4F\x82\xF0\x83\x66\x83\x74\x83\x48\x83\x8B\x83\x67\x8F\xF3"
     "\x91\xD4\x82\xC9\x96\xDF\x82\xB5\x82\xDC\x82\xB7"},
    // DATAﾘｾｯﾄ / プレイ時間等のゲームデータを初期化します
    {kRowResetData, kAlways, "DATA" "\xD8\xBE\xAF\xC4",
     "\x83\x76\x83\x8C\x83\x43\x8E\x9E\x8A\xD4\x93\x99\x82\xCC\x83\x51\x81\x5B\x83\x80\x83\x66\x81\x5B"
     "\x83\x5E\x82\xF0\x8F\x89\x8A\xFA\x89\xBB\x82\xB5\x82\xDC\x82\xB7"},
    // ﾓﾄﾞﾙ / タイトル画面に戻ります
    {kRowBack, kAlways, "\xD3\xC4\xDE\xD9",
     "\x83\x5E\x83\x43\x83\x67\x83\x8B\x89\xE6\x96\xCA\x82\xC9\x96\xDF\x82\xE8\x82\xDC\x82\xB7"},
};
constexpr int kMaxRows = int(std::size(kRows));

// ｺﾝﾌｨｸﾞ
constexpr const char* kTitle = "\xBA\xDD\xCC\xA8\xB8\xDE";
// ﾌﾟﾚｲｶｲｽｳ %5d
constexpr const char* kPlayCountFormat = "\xCC\xDF\xDA\xB2\xB6\xB2\xBD\xB3" " %5d";
// ﾌﾟﾚｲｼﾞｶﾝ %02d:%02d:%02d
constexpr const char* kPlayTimeFormat = "\xCC\xDF\xDA\xB2\xBC\xDE\xB6\xDD" " %02d:%02d:%02d";

constexpr int kLabelX = 64;
constexpr int kValueX = 224;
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
    if (row.shopItem == kAlways || ShopState(row.shopItem) == kBought) list.rows[list.count++] = &row;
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
    default: break;
  }
}

void DrawStatistics() {
  char text[64];
  std::snprintf(text, sizeof text, kPlayCountFormat, int(ConfigRecord[kPlayCount]));
  DrawFontText(1, 64, 448, text);
  const int frames = ConfigRecord[kPlayFrames];
  std::snprintf(text, sizeof text, kPlayTimeFormat, int(ConfigRecord[kPlayHours]), frames / 3600,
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
    DrawFontTextScaled(1, kLabelX, y, list.rows[i]->label, 255, MenuGlow[i].value);
    DrawRowValue(list.rows[i]->id, y);
  }
  SetBlendMode(kBlendNone, 255);  // the help line stays white whatever the rows left
  DrawWrappedText(64, 384, 22, 16, list.rows[cursor]->help);
  StepMenuGlow(list.count, cursor, kConfigGlowStep);
  DrawStatistics();
  if (DebugMode == 1) DrawRecordDump();
  DrawFontText(2, 64, 0, kTitle);
}

bool Adjustable(int id) {
  switch (id) {
    case kRowSeVolume: case kRowBgmVolume: case kRowScreenshot: case kRowEnemyGauge:
    case kRowInvincible: case kRowShotPower: case kRowScoreTable: return true;
    default: return false;
  }
}

// Left and right step the setting of the cursor row; direction is +1 or -1.
void StepSetting(int id, int direction) {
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
      *word = Wrap(int64_t(*word) + direction, std::max<int>(ShopState(kShotPowerLevelItem) - 1, 1));
      break;
    default: break;
  }
}

// A screen-mode switch releases every picture: the shared ones and the
// fonts are loaded again at once, this menu's background right after.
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
  LoadGameImages();
  LoadBitmapFonts();
  ScreenModeChanges += 1;
  background = LoadImageOrDie("data\\wall.bmp");
}

// Confirm on a row; returns true when the menu is to be left.
bool ConfirmRow(int id, int& background) {
  switch (id) {
    case kRowKeyConfig: KeyConfigScreen(); break;
    case kRowWindow: SwitchScreenMode(1, background); break;
    case kRowFullScreen: SwitchScreenMode(0, background); break;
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

}  // namespace

void ConfigMenu() {
  int background = LoadImageOrDie("data\\wall.bmp");
  ResetMenuGlow();
  const RowList list = BuildRowList();
  int cursor = 0;
  SetFontSize(16);
  MenuInput input;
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
      StepSetting(id, -1);
    }
    if (Adjustable(id) && input.TakeRight()) {
      PlayCursorSound();
      StepSetting(id, +1);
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
  FreeImage(background);
  SaveConfig();
}
