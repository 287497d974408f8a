#include "stage/stage_sheets.h"

#include <iterator>

#include "core/asset_tables.h"
#include "core/enemy_sprite_rows.h"
#include "platform/kit.h"
#include "stage/stage_map.h"

namespace {

// Handles of the whole stage sheets (kept loaded while their cells are used).
enum StageSheet : int {
  kStageTiles, kStageBackground, kStageEnemies, kStageBoss, kStageMessages, kStageSheetCount
};
int32_t StageSheetHandles[kStageSheetCount];

constexpr int R(int row) { return row * kSpriteColumns; }
constexpr bool kDown = true;
constexpr int kFirstStageEnemyRow = 64;
constexpr int kFirstStageMessage = 192;
constexpr int kMessageEntries = 16 * kSpriteColumns;

constexpr SheetCut kEnemies1[] = {
    {R(kRowLargeGround), 2, 0, 0, 128, 128, false}, {R(kRowWeaver), 2, 0, 128, 128, 64, false},
    {R(kRowHoverer), 1, 0, 192, 128, 128, false},   {R(kRowClimber), 1, 128, 192, 128, 128, false},
    {R(kRowMidboss1), 1, 0, 320, 256, 128, false},
};
constexpr SheetCut kEnemies2[] = {
    {R(kRowLargeGround), 2, 0, 0, 128, 128, false},
    {R(kRowTwinGunWeaver), 2, 0, 128, 128, 64, false},
    {R(kRowRingDropper), 2, 0, 192, 128, 128, false},
    {R(kRowBursterCarrier), 1, 256, 0, 128, 128, false},
    {R(kRowMidboss2), 1, 0, 320, 256, 192, false},
};
constexpr SheetCut kEnemies3[] = {
    {R(kRowLargeGround), 2, 0, 0, 128, 128, false},
    {R(kRowHelixWeaver), 2, 0, 128, 128, 128, false},
    {R(kRowWeavingStream), 1, 256, 0, 128, 128, false},
    {R(kRowHeavyBomber), 1, 256, 128, 256, 384, false},
    {R(kRowMidboss3), 1, 0, 256, 256, 256, false},
};
constexpr SheetCut kEnemies4[] = {
    {R(kRowLargeGround), 2, 0, 0, 128, 128, false},
    {R(kRowWideFanWeaver), 2, 384, 0, 128, 64, kDown},
    {R(kRowDroneCarrier), 1, 128, 128, 128, 128, false},
    {R(kRowMineLayer), 1, 0, 128, 128, 128, false},
    {R(kRowMineLayerCrest), 2, 256, 128, 192, 64, kDown},
    {R(kRowMidboss4), 1, 0, 256, 256, 256, false},
    {R(kRowMidboss4Crest), 2, 0, 512, 320, 128, kDown},
    {R(kRowDrone), 1, 320, 0, 64, 64, false},
};
constexpr SheetCut kEnemies5[] = {
    {R(kRowLargeGround), 2, 0, 0, 128, 128, false},
    {R(kRowTurretBaseGun), 1, 256, 0, 128, 64, false},
    {R(kRowTurningGunship), 1, 256, 64, 64, 64, false},
    {R(kRowTwinGunHoverer), 1, 0, 128, 128, 128, false},
    {R(kRowChainThrower), 1, 128, 128, 192, 128, false},
    {R(kRowChainThrowerBlade), 1, 480, 0, 32, 224, false},
    {R(kRowBouncingBlob), 1, 0, 256, 256, 256, false},
    {R(kRowBouncingBlob) + 1, 1, 256, 256, 128, 128, false},
    {R(kRowBouncingBlob) + 2, 1, 384, 256, 64, 64, false},
    {R(kRowMidboss5), 1, 128, 512, 256, 256, false},
    {R(kRowMidboss5GunPod), 1, 0, 512, 128, 256, false},
};
constexpr SheetCut kEnemies6[] = {
    {R(kRowLargeGround), 2, 0, 0, 128, 128, false},
    {R(kRowWingedGunship), 1, 256, 0, 128, 128, false},
    {R(kRowWingedGunshipWing), 1, 384, 0, 128, 64, false},
    {R(kRowFanGunship), 1, 0, 128, 128, 128, false},
    {R(kRowSpiteMine), 1, 128, 128, 64, 64, false},
    {R(kRowCrossFortress), 2, 0, 256, 256, 256, false},
    {R(kRowArmedCruiser), 1, 192, 128, 64, 128, false},
    {R(kRowArmedCruiserArm), 4, 256, 128, 64, 64, false},
    {R(kRowMidboss6), 1, 0, 512, 256, 256, false},
    {R(kRowMidboss6Rope), 2, 128, 192, 32, 32, false},
};

constexpr SheetCut kBoss1[] = {
    {R(kRowBoss), 1, 0, 0, 192, 256, false},
    {R(kRowBoss) + 1, 1, 192, 0, 192, 256, false},
    {R(kRowBoss) + 2, 1, 0, 256, 192, 256, false},
    {R(kRowBossBody), 1, 192, 256, 320, 128, false},
    {R(kRowBossBody) + 1, 1, 192, 384, 320, 128, false},
};
constexpr SheetCut kBoss4[] = {
    {R(kRowBoss), 3, 0, 0, 256, 256, kDown},
    {R(kRowBossBody), 2, 0, 768, 384, 128, kDown},
};
constexpr SheetCut kBoss5[] = {
    {R(kRowBoss), 1, 0, 0, 256, 256, false},
    {R(kRowBoss5OuterWing), 1, 384, 0, 64, 64, false},
    {R(kRowBoss5InnerWing), 1, 448, 0, 64, 64, false},
    {R(kRowBossBody), 1, 256, 0, 128, 256, false},
};
constexpr SheetCut kBoss6[] = {
    {R(kRowBoss), 1, 0, 0, 256, 256, false},
    {R(kRowLastBossTorso), 1, 0, 256, 256, 192, false},
    {R(kRowLastBossLowerBody), 1, 256, 128, 256, 256, false},
    {R(kRowLastBossHead), 1, 256, 384, 256, 256, false},
    {R(kRowLastBossUpperArm), 1, 256, 0, 64, 64, false},
    {R(kRowLastBossHand), 1, 320, 0, 96, 64, false},
    {R(kRowLastBossSideArm), 1, 256, 64, 64, 64, false},
    {R(kRowLastBossSideClaw), 1, 320, 64, 96, 64, false},
    {R(kRowLastBossSidePod), 1, 0, 448, 128, 128, false},
    {R(kRowLastBossPodGun), 1, 128, 448, 128, 64, false},
    {R(kRowLastBossTailRoot), 1, 0, 576, 128, 128, false},
    {R(kRowLastBossTail), 5, 128, 640, 64, 64, false},
    {R(kRowLastBossClawArm), 1, 128, 576, 64, 64, false},
    {R(kRowLastBossClaw), 1, 192, 576, 64, 64, false},
    {R(kRowLastBossSatellite), 1, 128, 512, 32, 32, false},
    {R(kRowLastBossChain), 4, 128, 544, 32, 32, false},
};

constexpr SheetCut kMessages1[] = {
    {192, 1, 0, 0, 256, 64, false}, {208, 1, 0, 64, 384, 192, false},
};
constexpr SheetCut kMessages4[] = {
    {192, 1, 0, 0, 320, 64, false}, {208, 1, 0, 64, 384, 192, false},
};
constexpr SheetCut kMessages6[] = {
    {192, 1, 0, 0, 256, 64, false},   {208, 1, 0, 64, 384, 192, false},
    {193, 1, 0, 256, 256, 64, false}, {209, 1, 0, 320, 384, 192, false},
    {194, 1, 0, 512, 256, 64, false}, {210, 1, 0, 576, 384, 192, false},
};

template <size_t N>
constexpr SheetCutList List(const SheetCut (&cuts)[N]) {
  return {cuts, static_cast<int>(N)};
}

const StageFiles kStageFiles[kStageCount] = {
    {11, "data\\hai_01.bmp", "data\\map_01.fmf", "data\\bg_01.bmp", "data\\teki_01.bmp",
     "data\\boss_01.bmp", "data\\mes_01.bmp", List(kEnemies1), List(kBoss1), List(kMessages1)},
    {12, "data\\hai_02.bmp", "data\\map_02.fmf", "data\\bg_02.bmp", "data\\teki_02.bmp",
     "data\\boss_02.bmp", "data\\mes_02.bmp", List(kEnemies2), List(kBoss1), List(kMessages1)},
    {13, "data\\hai_03.bmp", "data\\map_03.fmf", "data\\bg_03.bmp", "data\\teki_03.bmp",
     "data\\boss_03.bmp", "data\\mes_03.bmp", List(kEnemies3), List(kBoss1), List(kMessages1)},
    {14, "data\\hai_03.bmp", "data\\map_04.fmf", "data\\bg_04.bmp", "data\\teki_04.bmp",
     "data\\boss_04.bmp", "data\\mes_04.bmp", List(kEnemies4), List(kBoss4), List(kMessages4)},
    {15, "data\\hai_05.bmp", "data\\map_05.fmf", "data\\bg_05.bmp", "data\\teki_05.bmp",
     "data\\boss_05.bmp", "data\\mes_05.bmp", List(kEnemies5), List(kBoss5), List(kMessages4)},
    {16, "data\\hai_05.bmp", "data\\map_06.fmf", "data\\bg_06.bmp", "data\\teki_06.bmp",
     "data\\boss_06.bmp", "data\\mes_06.bmp", List(kEnemies6), List(kBoss6), List(kMessages6)},
};

void CutCells(const SheetCutList& list, int sheet, int32_t* table) {
  for (int i = 0; i < list.size; ++i) {
    const SheetCut& cut = list.cuts[i];
    for (int k = 0; k < cut.count; ++k) {
      const int x = cut.down ? cut.x : cut.x + k * cut.w;
      const int y = cut.down ? cut.y + k * cut.h : cut.y;
      table[cut.entry + k] = CutSubImage(x, y, cut.w, cut.h, sheet);
    }
  }
}

// Cuts `count` cells of w x h, `across` to a row, from a sheet.
void CutGrid(int sheet, int w, int h, int across, int32_t* table, int count) {
  for (int i = 0; i < count; ++i) {
    table[i] = CutSubImage((i % across) * w, (i / across) * h, w, h, sheet);
  }
}

void FreeEntries(int32_t* table, int from, int to) {
  for (int i = from; i < to; ++i) {
    if (table[i] > 0) FreeImage(table[i]);
    table[i] = 0;
  }
}

}  // namespace

const StageFiles& StageFilesFor(int stage) {
  if (stage < 1) stage = 1;
  if (stage > kStageCount) stage = kStageCount;
  return kStageFiles[stage - 1];
}

void LoadStageSheets(const StageFiles& files) {
  StageSheetHandles[kStageEnemies] = LoadImageOrDie(files.enemies);
  CutCells(files.enemyCuts, StageSheetHandles[kStageEnemies], EnemySpriteTable);
  StageSheetHandles[kStageBoss] = LoadImageOrDie(files.boss);
  CutCells(files.bossCuts, StageSheetHandles[kStageBoss], EnemySpriteTable);
  StageSheetHandles[kStageMessages] = LoadImageOrDie(files.messages);
  CutCells(files.messageCuts, StageSheetHandles[kStageMessages], SystemMessageImages);
  StageSheetHandles[kStageTiles] = LoadImageOrDie(files.tiles);
  CutGrid(StageSheetHandles[kStageTiles], 64, 64, 16, TileImages, 256);
  StageSheetHandles[kStageBackground] = LoadImageOrDie(files.background);
  CutGrid(StageSheetHandles[kStageBackground], 128, 64, 4, BgImages, 256);
}

void FreeStageSheets() {
  FreeEntries(TileImages, 0, 256);
  FreeEntries(BgImages, 0, 256);
  FreeEntries(EnemySpriteTable, R(kFirstStageEnemyRow), R(256));
  FreeEntries(SystemMessageImages, kFirstStageMessage, kMessageEntries);
  for (int32_t& sheet : StageSheetHandles) {
    if (sheet > 0) FreeImage(sheet);
    sheet = 0;
  }
}
