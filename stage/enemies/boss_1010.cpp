// The stage 2 boss: backward-flying homing crosses from its twin muzzles,
// homing mines and bursters, and curling sprays thrown upward.
#include "core/fixed_math.h"
#include "stage/enemies/boss_common.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"

using enum EnemyField;

namespace {
// The twin muzzles: 48 pixels to each side and 38 below the centre.
int TwinX(int slot, int side) { return Enemies(kX, slot) + side * Px(48); }
int TwinY(int slot) { return Enemies(kY, slot) + Px(38); }

// In each 128 frames the flash fires at 1 and a 64-shot ring at 64; 16 units apart, the ring
// covers the whole turn.
void Phase2(int slot) {
  const int clock = Enemies(kFireClock, slot);
  if (clock % 128 == 1 && VolleyMay(slot, OnPause::kWait, OnHold::kWait)) MuzzleFlash(slot, 2);
  if (clock % 128 == 64 && VolleyMay(slot, OnPause::kWait, OnHold::kWait)) {
    Ring({.sound = kSoundVolley2,
          .count = 64,
          .step = 16,
          .x = Enemies(kX, slot),
          .y = Enemies(kY, slot),
          .speed = 8,
          .kind = kBulletRow4});
  }
  // Fires every 4 frames in the first 64 of each 256, and k counts 0..15 through the burst. Each
  // muzzle fires four shots, j 80..128 in steps of 16. Each volley shifts their angles 16 units,
  // one way on the left and the other on the right. Speed -48 sends them against their angle.
  if (clock % 4 == 0 && clock % 256 < 64 && VolleyMay(slot, OnPause::kWait, OnHold::kWait)) {
    const int k = clock / 4 % 64;
    Volley v{kSoundVolley1};
    for (int side = -1; side <= 1; side += 2) {
      for (int j = 80; j <= 128; j += 16) {
        v.Shot({.angle = (j - side * k) * 16,
                .x = TwinX(slot, side),
                .y = TwinY(slot),
                .speed = -48,
                .kind = kBulletLateHoming});
      }
    }
    v.End();
  }
}

void Phase3(int slot) {
  const int clock = Enemies(kFireClock, slot);
  // Fires every 64 frames once clock mod 512 passes 128, which gives five pairs a cycle
  // (192..448). Each mine is aimed from its own muzzle.
  if (clock % 64 == 0 && clock % 512 > 128 && VolleyMay(slot, OnPause::kWait, OnHold::kWait)) {
    Volley v{kSoundVolley2};
    for (int side = -1; side <= 1; side += 2) {
      const int x = TwinX(slot, side);
      const int y = TwinY(slot);
      v.Shot({.angle = AimFrom(x, y), .x = x, .y = y, .speed = 24, .kind = kBulletHomingMine});
    }
    v.End();
  }
  if (clock % 256 == 64 && VolleyMay(slot, OnPause::kWait, OnHold::kWait)) {
    const int x = Enemies(kX, slot);
    const int y = Enemies(kY, slot);
    const int aim = AimFrom(x, y);
    Volley v{kSoundVolley4};
    // Five bursters run from aim-408 to aim+408, 204 apart.
    for (int d = -408; d <= 408; d += 204)
      v.Shot({.angle = aim + d, .x = x, .y = y, .speed = 48, .kind = kBulletBrakingBurster});
    v.End();
  }
}

void Phase4(int slot) {
  const int clock = Enemies(kFireClock, slot);
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  // Fires every 192 frames. Angle 768 is the opposite of 256, which the carrier's Star calls
  // straight down.
  if (clock % 192 == 0 && VolleyMay(slot, OnPause::kWait, OnHold::kWait)) {
    // Even and odd speeds make the two sprays curl in opposite directions.
    Volley v{kSoundVolley4};
    v.Shot(
        {.angle = 768, .x = x - Px(48), .y = y + Px(48), .speed = 16, .kind = kBulletCurlingSpray});
    v.Shot(
        {.angle = 768, .x = x + Px(48), .y = y + Px(48), .speed = 15, .kind = kBulletCurlingSpray});
    v.End();
  }
  // Passes OnHold::kFire. 64 pulsing shots 16 units apart fill the turn at speed 64.
  if (clock % 256 == 64 && VolleyMay(slot, OnPause::kWait, OnHold::kFire))
    Ring({.sound = kSoundVolley2,
          .count = 64,
          .step = 16,
          .x = x,
          .y = y,
          .speed = 64,
          .kind = kBulletPulsing});
}

// Same lengths and pauses as the stage 1 boss.
constexpr AttackPhase kPhases[] = {
    {.length = 1280, .pauseAfter = true, .clockWraps = true, .fire = Phase2},
    {.length = 1280, .pauseAfter = true, .clockWraps = true, .fire = Phase3},
    {.length = 1600, .pauseAfter = false, .clockWraps = true, .fire = Phase4},
};

constexpr SkeletonBoss kBoss = {
    .spec = &kStageBossSpec,
    .bodyKind = kKindBossBody,
    .damageRing = false,
    .phases = kPhases,
    .phaseCount = 3,
};

// Drives every frame of a kKindBoss2 enemy through the shared skeleton.
void Boss2(int slot) { RunSkeletonBoss(slot, kBoss); }
}  // namespace

// Makes Boss2 the handler for kKindBoss2.
void InstallBoss1010Kinds() { RegisterKind(kKindBoss2, Boss2); }
