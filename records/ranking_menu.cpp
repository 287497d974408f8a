// The ranking menu: which table, and whether to view it locally, clear the
// local tables, view the server's list or upload the local first places.
#include <algorithm>
#include <cstdio>

#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "core/text.h"
#include "platform/kit.h"
#include "records/background.h"
#include "records/net_ranking.h"
#include "records/player_name.h"
#include "records/ranking_screens.h"
#include "records/records.h"
#include "ui/menu.h"

namespace {

// Items are listed top to bottom in this order, the cursor takes these values, and kItems sizes
// the label and opacity arrays.
enum MenuItem : int { kLocal, kReset, kNet, kUpload, kBack, kItems };

constexpr int kItemFont = 2;
constexpr int kItemX = 26;
constexpr int kOpacityStep = 8;
constexpr int kDimOpacity = 64;
constexpr int kLitOpacity = 255;

struct ItemLabels {
  char text[kItems][48];
};

// The table part reads story mode for t 0, else the stage name formatted with t, so the local and
// net labels follow left and right.
ItemLabels MakeLabels(int t) {
  char table[16];
  if (t == 0) std::snprintf(table, sizeof table, "%s", Text("menu.story_mode"));
  else std::snprintf(table, sizeof table, Text("ranking.stage_name"), t);
  ItemLabels labels{};
  std::snprintf(labels.text[kLocal], sizeof labels.text[kLocal], "%s%s", Text("ranking.local_prefix"), table);
  std::snprintf(labels.text[kReset], sizeof labels.text[kReset], "%s", Text("ranking.reset"));
  std::snprintf(labels.text[kNet], sizeof labels.text[kNet], "%s%s", Text("ranking.net_prefix"), table);
  std::snprintf(labels.text[kUpload], sizeof labels.text[kUpload], "%s", Text("ranking.upload"));
  std::snprintf(labels.text[kBack], sizeof labels.text[kBack], "%s", Text("menu.back"));
  return labels;
}

void StepOpacities(int* opacity, int cursor) {
  for (int i = 0; i < kItems; ++i) {
    const int aim = i == cursor ? kLitOpacity : kDimOpacity;
    // Each item moves 8 toward its aim per frame: a newly selected one rises 64, 72, ... 248, then
    // 255 by the clamp, 24 frames in all, and falls back the same way.
    const int step = opacity[i] < aim ? kOpacityStep : opacity[i] > aim ? -kOpacityStep : 0;
    opacity[i] = std::clamp(opacity[i] + step, kDimOpacity, kLitOpacity);
  }
}

void DrawMenu(int wall, int cursor, int t, int* opacity) {
  DrawWallPicture(wall);
  if (PlayerNameChosen) DrawFontText(kItemFont, 16, 16, PlayerName);
  StepOpacities(opacity, cursor);
  const ItemLabels labels = MakeLabels(t);
  for (int i = 0; i < kItems; ++i) {
    DrawFontTextScaled(kItemFont, kItemX, 288 + 32 * i, labels.text[i], 255, opacity[i]);
  }
  DrawFontText(1, 26, 460, Text("ranking.switch_hint"));
}

// Runs the chosen item; false when it leaves the menu.
bool RunItem(int item, int t) {
  switch (item) {
    case kLocal: ShowRankingTable(RankTable, t, 0); return true;
    // Clears the tables in memory and then saves, so the cleared tables replace the file at once.
    case kReset:
      ClearRankTable();
      SaveRankFile();
      return true;
    case kNet: ShowNetRanking(t); return true;
    case kUpload: UploadHighScores(); return true;
    // kBack lands here and leaves the menu.
    default: return false;
  }
}

}  // namespace

void RankingMenu() {
  const int wall = LoadWallPicture();
  int cursor = 0;
  int t = 0;
  // All items start dimmed, so the one under the cursor fades in as the menu opens.
  int opacity[kItems] = {kDimOpacity, kDimOpacity, kDimOpacity, kDimOpacity, kDimOpacity};
  MenuInput input;
  for (bool stay = true; stay;) {
    DrawMenu(wall, cursor, t, opacity);
    const int bits = input.Read();
    // Directions are not exclusive: down and up in one frame cancel, and both wrap, so up from the
    // first item selects Back.
    if (bits & kPadDown) cursor = (cursor + 1) % kItems;
    if (bits & kPadUp) cursor = (cursor + kItems - 1) % kItems;
    if (bits & kPadLeft) t = (t + kRankTables - 1) % kRankTables;
    if (bits & kPadRight) t = (t + 1) % kRankTables;
    const bool moved = (bits & (kPadDown | kPadUp | kPadLeft | kPadRight)) != 0;
    if (moved) PlayCursorSound();
    const bool confirm = (bits & ButtonMap[1]) != 0;
    // Confirm wins when both buttons are down in one frame.
    const bool cancel = !confirm && (bits & ButtonMap[2]) != 0;
    if (confirm || cancel) PlayDecisionSound();
    if (moved || confirm || cancel) input.WaitForRelease();
    // The frame with the sound ends before the chosen screen runs its own loop.
    EndFrame();
    if (confirm) stay = RunItem(cursor, t);
    if (cancel) stay = false;
  }
  FreeImage(wall);
}
