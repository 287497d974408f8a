// The stage 1 boss: a flower of curving bullets, two spinning muzzles, and
// side-spraying emitters aimed at the player.
#include <initializer_list>

#include "core/fixed_math.h"
#include "stage/enemies/boss_common.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"

using enum EnemyField;

namespace {
// The two muzzles under the wings, 48 pixels out and 48 below the centre.
constexpr int kMuzzleOut = Px(48);
constexpr int kMuzzleDown = Px(48);

// Builds one volley with one sound. 64 directions 16 units apart cover the whole 1024-unit turn.
// Each direction gets 4 shots at speeds 2, 5, 6 and 9, leaving 8 frames apart (delays 0..24), for
// 256 bullets in all.
void Flower(int slot) {
  constexpr int kSpeeds[4] = {2, 5, 6, 9};
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  Volley v{kSoundVolley3};
  for (int j = 0; j < 64; ++j) {
    const int a = 16 * j;
    // The start distance steps 0, 8, ..., 56 pixels and repeats every eight directions, so each
    // eighth of the turn begins at the centre and steps outward.
    const int out = j % 8 * 8;  // pixels from the centre along a
    for (int k = 0; k < 4; ++k) {
      v.Shot({.angle = a,
              .x = x + Cos(a) * out * 8,
              .y = y + Sin(a) * out * 8,
              .speed = kSpeeds[k],
              .kind = kBulletCurvingAccelerator,
              .delay = 8 * k,
              .ignoreMap = true});
    }
  }
  v.End();
}

void Phase2(int slot) {
  // Taken mod 256, each cycle fires the flash at 1, the flower at 64 and the ring at 80.
  const int clock = Enemies(kFireClock, slot) % 256;
  if (clock == 1 && VolleyMay(slot, OnPause::kWait, OnHold::kWait)) MuzzleFlash(slot, 2);
  if (clock == 64 && VolleyMay(slot, OnPause::kWait, OnHold::kWait)) Flower(slot);
  if (clock == 80 && VolleyMay(slot, OnPause::kWait, OnHold::kWait)) {
    // 32 shots 32 units apart fill the whole turn.
    Ring({.sound = kSoundVolley4,
          .count = 32,
          .step = 32,
          .x = Enemies(kX, slot),
          .y = Enemies(kY, slot),
          .speed = 20,
          .kind = kBulletRow1,
          .ignoreMap = true});
  }
}

void Phase3(int slot) {
  const int clock = Enemies(kFireClock, slot);
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  // Fires every 8 frames while clock mod 192 is 72..184, which gives 15 volleys a cycle. Each
  // muzzle shoots four directions a quarter turn apart. The left set is turned back by the clock
  // and the right set forward, so they spin opposite ways. Speeds 16 and 17 differ in parity as in
  // Phase4.
  if (clock % 8 == 0 && clock % 192 >= 65 && VolleyMay(slot, OnPause::kWait, OnHold::kWait)) {
    Volley v{kSoundVolley1};
    for (int a = 0; a < 1024; a += 256)
      v.Shot({.angle = a - clock,
              .x = x - kMuzzleOut,
              .y = y + kMuzzleDown,
              .speed = 16,
              .kind = kBulletCurvingAccelerator,
              .ignoreMap = true});
    for (int a = 0; a < 1024; a += 256)
      v.Shot({.angle = a + clock,
              .x = x + kMuzzleOut,
              .y = y + kMuzzleDown,
              .speed = 17,
              .kind = kBulletCurvingAccelerator,
              .ignoreMap = true});
    v.End();
  }
  if (clock % 256 == 64 && VolleyMay(slot, OnPause::kWait, OnHold::kWait))
    Ring({.sound = kSoundVolley5,
          .count = 32,
          .step = 32,
          .x = x,
          .y = y,
          .speed = 20,
          .kind = kBulletRow1,
          .ignoreMap = true});
}

void Phase4(int slot) {
  const int clock = Enemies(kFireClock, slot);
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  // Every 512 frames there are 2 sides x 3 directions (341 is a third of the turn) x 10 speeds, 60
  // shots. The left side uses speeds 2..20 and the right side 3..21.
  if (clock % 512 == 0 && VolleyMay(slot, OnPause::kWait, OnHold::kWait)) {
    Volley v{kSoundVolley5};
    for (int side = -1; side <= 1; side += 2) {
      for (int a : {0, 341, 682}) {
        for (int k = 1; k <= 10; ++k) {
          // Odd speeds on the right curl the other way.
          v.Shot({.angle = a + side * clock,
                  .x = x + side * kMuzzleOut,
                  .y = y + kMuzzleDown,
                  .speed = 2 * k + (side > 0),
                  .kind = kBulletCurvingAccelerator,
                  .ignoreMap = true});
        }
      }
    }
    v.End();
  }
  // This call passes OnHold::kFire where the others pass kWait. Five shots run from aim-256 to
  // aim+256 in steps of 128, spanning half a turn.
  if (clock % 256 == 64 && VolleyMay(slot, OnPause::kWait, OnHold::kFire)) {
    const int aim = AimFrom(x, y);
    Volley v{kSoundVolley4};
    for (int d = -256; d <= 256; d += 128)
      v.Shot({.angle = aim + d,
              .x = x,
              .y = y,
              .speed = 16,
              .kind = kBulletSideSpray,
              .ignoreMap = true});
    v.End();
  }
}

// The three phases run in order. The last lasts 1600 frames and has no pause after it.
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

// Every frame of a kKindBoss1 enemy is driven by the shared skeleton with this table.
void Boss1(int slot) { RunSkeletonBoss(slot, kBoss); }
}  // namespace

// Makes Boss1 the handler for kKindBoss1.
void InstallBoss1000Kinds() { RegisterKind(kKindBoss1, Boss1); }
