// One entry's score, stage by stage: six blocks of the components and a
// column of their sums over the whole run.
#include <algorithm>
#include <cstdint>

#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "core/game_constants.h"
#include "core/text.h"
#include "platform/kit.h"
#include "records/background.h"
#include "records/ranking_screens.h"
#include "stage/world_state.h"
#include "ui/menu.h"

namespace {

constexpr int kFont = 1;
constexpr int kValueCells = 10;  // last cell: 11 cells
// Buttons are ignored for the first 20 frames, so one still held from the list cannot close the
// screen at once.
constexpr int kIgnoredFrames = 20;
// The screen closes on its own after 3600 frames.
constexpr int kShownFrames = 3600;

struct BreakdownLine {
  TextKey label;
  int field;
};
// Lines 48, 64, ... 144 of a block.
constexpr BreakdownLine kStageLines[] = {
    {"ranking.breakdown_shoot_in", kStatShootIn},
    {"ranking.breakdown_notes", kStatNotes},
    {"ranking.breakdown_enemies", kStatEnemies},
    {"ranking.breakdown_clear", kStatBonus},
    {"ranking.breakdown_total", kStatTotal},
    {"ranking.breakdown_bullets_erased", kStatBulletsErased},
    {"ranking.breakdown_deaths", kStatDeaths},
};
// Same fields as kStageLines; only the last two labels differ.
constexpr BreakdownLine kTotalLines[] = {
    {"ranking.breakdown_shoot_in", kStatShootIn},
    {"ranking.breakdown_notes", kStatNotes},
    {"ranking.breakdown_enemies", kStatEnemies},
    {"ranking.breakdown_clear", kStatBonus},
    {"ranking.breakdown_total", kStatTotal},
    {"ranking.breakdown_bullets_erased_total", kStatBulletsErased},
    {"ranking.breakdown_deaths_total", kStatDeaths},
};

void DrawStageBlock(const StageScoreBreakdown& breakdown, int stage) {
  // Stages run down columns of three blocks: stage 5 has x0 = 210 * (4 / 3) = 210 and y0 = 160 *
  // (4 % 3) = 160.
  const int x0 = 210 * ((stage - 1) / 3);
  const int y0 = 160 * ((stage - 1) % 3);
  DrawFontText(kFont, x0 + 8, y0 + 24, "STAGE");
  DrawFontNumber(stage, x0 + 64, y0 + 24, kValueCells, kFont);
  int y = y0 + 48;
  for (const BreakdownLine& line : kStageLines) {
    DrawFontText(kFont, x0 + 8, y, Text(line.label));
    // Rows are indexed by stage number from 1, so row 0 of the breakdown is never shown.
    DrawFontValueAlpha(breakdown[stage][line.field], x0 + 64, y, kValueCells, 255, kFont);
    y += 16;
  }
}

// The values come from the ranking file: a hand-made one may hold any, and
// their sum stops at the ends of the 32-bit range instead of wrapping.
int32_t SumOverStages(const StageScoreBreakdown& breakdown, int field) {
  // Summed in 64 bits: two stages of INT32_MAX give 4294967294, clamped to 2147483647.
  int64_t sum = 0;
  for (int stage = 1; stage <= kStageCount; ++stage) sum += breakdown[stage][field];
  return int32_t(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void DrawTotals(const StageScoreBreakdown& breakdown) {
  // The totals column at x 428 stands right of the stage blocks, whose columns start at 0 and 210.
  DrawFontText(kFont, 428, 24, Text("ranking.breakdown_totals_heading"));
  int y = 48;
  for (const BreakdownLine& line : kTotalLines) {
    DrawFontText(kFont, 428, y, Text(line.label));
    DrawFontValueAlpha(SumOverStages(breakdown, line.field), 484, y, kValueCells, 255, kFont);
    y += 16;
  }
}

}  // namespace

void ShowScoreBreakdown(int t, int place, const RankRow* table) {
  const int wall = LoadWallPicture();
  // Both indexes are clamped: place 150 reads row 99 and t 9 reads table 6.
  const StageScoreBreakdown& breakdown =
      table[std::clamp(place, 0, kRankPlaces - 1)].breakdown[SafeRankTable(t)];
  for (int frame = 1; frame <= kShownFrames; ++frame) {
    DrawWallPicture(wall);
    for (int stage = 1; stage <= kStageCount; ++stage) DrawStageBlock(breakdown, stage);
    DrawTotals(breakdown);
    const int pad = ReadPadState(kPadAndKeyboard);
    // Either ButtonMap[1] or ButtonMap[2] leaves, held or newly pressed, once the first 20 frames
    // are past.
    const bool leave = frame > kIgnoredFrames && (pad & (ButtonMap[1] | ButtonMap[2])) != 0;
    if (leave) PlayDecisionSound();
    EndFrame();
    if (leave) break;
  }
  FreeImage(wall);
}
