// The enemy engine: slot defaults, placement from the map, body contact,
// the player being hit, the fire hold of the special, steering and arms.
#include <gtest/gtest.h>

#include "core/fixed_math.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/kind_registry.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"
#include "tests/enemies/enemy_world.h"

using enum EnemyField;

namespace {

class EngineTest : public EnemyWorld {};

TEST_F(EngineTest, ResetSlotKeepsIdentityAndClearsTheRest) {
  const int slot = 77;
  // Distinct values 1000 + field in every field let each check tell a kept field from a cleared or
  // defaulted one.
  for (int field = 0; field < ObjectPool::kFields; ++field) EnemyPool.f[field][slot] = 1000 + field;

  ResetSlot(EnemyPool, slot);

  // Size, layer, contact class, scale and alpha are expected back at 32, 32, 4, 1, 0x10000 and
  // 255.
  EXPECT_EQ(Enemies(kHalfWidth, slot), 32);
  EXPECT_EQ(Enemies(kHalfHeight, slot), 32);
  EXPECT_EQ(Enemies(kLayer, slot), 4);
  EXPECT_EQ(Enemies(kContactClass, slot), 1);
  EXPECT_EQ(Enemies(kScale, slot), 0x10000);
  EXPECT_EQ(Enemies(kAlpha, slot), 255);
  // Position, state, kind, group, spawn parameter, image and the first and last of the 256 kParts
  // fields keep their values.
  for (int kept : {int(kX), int(kY), int(kState), int(kKind), int(kGroup), int(kSpawnParam),
                   int(kImage), int(kParts), int(kParts) + 255}) {
    EXPECT_EQ(EnemyPool.f[kept][slot], 1000 + kept) << "field " << kept;
  }
  for (int cleared : {int(kVx), int(kHealth), int(kMaxHealth), int(kDrops), int(kDrops) + 2,
                      int(kWork7), int(kFireClock), int(kDeathTimer), int(kPhase), int(kHitFlash),
                      int(kParent), int(kPartNo), int(kDeathSound), 48, 56}) {
    EXPECT_EQ(EnemyPool.f[cleared][slot], 0) << "field " << cleared;
  }
}

// Appends a map entry, converting pixels to 1/1024 units; PlaceFromMap walks the list in this
// order through SpawnCursor.
void AddSpawn(int code, int xPixels, int mapYPixels, int param) {
  SpawnCode[SpawnCount] = code;
  SpawnX[SpawnCount] = xPixels * 1024;
  SpawnY[SpawnCount] = mapYPixels * 1024;
  SpawnParam[SpawnCount] = param;
  SpawnCount += 1;
}

TEST_F(EngineTest, DueEntriesArePlacedOnePerFrameInListOrder) {
  // Layer y is -3584 pixels: map rows below 3456 pixels are due.
  AddSpawn(33, -40, 3500, 7);  // kind 30 from slot 0
  AddSpawn(37, 50, 3500, 9);   // the stage 1 boss from slot 64
  AddSpawn(33, 0, 3000, 0);    // not due yet

  // Each call places at most one due entry; the first lands in slot 0 with y 0 and its parameter
  // copied.
  PlaceFromMap();
  EXPECT_EQ(SpawnCursor, 1);
  EXPECT_EQ(Enemies(kState, 0), kEnemyPlaced);
  EXPECT_EQ(Enemies(kKind, 0), 30);
  EXPECT_EQ(Enemies(kX, 0), -40 * 1024);
  EXPECT_EQ(Enemies(kY, 0), 0);
  EXPECT_EQ(Enemies(kSpawnParam, 0), 7);
  EXPECT_EQ(LiveSlots(EnemyPool), 1);

  PlaceFromMap();
  EXPECT_EQ(SpawnCursor, 2);
  EXPECT_EQ(Enemies(kKind, 64), 1000);
  EXPECT_EQ(Enemies(kSpawnParam, 64), 9);

  PlaceFromMap();
  EXPECT_EQ(SpawnCursor, 2) << "the third entry is still above the reach of the map";
  // Raising layer 1 by 500 pixels brings the entry at map row 3000 into reach.
  Layers(kY, 1) += 500 * 1024;
  PlaceFromMap();
  EXPECT_EQ(SpawnCursor, 3);
}

TEST_F(EngineTest, AnEntryWaitsWhileEverySlotFromItsFirstSlotIsBusy) {
  AddSpawn(32, 0, 3500, 0);  // kind 106 searches from slot 64
  // Slots 64 to the end are busy; slot 0 is free but before the search start, so the entry waits
  // with the cursor at 0.
  for (int slot = 64; slot < EnemyPool.count; ++slot) Enemies(kState, slot) = kEnemyAlive;
  PlaceFromMap();
  EXPECT_EQ(SpawnCursor, 0);
  EXPECT_EQ(Enemies(kState, 0), kEnemyFree);

  // Freeing one slot in range lets the waiting entry land there on the next call.
  Enemies(kState, 300) = kEnemyFree;
  PlaceFromMap();
  EXPECT_EQ(SpawnCursor, 1);
  EXPECT_EQ(Enemies(kKind, 300), 106);
}

TEST_F(EngineTest, CodesOutsideTheTableArePassedOver) {
  // Code 5 is passed over in a call of its own, moving the cursor without placing; code 1 then
  // puts kind 2 in slot 0.
  AddSpawn(5, 0, 3500, 0);
  AddSpawn(1, 0, 3500, 0);
  PlaceFromMap();
  EXPECT_EQ(SpawnCursor, 1);
  EXPECT_EQ(LiveSlots(EnemyPool), 0);
  PlaceFromMap();
  EXPECT_EQ(Enemies(kKind, 0), 2);
}

TEST_F(EngineTest, KindsWithoutScriptsLeaveAtTheirFirstUpdate) {
  // Kind 3777 has no registered script, so its slot is freed; slot 6 holds the inert kind and
  // stays alive.
  Enemies(kState, 5) = kEnemyPlaced;
  Enemies(kKind, 5) = 3777;
  PlaceEnemy(6, 100, 100);
  UpdateEnemies(Players);
  EXPECT_EQ(Enemies(kState, 5), kEnemyFree);
  EXPECT_EQ(Enemies(kState, 6), kEnemyAlive) << "registered kinds keep running";
}

// One body-contact scenario; dxPixels is the enemy's x against the ship at x 0, and hit means
// health falls from 5 to 4.
struct ContactCase {
  const char* what;
  int dxPixels;
  int contactClass;
  int state;
  int invuln;
  int gameOver;
  int charType;
  int specialWait;
  bool hit;
};

class ContactTest : public EnemyWorld, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTest, BodyContactHurtsOnlyWhenEverythingAllows) {
  const ContactCase& c = GetParam();
  // y 400 puts the enemy on the ship's row, so only dx decides overlap.
  PlaceEnemy(10, c.dxPixels, 400, c.contactClass);
  Enemies(kState, 10) = c.state;
  CurrentGame.invulnTimer = c.invuln;
  CurrentGame.gameOverCount = c.gameOver;
  Players(PlayerField::kCharType, 0) = c.charType;
  Players(PlayerField::kSpecialWait, 0) = c.specialWait;
  UpdateEnemies(Players);
  EXPECT_EQ(Players(PlayerField::kHealth, 0), c.hit ? 4 : 5) << c.what;
}

// Each case changes one condition from the overlapping one; type 8 with a special wait is spared,
// type 7 with the same wait is still hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContactTest,
    ::testing::Values(
        // Half widths 8 + 16: the boxes touch below 24 pixels apart.
        ContactCase{"overlapping", 23, 10, 2, 0, 0, 1, 0, true},
        ContactCase{"exactly apart", 24, 10, 2, 0, 0, 1, 0, false},
        ContactCase{"ground enemy", 0, 2, 2, 0, 0, 1, 0, false},
        ContactCase{"class 9 hurts", 0, 9, 2, 0, 0, 1, 0, true},
        ContactCase{"dying enemy", 0, 10, 3, 0, 0, 1, 0, false},
        ContactCase{"invulnerable", 0, 10, 2, 1, 0, 1, 0, false},
        ContactCase{"game over countdown", 0, 10, 2, 0, 5, 1, 0, false},
        ContactCase{"type 8 gathering", 0, 10, 2, 0, 0, 8, 3, false},
        ContactCase{"type 8 idle", 0, 10, 2, 0, 0, 8, 0, true},
        ContactCase{"other type with wait", 0, 10, 2, 0, 0, 7, 3, true}));

struct PowerCase {
  int before, after;
};

class PlayerHitPower : public EnemyWorld, public ::testing::WithParamInterface<PowerCase> {};

// Power drops by four and stops at 0: 7 gives 3, while 2 and 4 give 0.
TEST_P(PlayerHitPower, LosesFourLevels) {
  CurrentGame.power = GetParam().before;
  PlayerHit(Players, 0);
  EXPECT_EQ(CurrentGame.power, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayerHitPower,
                         ::testing::Values(PowerCase{2, 0}, PowerCase{7, 3}, PowerCase{4, 0},
                                           PowerCase{0, 0}));

TEST_F(EngineTest, PlayerHitCostsALifeShakesAndCancelsEveryBullet) {
  CurrentGame.invulnSetting = 3;
  Bullets(kState, 0) = 2;
  Bullets(kVx, 0) = 500;
  Bullets(BulletField::kPhaseTimer, 0) = 40;
  Bullets(kState, 9) = 1;
  Bullets(kAnimFrame, 9) = 2;
  // Peeks four values so the shake offsets and velocities can be checked against the draws
  // PlayerHit takes.
  const std::vector<int> r = UpcomingRandoms(4);

  PlayerHit(Players, 0);

  EXPECT_EQ(CurrentGame.invulnTimer, 300);
  EXPECT_EQ(Players(PlayerField::kHealth, 0), 4);
  EXPECT_EQ(CurrentGame.gameOverCount, 0);
  EXPECT_EQ(StageStats[1][kStatDeaths], 1);
  EXPECT_EQ(ShakeTimer, 60);
  EXPECT_EQ(ShakeX, r[0] % 1024 + 1024);
  EXPECT_EQ(ShakeY, r[1] % 1024 + 1024);
  EXPECT_EQ(ShakeVelX, r[2] % 1024 + 2048);
  EXPECT_EQ(ShakeVelY, r[3] % 1024 + 2048);
  EXPECT_EQ(RandomIndex, 4) << "type-1 effects take no draws";
  // Both bullets, whatever their earlier state, end in state 3 with movement, frame and phase
  // timer zeroed, and stay live.
  for (int slot : {0, 9}) {
    EXPECT_EQ(Bullets(kState, slot), 3);
    EXPECT_EQ(Bullets(kVx, slot), 0);
    EXPECT_EQ(Bullets(kAnimFrame, slot), 0);
    EXPECT_EQ(Bullets(BulletField::kPhaseTimer, slot), 0);
  }
  EXPECT_EQ(LiveSlots(BulletPool), 2);
  // Sixteen effects of kind 1; slot 15 is expected at angle 960 = 15 * 64.
  EXPECT_EQ(LiveOfKind(EffectPool, 1), 16);
  EXPECT_EQ(Effects(kMoveAngle, 15), 960);
  EXPECT_EQ(Effects(kSpeed, 15), 192);
  EXPECT_EQ(PlayedEffects(), std::vector<int>{19});
}

TEST_F(EngineTest, TheLastLifeStartsTheGameOverCountdown) {
  Players(PlayerField::kHealth, 0) = 1;
  PlayerHit(Players, 0);
  EXPECT_EQ(CurrentGame.gameOverCount, 1);
}

// The two-ship character: a bullet on the follower ship (slot 3, its own
// health 3 as every partner) costs a life of the active ship, never the
// follower's count, so three such hits do not end a game with lives left.
TEST_F(EngineTest, AHitOnTheFollowerShipCostsTheActiveShipsLife) {
  ASSERT_EQ(ActivePlayer, 0);
  Players(PlayerField::kHealth, 0) = 8;
  Players(PlayerField::kHealth, 3) = 3;
  for (int hit = 1; hit <= 3; ++hit) {
    // Cleared before each hit so that all three hits are applied.
    CurrentGame.invulnTimer = 0;
    PlayerHit(Players, 3);
    EXPECT_EQ(Players(PlayerField::kHealth, 0), 8 - hit);
  }
  EXPECT_EQ(Players(PlayerField::kHealth, 3), 3);
  EXPECT_EQ(CurrentGame.gameOverCount, 0);
}

TEST_F(EngineTest, FireIsHeldInThreeOfFourFramesDuringTheSpecial) {
  for (int frame = 0; frame < 8; ++frame) {
    RunFrameCounter = frame;
    CurrentGame.specialTimer = 0;
    EXPECT_EQ(FireHeld(), 0);
    CurrentGame.specialTimer = 1;
    // Held on frames 1, 2, 3, 5, 6 and 7, free on 0 and 4.
    EXPECT_EQ(FireHeld(), frame % 4 != 0 ? 1 : 0) << "frame " << frame;
  }
}

TEST_F(EngineTest, SteeringLagsOneFrameAndAnOwnTargetGivesOnePush) {
  PlaceEnemy(3, 0, 100);
  Enemies(kSteerX, 3) = 1;
  SteerX(3, 1000, 0, 64);  // target = own x: one push, then no side
  EXPECT_EQ(Enemies(kVx, 3), 64);
  EXPECT_EQ(Enemies(kSteerX, 3), 0);
  SteerX(3, 1000, 0, 64);
  EXPECT_EQ(Enemies(kVx, 3), 64);

  // The first call only records the side, -1; the next two push 64 each, which would reach -128,
  // so the expected -100 is the clamp.
  SteerY(3, 100, 0, 64);  // target above: the push comes one call later
  EXPECT_EQ(Enemies(kVy, 3), 0);
  EXPECT_EQ(Enemies(kSteerY, 3), -1);
  SteerY(3, 100, 0, 64);
  SteerY(3, 100, 0, 64);
  EXPECT_EQ(Enemies(kVy, 3), -100) << "clamped to the limit";
}

TEST_F(EngineTest, PlaceOnArmHangsThePartFromItsParent) {
  PlaceEnemy(20, 0, 200);
  Enemies(kMoveAngle, 20) = 255;  // the table's exact "down"
  PlaceEnemy(21, 0, 0);
  Enemies(kParent, 21) = 20;
  Enemies(kTurnRate, 21) = 10;
  // Pivot 16 pixels below the parent, arm of 8 pixels pointing right.
  PlaceOnArm(21, 1013, 64, 1, 0, 128, 0, 100);
  // The home is the pivot at 216 pixels, 16 below the parent at 200, and the part sits 8 pixels
  // right of it.
  EXPECT_EQ(Enemies(kMoveAngle, 21), 1023);
  EXPECT_EQ(Enemies(kDrawAngle, 21), 99);
  EXPECT_EQ(Enemies(kHomeX, 21), 0);
  EXPECT_EQ(Enemies(kHomeY, 21), 216 * 1024);
  EXPECT_EQ(Enemies(kX, 21), 8 * 1024);
  EXPECT_EQ(Enemies(kY, 21), 216 * 1024);
}

TEST_F(EngineTest, PlayerWithinIsStrictAndWorksInWholePixels) {
  // The ship is at (0, 400).
  EXPECT_EQ(PlayerWithin(10, 0, 391 * 1024), 1);
  EXPECT_EQ(PlayerWithin(10, 0, 391 * 1024 - 1), 0) << "9.999 pixels count as 10";
  EXPECT_EQ(PlayerWithin(10, 6 * 1024, 392 * 1024), 0) << "6-8-10 lies on the circle";
  // 6 * 1024 - 1 is 5 whole pixels, and 5 by 8 lies inside the 10 pixel circle.
  EXPECT_EQ(PlayerWithin(10, 6 * 1024 - 1, 392 * 1024), 1);
}

}  // namespace
