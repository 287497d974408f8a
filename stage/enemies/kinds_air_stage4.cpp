// Stage set 4's air enemies: the wide-fan weaver (50), the drone carrier
// (51) and the mine layer with its crest (52). Its midboss, 54, and the
// crest, 53, are with the midbosses.
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_families.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/kinds_air.h"
#include "stage/enemies/parts.h"
#include "stage/enemies/pool_math.h"

using namespace EnemyField;

namespace {
// 21 bullets across 240 angle units about the heading.
void Volleys50(int slot) {
  GlowAt(slot, 96, 1);
  if (!VolleyAt(slot, 96, 64)) return;
  int last = kSpawnRefused;
  for (int d = -120; d <= 120; d += 12) {
    last = SpawnBullet(Turn(EF(kMoveAngle, slot) + d), MuzzleX(slot), MuzzleY(slot), 32,
                       kBulletRow7, 0, 0);
  }
  VolleySound(last, 27);
}

// One child of kind 500 + kChild at each spread angle about the aim.
template <int kPeriod, int kSpeed, int kChild, int kHealth, int kSound, int... kSpread>
void DroneVolley(int slot) {
  GlowAt(slot, kPeriod, 1);
  if (!VolleyAt(slot, kPeriod, 64)) return;
  const int aim = AimFromBody(slot);
  int last = kSpawnRefused;
  for (int d : {kSpread...}) {
    last = SpawnChild(kSpeed, MuzzleX(slot), MuzzleY(slot), Turn(aim + d), kChild, kHealth, 0);
  }
  VolleySound(last, kSound);
}

void Start52(int slot) { AttachPart(-1, 0, slot, 53, 0); }

void Motion50(int slot) { WeaveMotion(slot, 2048, 600); }
void Motion51(int slot) {
  HoverMotion(slot, {.approachFrames = 100, .approachLimitY = 4096, .holdYPixels = 64,
                     .holdFrames = 480, .drift = +1});
}
void Motion52(int slot) {
  HoverMotion(slot, {.approachFrames = 128, .approachLimitY = 2048, .holdYPixels = 64,
                     .holdFrames = 480, .drift = -1});
}

constexpr AirScript kKind50 = {
    .constants = {.health = 400, .score = 1000, .drops = {0, 0, 4}, .halfWidth = 48,
                  .halfHeight = 32, .layer = 4, .contactClass = 10, .imageRow = 65,
                  .deathSound = 12},
    .death = {.duration = 60, .margin = 0, .blast = 1, .mode = 1},
    .entryPixels = 128, .start = nullptr, .motion = Motion50, .fireStep = 1, .fireModulus = 1024,
    .fireThroughSpecial = false, .volleys = Volleys50, .leaveBelow = 64, .leaveAbove = -1,
    .dying = nullptr, .deathFade = 4, .leavesAlone = false,
};
constexpr AirScript kKind51 = {
    .constants = {.health = 700, .score = 2000, .drops = {1, 0, 8}, .halfWidth = 48,
                  .halfHeight = 48, .layer = 4, .contactClass = 10, .imageRow = 66,
                  .deathSound = 13},
    .death = {.duration = 60, .margin = 0, .blast = 0, .mode = 1},
    .entryPixels = 128, .start = nullptr, .motion = Motion51, .fireStep = 1, .fireModulus = 1024,
    .fireThroughSpecial = false, .volleys = DroneVolley<256, 16, 0, 16, 27, -96, 0, 96>,
    .leaveBelow = 64, .leaveAbove = -1, .dying = nullptr, .deathFade = 4, .leavesAlone = false,
};
constexpr AirScript kKind52 = {
    .constants = {.health = 800, .score = 2000, .drops = {1, 0, 8}, .halfWidth = 48,
                  .halfHeight = 48, .layer = 4, .contactClass = 10, .imageRow = 67,
                  .deathSound = 13},
    .death = {.duration = 60, .margin = 0, .blast = 0, .mode = 2},
    .entryPixels = 128, .start = Start52, .motion = Motion52, .fireStep = 1, .fireModulus = 1024,
    .fireThroughSpecial = false, .volleys = DroneVolley<256, 32, 2, 64, 28, -80, 80>,
    .leaveBelow = 64, .leaveAbove = 64, .dying = nullptr, .deathFade = 4, .leavesAlone = false,
};
}  // namespace

void InstallAirStage4Kinds() {
  RegisterKind(50, AirKind<&kKind50>);
  RegisterKind(51, AirKind<&kKind51>);
  RegisterKind(52, AirKind<&kKind52>);
}
