// The stage 2 boss: backward-flying homing crosses from its twin muzzles,
// homing mines and bursters, and curling sprays thrown upward.
#include "core/fixed_math.h"
#include "stage/enemies/boss_common.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/pool_math.h"

using namespace EnemyField;

namespace {
// The twin muzzles: 48 pixels to each side and 38 below the centre.
int TwinX(int slot, int side) { return E(kX, slot) + side * Px(48); }
int TwinY(int slot) { return E(kY, slot) + Px(38); }

void Phase2(int slot) {
  const int clock = E(kFireClock, slot);
  if (clock % 128 == 1 && VolleyMay(slot, true, true)) MuzzleFlash(slot, 2);
  if (clock % 128 == 64 && VolleyMay(slot, true, true)) {
    Ring(kSoundVolley2, 64, 0, 16, E(kX, slot), E(kY, slot), 8, kBulletRow4, 0);
  }
  if (clock % 4 == 0 && clock % 256 < 64 && VolleyMay(slot, true, true)) {
    const int k = clock / 4 % 64;
    Volley v{kSoundVolley1};
    for (int side = -1; side <= 1; side += 2) {
      for (int j = 80; j <= 128; j += 16) {
        v.Shot((j - side * k) * 16, TwinX(slot, side), TwinY(slot), -48, kBulletLateHoming);
      }
    }
    v.End();
  }
}

void Phase3(int slot) {
  const int clock = E(kFireClock, slot);
  if (clock % 64 == 0 && clock % 512 > 128 && VolleyMay(slot, true, true)) {
    Volley v{kSoundVolley2};
    for (int side = -1; side <= 1; side += 2) {
      const int x = TwinX(slot, side);
      const int y = TwinY(slot);
      v.Shot(AimFrom(x, y), x, y, 24, kBulletHomingMine);
    }
    v.End();
  }
  if (clock % 256 == 64 && VolleyMay(slot, true, true)) {
    const int x = E(kX, slot);
    const int y = E(kY, slot);
    const int aim = AimFrom(x, y);
    Volley v{kSoundVolley4};
    for (int d = -408; d <= 408; d += 204) v.Shot(aim + d, x, y, 48, kBulletBrakingBurster);
    v.End();
  }
}

void Phase4(int slot) {
  const int clock = E(kFireClock, slot);
  const int x = E(kX, slot);
  const int y = E(kY, slot);
  if (clock % 192 == 0 && VolleyMay(slot, true, true)) {
    // Even and odd speeds make the two sprays curl in opposite directions.
    Volley v{kSoundVolley4};
    v.Shot(768, x - Px(48), y + Px(48), 16, kBulletCurlingSpray);
    v.Shot(768, x + Px(48), y + Px(48), 15, kBulletCurlingSpray);
    v.End();
  }
  if (clock % 256 == 64 && VolleyMay(slot, true, false))
    Ring(kSoundVolley2, 64, 0, 16, x, y, 64, kBulletPulsing, 0);
}

constexpr AttackPhase kPhases[] = {
    {.length = 1280, .pauseAfter = true, .clockWraps = true, .fire = Phase2},
    {.length = 1280, .pauseAfter = true, .clockWraps = true, .fire = Phase3},
    {.length = 1600, .pauseAfter = false, .clockWraps = true, .fire = Phase4},
};

constexpr SkeletonBoss kBoss = {
    .spec = &kStageBossSpec, .bodyKind = kKindBossBody, .damageRing = false, .phases = kPhases,
    .phaseCount = 3,
};

void Boss2(int slot) { RunSkeletonBoss(slot, kBoss); }
}  // namespace

void InstallBoss1010Kinds() { RegisterKind(kKindBoss2, Boss2); }
