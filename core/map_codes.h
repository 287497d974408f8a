// The placement codes a stage map may hold (layer 3 of a map cell) and the
// enemy kind each one places. The game places enemies from this table and the
// map compiler checks the map sources against it, so a new kind gets its
// code here and nowhere else.
#pragma once

#include "core/enemy_kinds.h"

enum MapCodeRole : int {
  kCommonCode,   // any stage may place it
  kStageCode,    // an enemy of one stage's own set of sixteen codes
  kMidbossCode,  // that stage's midboss
  kBossCode,     // that stage's boss
};

// What the placement parameter (layer 4) means to the kind.
enum class MapParam : int {
  kNone,      // ignored: written '-' in the map source
  kPathRow2,  // formation path rows 0..1
  kPathRow4,  // orb formation path rows 0..3
  kConvoy,    // direction (low nibble 0, 4, 8, 12) and start delay (high nibble, seconds)
};

struct MapCode {
  int code = 0;
  EnemyKind kind = kKindNone;
  int firstSlot = 0;  // large enemies and bosses search EnemyPool from higher slots
  int stage = 0;      // 0 for the common codes, else the stage whose set holds it
  MapCodeRole role = kCommonCode;
  MapParam param = MapParam::kNone;
  const char* name = "";
};

inline constexpr MapCode kMapCodes[] = {
    {.code = 1, .kind = kKindFormation, .param = MapParam::kPathRow2, .name = "formation"},
    {.code = 2, .kind = kKindOrbCarrier, .param = MapParam::kPathRow4, .name = "orb formation"},
    {.code = 16, .kind = kKindConvoy, .firstSlot = 32, .param = MapParam::kConvoy, .name = "convoy"},
    {.code = 17, .kind = kKindGunEmplacement, .firstSlot = 32, .name = "gun emplacement"},
    {.code = 18, .kind = kKindGroundPiece, .firstSlot = 32, .name = "ground piece"},
    {.code = 19, .kind = kKindTurret, .firstSlot = 32, .name = "turret"},

    {.code = 32, .kind = kKindTwinStreamFort, .firstSlot = 64, .stage = 1, .role = kStageCode, .name = "twin-stream fort"},
    {.code = 33, .kind = kKindWeaver, .stage = 1, .role = kStageCode, .name = "weaver"},
    {.code = 34, .kind = kKindHoverer, .stage = 1, .role = kStageCode, .name = "hoverer"},
    {.code = 35, .kind = kKindClimber, .stage = 1, .role = kStageCode, .name = "climber"},
    {.code = 36, .kind = kKindMidboss1, .stage = 1, .role = kMidbossCode, .name = "midboss of stage 1"},
    {.code = 37, .kind = kKindBoss1, .firstSlot = 64, .stage = 1, .role = kBossCode, .name = "boss of stage 1"},

    {.code = 48, .kind = kKindRingFort, .firstSlot = 64, .stage = 2, .role = kStageCode, .name = "ring fort"},
    {.code = 49, .kind = kKindTwinGunWeaver, .stage = 2, .role = kStageCode, .name = "twin-gun weaver"},
    {.code = 50, .kind = kKindRingDropper, .stage = 2, .role = kStageCode, .name = "emitter hoverer"},
    {.code = 51, .kind = kKindBursterCarrier, .stage = 2, .role = kStageCode, .name = "burster climber"},
    {.code = 52, .kind = kKindMidboss2, .stage = 2, .role = kMidbossCode, .name = "midboss of stage 2"},
    {.code = 53, .kind = kKindBoss2, .firstSlot = 64, .stage = 2, .role = kBossCode, .name = "boss of stage 2"},

    {.code = 64, .kind = kKindSideGunFort, .firstSlot = 80, .stage = 3, .role = kStageCode, .name = "side-gun fort"},
    {.code = 65, .kind = kKindHelixWeaver, .firstSlot = 16, .stage = 3, .role = kStageCode, .name = "three-gun weaver"},
    {.code = 66, .kind = kKindWeavingStream, .firstSlot = 16, .stage = 3, .role = kStageCode, .name = "stream hoverer"},
    {.code = 67, .kind = kKindHeavyBomber, .stage = 3, .role = kStageCode, .name = "heavy cruiser"},
    {.code = 68, .kind = kKindMidboss3, .stage = 3, .role = kMidbossCode, .name = "midboss of stage 3"},
    {.code = 69, .kind = kKindBoss3, .firstSlot = 64, .stage = 3, .role = kBossCode, .name = "boss of stage 3"},

    {.code = 80, .kind = kKindDroneFort, .firstSlot = 80, .stage = 4, .role = kStageCode, .name = "drone fort"},
    {.code = 81, .kind = kKindWideFanWeaver, .firstSlot = 16, .stage = 4, .role = kStageCode, .name = "fan weaver"},
    {.code = 82, .kind = kKindDroneCarrier, .firstSlot = 16, .stage = 4, .role = kStageCode, .name = "drone hoverer"},
    {.code = 83, .kind = kKindMineLayer, .firstSlot = 32, .stage = 4, .role = kStageCode, .name = "drone climber"},
    {.code = 84, .kind = kKindMidboss4, .firstSlot = 16, .stage = 4, .role = kMidbossCode, .name = "midboss of stage 4"},
    {.code = 85, .kind = kKindBoss4, .firstSlot = 64, .stage = 4, .role = kBossCode, .name = "boss of stage 4"},

    {.code = 96, .kind = kKindTurretBase, .firstSlot = 80, .stage = 5, .role = kStageCode, .name = "turret base"},
    {.code = 97, .kind = kKindTurningGunship, .firstSlot = 16, .stage = 5, .role = kStageCode, .name = "stalker"},
    {.code = 98, .kind = kKindTwinGunHoverer, .firstSlot = 16, .stage = 5, .role = kStageCode, .name = "needle hoverer"},
    {.code = 99, .kind = kKindChainThrower, .firstSlot = 32, .stage = 5, .role = kStageCode, .name = "chain climber"},
    {.code = 100, .kind = kKindMidboss5, .firstSlot = 16, .stage = 5, .role = kMidbossCode, .name = "midboss of stage 5"},
    {.code = 101, .kind = kKindBoss5, .firstSlot = 64, .stage = 5, .role = kBossCode, .name = "boss of stage 5"},
    {.code = 102, .kind = kKindBouncingBlob, .firstSlot = 64, .stage = 5, .role = kStageCode, .name = "bouncing blob"},

    {.code = 112, .kind = kKindTwinGunBunker, .firstSlot = 80, .stage = 6, .role = kStageCode, .name = "twin-gun bunker"},
    {.code = 113, .kind = kKindWingedGunship, .firstSlot = 16, .stage = 6, .role = kStageCode, .name = "flapper"},
    {.code = 114, .kind = kKindFanGunship, .firstSlot = 16, .stage = 6, .role = kStageCode, .name = "fan flapper"},
    {.code = 115, .kind = kKindCrossFortress, .firstSlot = 64, .stage = 6, .role = kStageCode, .name = "cross fortress"},
    {.code = 116, .kind = kKindMidboss6, .firstSlot = 16, .stage = 6, .role = kMidbossCode, .name = "midboss of stage 6"},
    {.code = 117, .kind = kKindLastBoss, .firstSlot = 128, .stage = 6, .role = kBossCode, .name = "last boss"},
    {.code = 118, .kind = kKindSpiteMine, .firstSlot = 64, .stage = 6, .role = kStageCode, .name = "spite mine"},
    {.code = 119, .kind = kKindArmedCruiser, .firstSlot = 64, .stage = 6, .role = kStageCode, .name = "arm ship"},
};

// The row of a code, or nullptr when no enemy answers to it.
constexpr const MapCode* FindMapCode(int code) {
  for (const MapCode& row : kMapCodes) {
    if (row.code == code) return &row;
  }
  return nullptr;
}
