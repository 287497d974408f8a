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
#include "stage/pools.h"

using enum EnemyField;

namespace {
// 21 bullets across 240 angle units about the heading.
void WideFanWeaverVolleys(int slot) {
  // Unlike the weavers in stage set 3, this kind has no kPhaseTimer cutoff, so it fires whenever
  // VolleyAt allows it.
  GlowAt(slot, 96, 1);
  if (!VolleyAt(slot, 96, 64)) return;
  int last = kSpawnRefused;
  // d steps from -120 to 120 by 12, which gives 21 bullets. The fan is centred on kMoveAngle
  // rather than on AimFromBody, so it follows the heading, not the player.
  for (int d = -120; d <= 120; d += 12) {
    last = SpawnBullet({.angle = WrapAngle(Enemies(kMoveAngle, slot) + d),
                        .x = MuzzleX(slot),
                        .y = MuzzleY(slot),
                        .speed = 32,
                        .kind = kBulletRow7});
  }
  VolleySound(last, kSoundVolley2);
}

// One child of kind kChild at each spread angle about the aim.
template <int kPeriod, int kSpeed, EnemyKind kChild, int kHealth, SoundEffect kSound,
          int... kSpread>
void DroneVolley(int slot) {
  // Every template argument set is a separate function, so one instantiation can be stored
  // directly in an AirScript's volleys pointer. kPeriod feeds both GlowAt and VolleyAt.
  GlowAt(slot, kPeriod, 1);
  if (!VolleyAt(slot, kPeriod, 64)) return;
  const int aim = AimFromBody(slot);
  int last = kSpawnRefused;
  // The code spawns one child per spread value, in the order listed. Only the last result reaches
  // VolleySound.
  for (int d : {kSpread...}) {
    // For the drone carrier this spawns three kKindSideGunDropper children at aim - 96, aim and
    // aim + 96, with speed 16 and health 16. The mine layer spawns two kKindReturningRingDrone
    // children at aim ± 80, with speed 32 and health 64.
    last = SpawnChild(kSpeed, MuzzleX(slot), MuzzleY(slot), WrapAngle(aim + d), kChild, kHealth, 0);
  }
  VolleySound(last, kSound);
}

// This is installed as kMineLayer's start hook, the only kind in this file with one.
void MineLayerStart(int slot) { AttachPart(-1, 0, slot, kKindMineLayerCrest, 0); }

// Compared with the stage set 3 helix weaver's WeaveMotion(slot, 3072, 480), this one passes 2048
// and 600.
void WideFanWeaverMotion(int slot) { WeaveMotion(slot, 2048, 600); }
void DroneCarrierMotion(int slot) {
  HoverMotion(slot, {.approachFrames = 100, .approachLimitY = 4096, .holdYPixels = 64,
                     .holdFrames = 480, .drift = +1});
}
// This differs from DroneCarrierMotion in approachFrames (128 vs 100), approachLimitY (2048 vs
// 4096) and the sign of drift.
void MineLayerMotion(int slot) {
  HoverMotion(slot, {.approachFrames = 128, .approachLimitY = 2048, .holdYPixels = 64,
                     .holdFrames = 480, .drift = -1});
}

// The cheapest kind in this file: score 1000, drops {0, 0, 4}, kSoundBlast2 and blast 1, where the
// other two use 0.
constexpr AirScript kWideFanWeaver = {
    .constants = {.health = 400,
                  .score = 1000,
                  .drops = {0, 0, 4},
                  .halfWidth = 48,
                  .halfHeight = 32,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowWideFanWeaver,
                  .deathSound = kSoundBlast2},
    .death = {.duration = 60, .margin = 0, .blast = 1, .mode = 1},
    .entryPixels = 128,
    .start = nullptr,
    .motion = WideFanWeaverMotion,
    .fireStep = 1,
    .fireModulus = 1024,
    .fireThroughSpecial = false,
    .volleys = WideFanWeaverVolleys,
    .leaveBelow = 64,
    .leaveAbove = -1,
    .dying = nullptr,
    .deathFade = 4,
    .leavesAlone = false,
};
constexpr AirScript kDroneCarrier = {
    .constants = {.health = 700,
                  .score = 2000,
                  .drops = {1, 0, 8},
                  .halfWidth = 48,
                  .halfHeight = 48,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowDroneCarrier,
                  .deathSound = kSoundBlast3},
    .death = {.duration = 60, .margin = 0, .blast = 0, .mode = 1},
    .entryPixels = 128,
    .start = nullptr,
    .motion = DroneCarrierMotion,
    .fireStep = 1,
    .fireModulus = 1024,
    .fireThroughSpecial = false,
    .volleys = DroneVolley<256, 16, kKindSideGunDropper, 16, kSoundVolley2, -96, 0, 96>,
    .leaveBelow = 64,
    .leaveAbove = -1,
    .dying = nullptr,
    .deathFade = 4,
    .leavesAlone = false,
};
// This is the only table in this file with death mode 2 and a leaveAbove other than -1. Both
// values match the stage set 5 chain thrower, which also attaches a part at start.
constexpr AirScript kMineLayer = {
    .constants = {.health = 800,
                  .score = 2000,
                  .drops = {1, 0, 8},
                  .halfWidth = 48,
                  .halfHeight = 48,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowMineLayer,
                  .deathSound = kSoundBlast3},
    .death = {.duration = 60, .margin = 0, .blast = 0, .mode = 2},
    .entryPixels = 128,
    .start = MineLayerStart,
    .motion = MineLayerMotion,
    .fireStep = 1,
    .fireModulus = 1024,
    .fireThroughSpecial = false,
    .volleys = DroneVolley<256, 32, kKindReturningRingDrone, 64, kSoundVolley3, -80, 80>,
    .leaveBelow = 64,
    .leaveAbove = 64,
    .dying = nullptr,
    .deathFade = 4,
    .leavesAlone = false,
};
}  // namespace

// All three kinds go through AirKind. None registers a plain function the way the stage set 6 side
// parts do.
void InstallAirStage4Kinds() {
  RegisterKind(kKindWideFanWeaver, AirKind<&kWideFanWeaver>);
  RegisterKind(kKindDroneCarrier, AirKind<&kDroneCarrier>);
  RegisterKind(kKindMineLayer, AirKind<&kMineLayer>);
}
