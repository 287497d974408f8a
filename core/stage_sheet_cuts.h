// Where each cell of the per-stage sheets lies: every stage's enemy sheet
// (teki_0N), boss sheet (boss_0N) and message sheet (mes_0N). The game cuts a
// stage's cells by these rows when the stage loads, and the stage art
// generator paints every cell where they say and sizes each sheet from them,
// so the two can never disagree. Plain data only: the generator compiles this
// header too.
#pragma once

#include <span>

#include "core/asset_tables.h"
#include "core/enemy_sprite_rows.h"

// `count` cells of w x h starting at (x, y), side by side to the right or,
// when `down`, one below the other, stored from `entry` onward in the target
// table: EnemySpriteTable rows are entries row * kSpriteColumns, and
// SystemMessageImages entries are given whole (192 + k is picture k's small
// caption, 208 + k its big name).
struct SheetCut {
  int entry;
  int count;
  int x, y, w, h;
  bool down;
};

// The cuts of each stage's three sheets; some stages share a list.
struct StageSheetCuts {
  std::span<const SheetCut> enemies;   // into EnemySpriteTable
  std::span<const SheetCut> boss;      // into EnemySpriteTable
  std::span<const SheetCut> messages;  // into SystemMessageImages
};

namespace stage_cuts {

constexpr int R(int row) { return row * kSpriteColumns; }
constexpr bool kDown = true;

inline constexpr SheetCut kEnemies1[] = {
    {R(kRowLargeGround), 2, 0, 0, 128, 128, false}, {R(kRowWeaver), 2, 0, 128, 128, 64, false},
    {R(kRowHoverer), 1, 0, 192, 128, 128, false},   {R(kRowClimber), 1, 128, 192, 128, 128, false},
    {R(kRowMidboss1), 1, 0, 320, 256, 128, false},
};
inline constexpr SheetCut kEnemies2[] = {
    {R(kRowLargeGround), 2, 0, 0, 128, 128, false},
    {R(kRowTwinGunWeaver), 2, 0, 128, 128, 64, false},
    {R(kRowRingDropper), 2, 0, 192, 128, 128, false},
    {R(kRowBursterCarrier), 1, 256, 0, 128, 128, false},
    {R(kRowMidboss2), 1, 0, 320, 256, 192, false},
};
inline constexpr SheetCut kEnemies3[] = {
    {R(kRowLargeGround), 2, 0, 0, 128, 128, false},
    {R(kRowHelixWeaver), 2, 0, 128, 128, 128, false},
    {R(kRowWeavingStream), 1, 256, 0, 128, 128, false},
    {R(kRowHeavyBomber), 1, 256, 128, 256, 384, false},
    {R(kRowMidboss3), 1, 0, 256, 256, 256, false},
};
inline constexpr SheetCut kEnemies4[] = {
    {R(kRowLargeGround), 2, 0, 0, 128, 128, false},
    {R(kRowWideFanWeaver), 2, 384, 0, 128, 64, kDown},
    {R(kRowDroneCarrier), 1, 128, 128, 128, 128, false},
    {R(kRowMineLayer), 1, 0, 128, 128, 128, false},
    {R(kRowMineLayerCrest), 2, 256, 128, 192, 64, kDown},
    {R(kRowMidboss4), 1, 0, 256, 256, 256, false},
    {R(kRowMidboss4Crest), 2, 0, 512, 320, 128, kDown},
    {R(kRowDrone), 1, 320, 0, 64, 64, false},
};
inline constexpr SheetCut kEnemies5[] = {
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
inline constexpr SheetCut kEnemies6[] = {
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

inline constexpr SheetCut kBoss1[] = {
    {R(kRowBoss), 1, 0, 0, 192, 256, false},
    {R(kRowBoss) + 1, 1, 192, 0, 192, 256, false},
    {R(kRowBoss) + 2, 1, 0, 256, 192, 256, false},
    {R(kRowBossBody), 1, 192, 256, 320, 128, false},
    {R(kRowBossBody) + 1, 1, 192, 384, 320, 128, false},
};
inline constexpr SheetCut kBoss4[] = {
    {R(kRowBoss), 3, 0, 0, 256, 256, kDown},
    {R(kRowBossBody), 2, 0, 768, 384, 128, kDown},
};
inline constexpr SheetCut kBoss5[] = {
    {R(kRowBoss), 1, 0, 0, 256, 256, false},
    {R(kRowBoss5OuterWing), 1, 384, 0, 64, 64, false},
    {R(kRowBoss5InnerWing), 1, 448, 0, 64, 64, false},
    {R(kRowBossBody), 1, 256, 0, 128, 256, false},
};
inline constexpr SheetCut kBoss6[] = {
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

inline constexpr SheetCut kMessages1[] = {
    {192, 1, 0, 0, 256, 64, false}, {208, 1, 0, 64, 384, 192, false},
};
inline constexpr SheetCut kMessages4[] = {
    {192, 1, 0, 0, 320, 64, false}, {208, 1, 0, 64, 384, 192, false},
};
inline constexpr SheetCut kMessages6[] = {
    {192, 1, 0, 0, 256, 64, false},   {208, 1, 0, 64, 384, 192, false},
    {193, 1, 0, 256, 256, 64, false}, {209, 1, 0, 320, 384, 192, false},
    {194, 1, 0, 512, 256, 64, false}, {210, 1, 0, 576, 384, 192, false},
};

}  // namespace stage_cuts

// Stages 1..6, in order.
inline constexpr StageSheetCuts kStageSheetCuts[] = {
    {stage_cuts::kEnemies1, stage_cuts::kBoss1, stage_cuts::kMessages1},
    {stage_cuts::kEnemies2, stage_cuts::kBoss1, stage_cuts::kMessages1},
    {stage_cuts::kEnemies3, stage_cuts::kBoss1, stage_cuts::kMessages1},
    {stage_cuts::kEnemies4, stage_cuts::kBoss4, stage_cuts::kMessages4},
    {stage_cuts::kEnemies5, stage_cuts::kBoss5, stage_cuts::kMessages4},
    {stage_cuts::kEnemies6, stage_cuts::kBoss6, stage_cuts::kMessages6},
};
