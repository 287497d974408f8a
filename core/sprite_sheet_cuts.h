// Where each cell of the shared sprite sheets lies. The game cuts its sprite
// tables by these rows at start-up, and the stage art generator paints every
// cell where they say and sizes each sheet from them, so the two can never
// disagree. Plain data only: the generator compiles this header too.
#pragma once

#include <span>

// `count` cells of w x h side by side from (x, y) of the sheet, into the
// table's row from `column` on; `rows` such rows, each h lower on the sheet.
struct RowCut {
  int row, column, count, x, y, w, h, rows;
};

// The sheets cut at start-up, in load order.
enum SheetIndex : int {
  kSheetJiki, kSheetItem, kSheetBonus, kSheetTeki00, kSheetMesSys,
  kSheetTama01, kSheetTama02, kSheetBakuhatu, kSheetBaria, kSheetGeji, kSheetCount
};

inline constexpr RowCut kPlayerCuts[] = {
    {0, 0, 3, 0, 0, 32, 48, 1},       {1, 0, 4, 0, 48, 16, 16, 5},
    {7, 0, 3, 0, 128, 32, 48, 1},     {8, 0, 3, 96, 128, 32, 48, 1},
    {9, 0, 3, 0, 176, 32, 48, 1},     {10, 0, 3, 96, 176, 32, 48, 1},
    {11, 0, 3, 96, 0, 32, 48, 1},     {12, 0, 3, 64, 64, 64, 64, 1},
    {13, 0, 3, 192, 0, 32, 48, 1},    {14, 0, 3, 256, 64, 64, 64, 1},
    {15, 0, 4, 288, 0, 32, 48, 1},    {16, 0, 1, 0, 256, 128, 128, 1},
    {17, 0, 1, 128, 256, 128, 128, 1}, {18, 0, 1, 0, 384, 128, 128, 1},
    {19, 0, 1, 128, 384, 128, 128, 1}, {20, 0, 1, 256, 256, 128, 128, 1},
    {24, 0, 3, 416, 0, 32, 32, 1},    {25, 0, 3, 416, 32, 32, 32, 1},
    {26, 0, 1, 192, 128, 64, 64, 1},
};

inline constexpr RowCut kItemCuts[] = {
    {0, 0, 8, 0, 0, 64, 64, 1},   {0, 8, 8, 0, 64, 64, 64, 1}, {1, 0, 16, 0, 128, 32, 32, 1},
    {2, 0, 8, 0, 192, 64, 64, 1}, {2, 8, 8, 0, 256, 64, 64, 1},
};

inline constexpr RowCut kBonusCuts[] = {{8, 0, 8, 0, 0, 64, 64, 8}};

inline constexpr RowCut kEnemyCuts[] = {
    {1, 0, 4, 0, 192, 64, 64, 1}, {2, 0, 1, 320, 0, 64, 64, 1},
    {11, 0, 5, 0, 0, 64, 64, 3},  {16, 0, 4, 0, 256, 128, 128, 1},
};

inline constexpr RowCut kSystemMessageCuts[] = {
    {0, 0, 1, 0, 0, 320, 64, 1}, {0, 1, 1, 0, 64, 320, 64, 1}, {1, 0, 1, 320, 0, 192, 64, 1},
};

inline constexpr RowCut kShotCuts[] = {
    {0, 0, 4, 0, 0, 64, 64, 4},     {4, 0, 4, 256, 0, 64, 64, 4},
    {8, 0, 4, 0, 256, 64, 64, 1},   {9, 0, 4, 0, 320, 64, 64, 1},
    {10, 0, 4, 512, 0, 64, 64, 4},  {14, 0, 4, 0, 384, 64, 64, 1},
    {14, 4, 4, 0, 448, 64, 64, 1},  {15, 0, 4, 256, 384, 64, 64, 1},
    {15, 4, 4, 256, 448, 64, 64, 1},
};

inline constexpr RowCut kBulletCuts[] = {
    {0, 0, 8, 0, 0, 32, 32, 13}, {14, 0, 8, 0, 448, 32, 32, 1}, {15, 0, 8, 0, 480, 32, 32, 1},
};

inline constexpr RowCut kExplosionCuts[] = {
    {0, 0, 8, 0, 0, 64, 64, 1},      {0, 8, 8, 0, 64, 64, 64, 1},
    {1, 0, 8, 0, 128, 64, 64, 1},    {1, 8, 8, 0, 192, 64, 64, 1},
    {2, 0, 8, 0, 256, 16, 16, 1},    {3, 0, 8, 0, 272, 16, 16, 1},
    {4, 0, 8, 0, 288, 32, 32, 1},    {5, 0, 4, 0, 320, 16, 16, 1},
    {6, 0, 4, 0, 336, 16, 16, 1},    {7, 0, 8, 0, 352, 32, 32, 1},
    {8, 0, 8, 0, 320, 32, 32, 1},    {9, 0, 1, 0, 448, 64, 64, 1},
    {10, 0, 1, 0, 768, 256, 256, 1}, {11, 0, 1, 256, 768, 256, 256, 1},
    {13, 0, 1, 0, 640, 32, 48, 1},   {64, 0, 1, 0, 0, 1, 1, 1},
};

inline constexpr RowCut kBarrierCuts[] = {
    {32, 0, 4, 0, 0, 128, 128, 1}, {32, 4, 4, 0, 128, 128, 128, 1},
};

// geji.bmp has no sprite-table rows: its "rows" are the gauge picture groups.
enum GaugeGroup {
  kGaugeCells, kGaugeMarks, kGaugeBar, kGaugeFrame, kGaugePicture, kGaugeGroupCount
};

inline constexpr RowCut kGaugeCuts[] = {
    {kGaugeCells, 0, 8, 0, 0, 16, 16, 1},      {kGaugeMarks, 0, 8, 128, 0, 8, 8, 1},
    {kGaugeBar, 0, 1, 0, 32, 64, 4, 1},        {kGaugeFrame, 0, 1, 0, 36, 68, 8, 1},
    {kGaugePicture, 0, 1, 0, 112, 136, 136, 1},
};

// waku.bmp: the two side panels, loaded as one grid.
inline constexpr RowCut kPanelFrameCut = {0, 0, 2, 0, 0, 120, 480, 1};

struct SheetCuts {
  SheetIndex index;
  const char* file;  // within the data folder
  std::span<const RowCut> cuts;
};

// Every sheet cut at start-up, in load order: the gauge sheet, whose pictures
// are no sprite rows, last.
inline constexpr SheetCuts kSheetCuts[] = {
    {kSheetJiki, "jiki.bmp", kPlayerCuts},
    {kSheetItem, "item.bmp", kItemCuts},
    {kSheetBonus, "bonus.bmp", kBonusCuts},
    {kSheetTeki00, "teki_00.bmp", kEnemyCuts},
    {kSheetMesSys, "mes_sys.bmp", kSystemMessageCuts},
    {kSheetTama01, "tama_01.bmp", kShotCuts},
    {kSheetTama02, "tama_02.bmp", kBulletCuts},
    {kSheetBakuhatu, "bakuhatu.bmp", kExplosionCuts},
    {kSheetBaria, "baria.bmp", kBarrierCuts},
    {kSheetGeji, "geji.bmp", kGaugeCuts},
};
static_assert(sizeof kSheetCuts / sizeof kSheetCuts[0] == kSheetCount);
