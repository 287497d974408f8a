// A run of the enemy side is a pure function of its inputs: the same
// scripted play twice gives the same world, a different one does not.
#include <gtest/gtest.h>

#include "core/fixed_math.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/parts.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/stage_debug.h"
#include "stage/world_state.h"
#include "tests/enemies/enemy_world.h"

using enum EnemyField;

namespace {

// A kind number of its own for the gunner script, apart from the inert kind 3999 of EnemyWorld;
// Run binds it to Gunner.
constexpr EnemyKind kGunnerKind = EnemyKind(3998);

// A test enemy that fires a few bullet families, then dies with debris.
void Gunner(int slot) {
  // Once dying, the script only runs the death step and returns, so the phase timer stops and no
  // more bullets or parts are made.
  if (Enemies(kState, slot) == kEnemyDying) {
    EnemyDeathStep(slot, 40, 0, 3, 2);
    return;
  }
  // Pre-increment makes the first call see t = 1, so the t % 30 == 1 volley fires at t = 1, 31, 61
  // and so on; those t are all odd, so its speed is always 34.
  const int t = ++Enemies(kPhaseTimer, slot);
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  const int aim = AimFrom(x, y);
  // Shots are skipped while FireHeld is nonzero, which during the special is three frames in four;
  // the part at t = 10 and the death at t = 160 happen either way.
  if (!FireHeld()) {
    if (t % 30 == 1)
      SpawnBullet(
          {.angle = aim, .x = x, .y = y, .speed = 33 + t % 2, .kind = kBulletCurvingAccelerator});
    if (t == 20)
      SpawnBullet({.angle = aim, .x = x, .y = y, .speed = 24, .kind = kBulletHomingMine});
    if (t == 50) SpawnBullet({.angle = 256, .x = x, .y = y, .speed = 6, .kind = kBulletWheelHub});
    if (t == 70) {
      const int head =
          SpawnBullet({.angle = aim, .x = x, .y = y, .speed = 64, .kind = kBulletChain});
      // A refused spawn returns kSpawnRefused rather than a slot, so the chain fields are only
      // written into a real bullet.
      if (head != kSpawnRefused) {
        Bullets(BulletField::kPhase, head) = 0;
        Bullets(ChainField::kIsHead, head) = 1;
        Bullets(ChainField::kLinks, head) = 16;
        Bullets(BulletField::kParent, head) = 1022;
      }
    }
  }
  if (t == 10) AttachPart(1, 0, slot, kKindBouncingBlob, 0);
  if (t == 160) Enemies(kState, slot) = kEnemyDying;
}

class DeterminismTest : public EnemyWorld {
 protected:
  // 300 frames of the enemy side with the ship weaving by `sway` pixels.
  uint64_t Run(int sway) {
    // Bound here rather than in SetUp, so each Run after the extra SetUp calls still maps
    // kGunnerKind to Gunner.
    RegisterKind(kGunnerKind, Gunner);
    for (int i = 0; i < 3; ++i) {
      PlaceEnemy(10 + 20 * i, -100 + 100 * i, 80);
      Enemies(kKind, 10 + 20 * i) = kGunnerKind;
      Enemies(kGroup, 10 + 20 * i) = 11 + i;
    }
    Players(kState, 1) = 2;  // an erasing partner beside the ship
    Players(kKind, 1) = kChainLink;
    Players(PlayerField::kIndex, 1) = 1;
    Players(kHalfWidth, 1) = 24;
    for (int frame = 1; frame <= 300; ++frame) {
      RunFrameCounter = frame;
      // Set to 60 and decremented in the same frame, so the special is active for the updates of
      // frames 120 to 178.
      if (frame == 120) CurrentGame.specialTimer = 60;
      if (CurrentGame.specialTimer > 0) CurrentGame.specialTimer -= 1;
      if (CurrentGame.invulnTimer > 0) CurrentGame.invulnTimer -= 1;
      // A triangle wave: while frame % 120 is below 60 the factor climbs 0..59, then falls 60..1,
      // scaled so x spans 0 to sway pixels; frame 30 with sway 120 gives 30 * 120 * 1024 / 60 =
      // 61440, or 60 pixels.
      Players(kX, 0) = (frame % 120 < 60 ? frame % 60 : 60 - frame % 60) * sway * 1024 / 60;
      Players(kX, 1) = Players(kX, 0) + 30 * 1024;
      Players(kY, 1) = Players(kY, 0) - 30 * 1024;
      UpdateEnemies(Players);
      UpdateBullets(Players);
      UpdateEffects();
    }
    return WorldStateHash();
  }
};

TEST_F(DeterminismTest, TheSameInputsGiveTheSameWorld) {
  const uint64_t first = Run(120);
  const int draws = RandomIndex;
  EXPECT_GT(draws, 100) << "the scenario exercises the random draws";
  EXPECT_GT(StageStats[1][kStatDeaths] + StageStats[1][kStatBulletsErased], 0);
  // SetUp rebuilds the bare world, so the rerun starts from the same state as the first.
  SetUp();
  EXPECT_EQ(Run(120), first);
  EXPECT_EQ(RandomIndex, draws);
  SetUp();
  EXPECT_NE(Run(60), first);
}

}  // namespace
