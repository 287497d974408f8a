#include "map_codes.h"

namespace maps {
namespace {

constexpr CodeInfo kCodes[] = {
    {1, 2, 0, Role::kCommon, "formation"},
    {2, 4, 0, Role::kCommon, "orb formation"},
    {16, 101, 0, Role::kCommon, "convoy"},
    {17, 102, 0, Role::kCommon, "gun emplacement"},
    {18, 103, 0, Role::kCommon, "ground piece"},
    {19, 105, 0, Role::kCommon, "turret"},

    {32, 106, 1, Role::kStageEnemy, "twin-stream fort"},
    {33, 30, 1, Role::kStageEnemy, "weaver"},
    {34, 31, 1, Role::kStageEnemy, "hoverer"},
    {35, 32, 1, Role::kStageEnemy, "climber"},
    {36, 33, 1, Role::kMidboss, "midboss of stage 1"},
    {37, 1000, 1, Role::kBoss, "boss of stage 1"},

    {48, 107, 2, Role::kStageEnemy, "ring fort"},
    {49, 34, 2, Role::kStageEnemy, "twin-gun weaver"},
    {50, 35, 2, Role::kStageEnemy, "emitter hoverer"},
    {51, 36, 2, Role::kStageEnemy, "burster climber"},
    {52, 37, 2, Role::kMidboss, "midboss of stage 2"},
    {53, 1010, 2, Role::kBoss, "boss of stage 2"},

    {64, 108, 3, Role::kStageEnemy, "side-gun fort"},
    {65, 38, 3, Role::kStageEnemy, "three-gun weaver"},
    {66, 39, 3, Role::kStageEnemy, "stream hoverer"},
    {67, 40, 3, Role::kStageEnemy, "heavy cruiser"},
    {68, 41, 3, Role::kMidboss, "midboss of stage 3"},
    {69, 1020, 3, Role::kBoss, "boss of stage 3"},

    {80, 109, 4, Role::kStageEnemy, "drone fort"},
    {81, 50, 4, Role::kStageEnemy, "fan weaver"},
    {82, 51, 4, Role::kStageEnemy, "drone hoverer"},
    {83, 52, 4, Role::kStageEnemy, "drone climber"},
    {84, 54, 4, Role::kMidboss, "midboss of stage 4"},
    {85, 1030, 4, Role::kBoss, "boss of stage 4"},

    {96, 110, 5, Role::kStageEnemy, "turret base"},
    {97, 56, 5, Role::kStageEnemy, "stalker"},
    {98, 57, 5, Role::kStageEnemy, "needle hoverer"},
    {99, 58, 5, Role::kStageEnemy, "chain climber"},
    {100, 61, 5, Role::kMidboss, "midboss of stage 5"},
    {101, 1040, 5, Role::kBoss, "boss of stage 5"},
    {102, 60, 5, Role::kStageEnemy, "bouncing blob"},

    {112, 112, 6, Role::kStageEnemy, "twin-gun bunker"},
    {113, 63, 6, Role::kStageEnemy, "flapper"},
    {114, 65, 6, Role::kStageEnemy, "fan flapper"},
    {115, 114, 6, Role::kStageEnemy, "cross fortress"},
    {116, 68, 6, Role::kMidboss, "midboss of stage 6"},
    {117, 1050, 6, Role::kBoss, "last boss"},
    {118, 113, 6, Role::kStageEnemy, "spite mine"},
    {119, 66, 6, Role::kStageEnemy, "arm ship"},
};

}  // namespace

const CodeInfo* FindCode(int code) {
  for (const CodeInfo& c : kCodes) {
    if (c.code == code) return &c;
  }
  return nullptr;
}

int BossCode(int stage) {
  for (const CodeInfo& c : kCodes) {
    if (c.stage == stage && c.role == Role::kBoss) return c.code;
  }
  return -1;
}

ParamUse ParamUseOf(int code) {
  switch (code) {
    case 1: return ParamUse::kPathRow2;
    case 2: return ParamUse::kPathRow4;
    case 16: return ParamUse::kConvoy;
    default: return ParamUse::kNone;
  }
}

}  // namespace maps
