// The ranking menu: which table, and whether to view it locally, clear the
// local tables, view the server's list or upload the local first places.
#include <algorithm>
#include <cstdio>

#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "platform/kit.h"
#include "records/background.h"
#include "records/net_ranking.h"
#include "records/player_name.h"
#include "records/ranking_screens.h"
#include "records/records.h"
#include "ui/menu.h"

namespace {

enum MenuItem : int { kLocal, kReset, kNet, kUpload, kBack, kItems };

constexpr int kItemFont = 2;
constexpr int kItemX = 26;
constexpr int kOpacityStep = 8;
constexpr int kDimOpacity = 64;
constexpr int kLitOpacity = 255;

// ﾛｰｶﾙﾗﾝｷﾝｸﾞ , ﾗﾝｷﾝｸﾞ ﾘｾｯﾄ, ﾈｯﾄﾗﾝｷﾝｸﾞ , ﾊｲｽｺｱ ｱｯﾌﾟﾛｰﾄﾞ, ﾓﾄﾞﾙ
constexpr const char* kLocalPrefix = "\xDB\xB0\xB6\xD9\xD7\xDD\xB7\xDD\xB8\xDE ";
constexpr const char* kResetLabel = "\xD7\xDD\xB7\xDD\xB8\xDE \xD8\xBE\xAF\xC4";
constexpr const char* kNetPrefix = "\xC8\xAF\xC4\xD7\xDD\xB7\xDD\xB8\xDE ";
constexpr const char* kUploadLabel = "\xCA\xB2\xBD\xBA\xB1 \xB1\xAF\xCC\xDF\xDB\xB0\xC4\xDE";
constexpr const char* kBackLabel = "\xD3\xC4\xDE\xD9";
// ｽﾄｰﾘｰﾓｰﾄﾞ, then "nﾒﾝ" for the score attack tables
constexpr const char* kStoryName = "\xBD\xC4\xB0\xD8\xB0\xD3\xB0\xC4\xDE";
constexpr const char* kStageName = "%d\xD2\xDD";
// ｻﾕｳﾃﾞﾗﾝｷﾝｸﾞｷﾘｶｴ
constexpr const char* kHint =
    "\xBB\xD5\xB3\xC3\xDE\xD7\xDD\xB7\xDD\xB8\xDE\xB7\xD8\xB6\xB4";

struct ItemLabels {
  char text[kItems][48];
};

ItemLabels MakeLabels(int t) {
  char table[16];
  if (t == 0) std::snprintf(table, sizeof table, "%s", kStoryName);
  else std::snprintf(table, sizeof table, kStageName, t);
  ItemLabels labels{};
  std::snprintf(labels.text[kLocal], sizeof labels.text[kLocal], "%s%s", kLocalPrefix, table);
  std::snprintf(labels.text[kReset], sizeof labels.text[kReset], "%s", kResetLabel);
  std::snprintf(labels.text[kNet], sizeof labels.text[kNet], "%s%s", kNetPrefix, table);
  std::snprintf(labels.text[kUpload], sizeof labels.text[kUpload], "%s", kUploadLabel);
  std::snprintf(labels.text[kBack], sizeof labels.text[kBack], "%s", kBackLabel);
  return labels;
}

void StepOpacities(int* opacity, int cursor) {
  for (int i = 0; i < kItems; ++i) {
    const int aim = i == cursor ? kLitOpacity : kDimOpacity;
    const int step = opacity[i] < aim ? kOpacityStep : opacity[i] > aim ? -kOpacityStep : 0;
    opacity[i] = std::clamp(opacity[i] + step, kDimOpacity, kLitOpacity);
  }
}

void DrawMenu(int wall, int cursor, int t, int* opacity) {
  DrawWallPicture(wall);
  DrawFontText(kItemFont, 16, 16, PlayerName);
  StepOpacities(opacity, cursor);
  const ItemLabels labels = MakeLabels(t);
  for (int i = 0; i < kItems; ++i) {
    DrawFontTextScaled(kItemFont, kItemX, 288 + 32 * i, labels.text[i], 255, opacity[i]);
  }
  DrawFontText(1, 26, 460, kHint);
}

// Runs the chosen item; false when it leaves the menu.
bool RunItem(int item, int t) {
  switch (item) {
    case kLocal: ShowRankingTable(RankTable, t, 0); return true;
    case kReset:
      ClearRankTable();
      SaveRankFile();
      return true;
    case kNet: ShowNetRanking(t); return true;
    case kUpload: UploadHighScores(); return true;
    default: return false;
  }
}

}  // namespace

void RankingMenu() {
  const int wall = LoadWallPicture();
  int cursor = 0;
  int t = 0;
  int opacity[kItems] = {kDimOpacity, kDimOpacity, kDimOpacity, kDimOpacity, kDimOpacity};
  MenuInput input;
  for (bool stay = true; stay;) {
    DrawMenu(wall, cursor, t, opacity);
    const int bits = input.Read();
    if (bits & kPadDown) cursor = (cursor + 1) % kItems;
    if (bits & kPadUp) cursor = (cursor + kItems - 1) % kItems;
    if (bits & kPadLeft) t = (t + kRankTables - 1) % kRankTables;
    if (bits & kPadRight) t = (t + 1) % kRankTables;
    const bool moved = (bits & (kPadDown | kPadUp | kPadLeft | kPadRight)) != 0;
    if (moved) PlayCursorSound();
    const bool confirm = (bits & ButtonMap[1]) != 0;
    const bool cancel = !confirm && (bits & ButtonMap[2]) != 0;
    if (confirm || cancel) PlayDecisionSound();
    if (moved || confirm || cancel) input.WaitForRelease();
    EndFrame();
    if (confirm) stay = RunItem(cursor, t);
    if (cancel) stay = false;
  }
  FreeImage(wall);
}
