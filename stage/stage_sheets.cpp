/*
 * Loads a stage's five picture sheets and cuts them into the shared image tables, and later frees
 * them. StageFilesFor picks the stage's row of file names and cut lists. LoadStageSheets loads
 * each sheet, keeps its handle in StageSheetHandles and cuts cells from it, either by an explicit
 * cut list (CutCells) or by a regular grid (CutGrid). FreeStageSheets frees the table ranges the
 * stage owns, then the sheets, and zeroes every entry it visits, so a second call frees nothing
 * twice.
 */
#include "stage/stage_sheets.h"

#include <iterator>
#include <span>

#include "core/asset_tables.h"
#include "platform/kit.h"
#include "stage/stage_map.h"

namespace {

// Handles of the whole stage sheets (kept loaded while their cells are used).
enum StageSheet : int {
  // The enumerator order indexes StageSheetHandles, and kStageSheetCount sizes it.
  kStageTiles, kStageBackground, kStageEnemies, kStageBoss, kStageMessages, kStageSheetCount
};
// A handle above 0 is a loaded sheet; FreeStageSheets frees only those and sets every slot back to
// 0.
int32_t StageSheetHandles[kStageSheetCount];

// EnemySpriteTable rows from this one onward count as the stage's own and are freed with it; rows
// before it are left alone.
constexpr int kFirstStageEnemyRow = 64;
constexpr int kFirstStageMessage = 192;
constexpr int kMessageEntries = 16 * kSpriteColumns;

// Indexed by stage number minus 1. Stages 3 and 4 name the same tile file, as do 5 and 6, but each
// load reads it again.
const StageFiles kStageFiles[kStageCount] = {
    {kStage1Song, "data\\hai_01.bmp", "data\\map_01.fmf", "data\\bg_01.bmp", "data\\teki_01.bmp",
     "data\\boss_01.bmp", "data\\mes_01.bmp", kStageSheetCuts[0]},
    {kStage2Song, "data\\hai_02.bmp", "data\\map_02.fmf", "data\\bg_02.bmp", "data\\teki_02.bmp",
     "data\\boss_02.bmp", "data\\mes_02.bmp", kStageSheetCuts[1]},
    {kStage3Song, "data\\hai_03.bmp", "data\\map_03.fmf", "data\\bg_03.bmp", "data\\teki_03.bmp",
     "data\\boss_03.bmp", "data\\mes_03.bmp", kStageSheetCuts[2]},
    {kStage4Song, "data\\hai_03.bmp", "data\\map_04.fmf", "data\\bg_04.bmp", "data\\teki_04.bmp",
     "data\\boss_04.bmp", "data\\mes_04.bmp", kStageSheetCuts[3]},
    {kStage5Song, "data\\hai_05.bmp", "data\\map_05.fmf", "data\\bg_05.bmp", "data\\teki_05.bmp",
     "data\\boss_05.bmp", "data\\mes_05.bmp", kStageSheetCuts[4]},
    {kStage6Song, "data\\hai_05.bmp", "data\\map_06.fmf", "data\\bg_06.bmp", "data\\teki_06.bmp",
     "data\\boss_06.bmp", "data\\mes_06.bmp", kStageSheetCuts[5]},
};
// Keeps the cut-list table row-for-row with kStageFiles.
static_assert(std::size(kStageSheetCuts) == kStageCount);

// Each cut yields `count` cells of w x h starting at (x, y), stepping down if `down` is set and
// right otherwise, stored from table[cut.entry]. Example: x 0, y 64, w 32, count 3 across gives
// cells at x 0, 32 and 64.
void CutCells(std::span<const SheetCut> cuts, int sheet, int32_t* table) {
  for (const SheetCut& cut : cuts) {
    for (int k = 0; k < cut.count; ++k) {
      const int x = cut.down ? cut.x : cut.x + k * cut.w;
      const int y = cut.down ? cut.y + k * cut.h : cut.y;
      table[cut.entry + k] = CutSubImage(x, y, cut.w, cut.h, sheet);
    }
  }
}

// Cuts `count` cells of w x h, `across` to a row, from a sheet.
void CutGrid(int sheet, int w, int h, int across, int32_t* table, int count) {
  // Cell i sits at column i % across and row i / across; for the tiles (16 across, 64 pixels) cell
  // 17 is cut at (64, 64).
  for (int i = 0; i < count; ++i) {
    table[i] = CutSubImage((i % across) * w, (i / across) * h, w, h, sheet);
  }
}

// Clears the half-open range [from, to); entries of 0 or below are zeroed without a free call.
void FreeEntries(int32_t* table, int from, int to) {
  for (int i = from; i < to; ++i) {
    if (table[i] > 0) FreeImage(table[i]);
    table[i] = 0;
  }
}

}  // namespace

// Out-of-range numbers are clamped, so 0 loads stage 1's files and 9 loads stage 6's.
const StageFiles& StageFilesFor(int stage) {
  if (stage < 1) stage = 1;
  if (stage > kStageCount) stage = kStageCount;
  return kStageFiles[stage - 1];
}

// The boss cells go into the same EnemySpriteTable as the enemy cells and are cut after them. The
// tile grid is 16 by 16 cells of 64 pixels; the background is 4 across by 64 rows of 128 x 64
// cells.
void LoadStageSheets(const StageFiles& files) {
  StageSheetHandles[kStageEnemies] = LoadImageOrDie(files.enemies);
  CutCells(files.cuts.enemies, StageSheetHandles[kStageEnemies], EnemySpriteTable);
  StageSheetHandles[kStageBoss] = LoadImageOrDie(files.boss);
  CutCells(files.cuts.boss, StageSheetHandles[kStageBoss], EnemySpriteTable);
  StageSheetHandles[kStageMessages] = LoadImageOrDie(files.messages);
  CutCells(files.cuts.messages, StageSheetHandles[kStageMessages], SystemMessageImages);
  StageSheetHandles[kStageTiles] = LoadImageOrDie(files.tiles);
  CutGrid(StageSheetHandles[kStageTiles], 64, 64, 16, TileImages, 256);
  StageSheetHandles[kStageBackground] = LoadImageOrDie(files.background);
  CutGrid(StageSheetHandles[kStageBackground], 128, 64, 4, BgImages, 256);
}

// Frees the cut cells before the sheets they were cut from.
void FreeStageSheets() {
  FreeEntries(TileImages, 0, 256);
  FreeEntries(BgImages, 0, 256);
  FreeEntries(EnemySpriteTable, kFirstStageEnemyRow * kSpriteColumns, 256 * kSpriteColumns);
  FreeEntries(SystemMessageImages, kFirstStageMessage, kMessageEntries);
  for (int32_t& sheet : StageSheetHandles) {
    if (sheet > 0) FreeImage(sheet);
    sheet = 0;
  }
}
