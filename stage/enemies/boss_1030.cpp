// The stage 4 boss: a carrier that launches missiles and drones from the
// hatch on its back, with aimed fans between the launches.
#include "core/fixed_math.h"
#include "stage/enemies/boss_common.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/parts.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"

using enum EnemyField;

namespace {
// Unlike the stage 1 to 3 bosses, this one has its own spec: 18000 health and contact class 10
// from the start.
const BossSpec kSpec = {.health = 18000, .score = 500000, .drops = {0, 8, 16}, .halfWidth = 96,
                        .halfHeight = 96, .contactClass = 10, .startYPixels = -256, .scale = 0x3fff,
                        .moveAngle = 0};

// Children leave from the hatch, 32 pixels above the centre.
int HatchY(int slot) { return Enemies(kY, slot) - Px(32); }

// A launch of children; its sound follows when the last one was made.
struct Launch {
  // lastMade is overwritten by each Child, so End plays the sound only if the final child of the
  // launch was made.
  SoundEffect sound;
  bool lastMade = false;
  void Child(int slot, int speed, int angle, EnemyKind child, int health) {
    lastMade = SpawnChild(speed, Enemies(kX, slot), HatchY(slot), WrapAngle(angle), child, health,
                          0) != kSpawnRefused;
  }
  void End() const {
    if (lastMade) RestartSound(sound);
  }
};

// Five children spread round the carrier, starting straight down.
void Star(int slot, SoundEffect sound, int speed, EnemyKind child, int health) {
  // 256 + 205k gives 256, 461, 666, 871 and 1076, which wraps to 52. Five steps of 205 overshoot a
  // full turn by one unit.
  Launch l{sound};
  for (int k = 0; k < 5; ++k) l.Child(slot, speed, 256 + 205 * k, child, health);
  l.End();
}

void Phase2(int slot) {
  const int clock = Enemies(kFireClock, slot);
  if (clock % 512 == 64 && VolleyMay(slot, OnPause::kWait, OnHold::kWait)) {
    Launch l{kSoundVolley4};
    l.Child(slot, 16, 256, kKindTwinSpiralDropper, 64);
    l.End();
  }
  // Bombs come every 16 frames in the first 224 of each 256, 14 a cycle, each in a random
  // direction 0..1023.
  if (clock % 16 == 0 && clock % 256 < 224 && VolleyMay(slot, OnPause::kWait, OnHold::kWait)) {
    Launch l{kSoundVolley2};
    l.Child(slot, 8, NextRandom() % 1024, kKindFallingBomb, 32);
    l.End();
  }
  // Passes OnPause::kFire. Eight fan shots go out an eighth of a turn apart from the aim, starting
  // at the hatch.
  if (clock % 256 == 64 && VolleyMay(slot, OnPause::kFire, OnHold::kWait)) {
    const int x = Enemies(kX, slot);
    const int y = HatchY(slot);
    const int aim = AimFrom(x, y);
    Volley v{kSoundVolley3};
    for (int a = 0; a < 1024; a += 128)
      v.Shot({.angle = aim + a, .x = x, .y = y, .speed = 40, .kind = kBulletAimedFan});
    v.End();
  }
}

void Phase3(int slot) {
  // With the clock mod 128, the two stars alternate 63 frames apart.
  const int clock = Enemies(kFireClock, slot) % 128;
  if (clock == 1 && VolleyMay(slot, OnPause::kWait, OnHold::kWait))
    Star(slot, kSoundVolley2, 16, kKindBackSprayMissile, 64);
  if (clock == 64 && VolleyMay(slot, OnPause::kWait, OnHold::kWait))
    Star(slot, kSoundVolley3, 4, kKindFastHomingMissile, 24);
}

void Phase4(int slot) {
  const int clock = Enemies(kFireClock, slot);
  // Fires at 256 of each 448. Angles 192 and 320 sit 64 either side of straight down, with speeds
  // 24 and 25.
  if (clock % 448 == 256 && VolleyMay(slot, OnPause::kWait, OnHold::kWait)) {
    Launch l{kSoundVolley6};
    l.Child(slot, 24, 192, kKindFlowerTurretDropper, 64);
    l.Child(slot, 25, 320, kKindFlowerTurretDropper, 64);
    l.End();
  }
  if (clock % 128 == 64 && VolleyMay(slot, OnPause::kWait, OnHold::kWait))
    Star(slot, kSoundVolley2, 16, kKindDivingMissile, 24);
}

// Same lengths and pauses as the first two bosses.
constexpr AttackPhase kPhases[] = {
    {.length = 1280, .pauseAfter = true, .clockWraps = true, .fire = Phase2},
    {.length = 1280, .pauseAfter = true, .clockWraps = true, .fire = Phase3},
    {.length = 1600, .pauseAfter = false, .clockWraps = true, .fire = Phase4},
};

constexpr SkeletonBoss kBoss = {
    .spec = &kSpec,
    .bodyKind = kKindCarrierBody,
    .damageRing = true,
    .phases = kPhases,
    .phaseCount = 3,
};

void Boss4(int slot) { RunSkeletonBoss(slot, kBoss); }
}  // namespace

// Makes Boss4 the handler for kKindBoss4.
void InstallBoss1030Kinds() { RegisterKind(kKindBoss4, Boss4); }
