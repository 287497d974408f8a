// Death sequences of enemies and bosses, groups, parts and children.
#include <gtest/gtest.h>

#include "core/fixed_math.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/parts.h"
#include "stage/pools.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"
#include "tests/enemies/enemy_world.h"

using enum EnemyField;

namespace {

class DeathTest : public EnemyWorld {
 protected:
  // Sets up a dying enemy at (0, 100) in the given group with death sound 12, which the sound
  // checks count.
  void Dying(int slot, int group) {
    PlaceEnemy(slot, 0, 100);
    Enemies(kState, slot) = kEnemyDying;
    Enemies(kGroup, slot) = group;
    Enemies(kDeathSound, slot) = 12;
  }
};

TEST_F(DeathTest, DurationZeroDoesEverythingInTheFirstCall) {
  Dying(4, 0);
  // A duration of 0 runs the whole sequence in the first call: the slot is freed with alpha 0 and
  // the death sound plays twice.
  EnemyDeathStep(4, 0, 0, 0, 1);
  EXPECT_EQ(Enemies(kState, 4), kEnemyFree);
  EXPECT_EQ(Enemies(kAlpha, 4), 0);
  // The big explosion of the first frame, then the burst of sixteen.
  EXPECT_EQ(LiveOfKind(EffectPool, kEffectBigExplosion), 1);
  EXPECT_EQ(LiveOfKind(EffectPool, kEffectDebris), 16);
  EXPECT_EQ(PlayedEffects(), (std::vector<int>{12, 12}));
}

TEST_F(DeathTest, TheFirstFramesDrawInTheListedOrder) {
  Dying(4, 0);
  Enemies(kHalfWidth, 4) = 16;
  // Peeks at the generator's next eight values, so each of the draws below can be checked against
  // them.
  const std::vector<int> r = UpcomingRandoms(8);
  EnemyDeathStep(4, 60, 0, 1, 1);  // blast 1: big explosion, no draw of its own
  // Frame 1: debris a, d, p, b, its scale draw, then the crackle draw.
  EXPECT_EQ(RandomIndex, 6);
  const int a = r[0] % 1024;
  const int d = r[1] % 16;
  int debris = -1;
  for (int slot = 0; slot < EffectPool.count; ++slot) {
    if (Effects(kState, slot) != 0 && Effects(kKind, slot) == kEffectDebris) debris = slot;
  }
  ASSERT_GE(debris, 0);
  // Debris starts d*8 units away from the enemy along angle a; e.g. r[1] = 21 gives d = 5, 40
  // units.
  EXPECT_EQ(Effects(kX, debris), CosTable[a] * d * 8);
  EXPECT_EQ(Effects(kY, debris), 100 * 1024 + SinTable[a] * d * 8);
  EXPECT_EQ(Effects(kSpeed, debris), r[2] % 8);
  EXPECT_EQ(Effects(kMoveAngle, debris), r[3] % 1024);
  // r[4] % 1536 + 768 lies in 768 to 2303, which is then scaled by 64: r[4] = 0 gives 49152.
  EXPECT_EQ(Effects(kScale, debris), (r[4] % 1536 + 768) * 64);
  EXPECT_EQ(LiveOfKind(EffectPool, kEffectBigExplosion), 1);

  // The second call is an even frame: it draws nothing and lowers the alpha to 251.
  EnemyDeathStep(4, 60, 0, 1, 1);  // even frame: no draws at all
  EXPECT_EQ(RandomIndex, 6);
  EXPECT_EQ(Enemies(kAlpha, 4), 251);
}

TEST_F(DeathTest, ModeTwoKillsTheGroupAndFreesItAtTheEnd) {
  Dying(4, 20);
  PlaceEnemy(5, 50, 50);
  Enemies(kGroup, 5) = 20;
  Enemies(kScoreValue, 5) = 900;
  EnemyPool.list(5, kDropNotes) = 3;
  PlaceEnemy(6, 50, 50);  // another group
  Enemies(kGroup, 6) = 21;
  // Mode 2 with duration 2 ends on the third call, which frees the dying enemy and the rest of its
  // group.
  for (int t = 1; t <= 3; ++t) EnemyDeathStep(4, 2, 0, 1, 2);
  EXPECT_EQ(Enemies(kState, 4), kEnemyFree);
  EXPECT_EQ(Enemies(kState, 5), kEnemyFree);
  // A freed group member also has its group cleared to 0.
  EXPECT_EQ(Enemies(kGroup, 5), 0);
  EXPECT_EQ(Enemies(kState, 6), kEnemyAlive);
}

TEST_F(DeathTest, KillGroupTakesScoreAndDropsAndSparesOthers) {
  PlaceEnemy(5, 0, 0);
  Enemies(kGroup, 5) = 20;
  Enemies(kScoreValue, 5) = 900;
  EnemyPool.list(5, kDropPower) = 1;
  EnemyPool.list(5, kDropNotes) = 3;
  PlaceEnemy(6, 0, 0);
  Enemies(kGroup, 6) = 20;
  // KillGroup only affects alive members: a placed enemy keeps its state.
  Enemies(kState, 6) = kEnemyPlaced;  // not alive yet: untouched
  KillGroup(5);
  EXPECT_EQ(Enemies(kState, 5), kEnemyDying);
  // Score and drops are zeroed, so the group kill pays nothing.
  EXPECT_EQ(Enemies(kScoreValue, 5), 0);
  EXPECT_EQ(EnemyPool.list(5, kDropPower), 0);
  EXPECT_EQ(EnemyPool.list(5, kDropNotes), 0);
  EXPECT_EQ(Enemies(kState, 6), kEnemyPlaced);
}

TEST_F(DeathTest, GroupZeroStandsForTheEnemyAlone) {
  PlaceEnemy(5, 0, 0);
  PlaceEnemy(6, 0, 0);
  PlaceEnemy(7, 0, 0);
  // Group 0 forms no group: only the given enemy dies or is freed.
  KillGroup(5);
  EXPECT_EQ(Enemies(kState, 5), kEnemyDying);
  EXPECT_EQ(Enemies(kState, 6), kEnemyAlive);
  FreeGroup(7);
  EXPECT_EQ(Enemies(kState, 7), kEnemyFree);
  EXPECT_EQ(Enemies(kState, 6), kEnemyAlive);
}

TEST_F(DeathTest, GroundWrecksScrollWithTheMapUntilBelowTheMargin) {
  Dying(4, 0);
  Enemies(kY, 4) = 600 * 1024;
  // Layer 1 scrolls 512 units a call, and the wreck moves with it.
  Layers(kVy, 1) = 512;
  EnemyDeathStep(4, 100, 128, 0, 4);
  EXPECT_EQ(Enemies(kY, 4), 600 * 1024 + 512);
  EXPECT_EQ(Enemies(kState, 4), kEnemyDying) << "still within the margin";
  Enemies(kY, 4) = 608 * 1024;
  // At 608 pixels the wreck is past the margin and freed; at 600 it was not.
  EnemyDeathStep(4, 100, 128, 0, 4);
  EXPECT_EQ(Enemies(kState, 4), kEnemyFree);
}

TEST_F(DeathTest, BossDeathCancelsOnceFlashesAndClearsTheStage) {
  PlaceEnemy(64, 0, 120);
  Enemies(kState, 64) = kEnemyDying;
  Enemies(kGroup, 64) = 11;
  PlaceEnemy(65, 30, 120);
  Enemies(kGroup, 65) = 11;
  // An enemy outside the boss's group, placed away from it, must die too.
  PlaceEnemy(3, -100, 50);  // an unrelated enemy dies too
  Bullets(kState, 0) = 2;
  Bullets(kVx, 0) = 300;

  // The first step turns every flying bullet to vanishing with animation frame 5 and leaves its
  // velocity as it was.
  BossDeathStep(64);
  EXPECT_EQ(Enemies(kState, 65), kEnemyDying);
  EXPECT_EQ(Enemies(kState, 3), kEnemyDying);
  EXPECT_EQ(Bullets(kState, 0), 3);
  EXPECT_EQ(Bullets(kAnimFrame, 0), 5);
  EXPECT_EQ(Bullets(kVx, 0), 300) << "the boss cancel keeps the velocity";

  Bullets(kState, 1) = 2;
  // Steps 2 to 150 cancel nothing more: bullet 1, set flying after the first step, survives.
  for (int t = 2; t <= 150; ++t) BossDeathStep(64);
  EXPECT_EQ(Bullets(kState, 1), 2) << "later bullets are not cancelled";
  EXPECT_EQ(LiveOfKind(EffectPool, kEffectGiantFlash), 1);

  for (int t = 151; t <= 360; ++t) BossDeathStep(64);
  EXPECT_EQ(StageResult, 0);
  EXPECT_EQ(Enemies(kAlpha, 64), 0);
  // Step 361 is the first with a stage result: 2, with the boss and its group freed.
  BossDeathStep(64);
  EXPECT_EQ(StageResult, 2);
  EXPECT_EQ(Enemies(kState, 64), kEnemyFree);
  EXPECT_EQ(Enemies(kState, 65), kEnemyFree);
}

TEST_F(DeathTest, MuzzleFlashFollowsItsEnemyAndEndsWithIt) {
  PlaceEnemy(8, 10, 100);
  Enemies(kMuzzleX, 8) = 10 * 1024;
  Enemies(kMuzzleY, 8) = 100 * 1024;
  MuzzleFlash(8, 1);
  // A delay of 1 makes the first update wait; the second update starts the flash.
  UpdateEffects();  // waits one frame for a delay of 1
  UpdateEffects();
  EXPECT_EQ(Effects(kState, 0), kEffectRunning);
  // The scale starts at 262140 and moves 1/64 of the way toward 65536: 262140 - 3071 = 259069.
  EXPECT_EQ(Effects(kScale, 0), 262140 - (262140 - 65536) / 64);
  Enemies(kMuzzleX, 8) = 40 * 1024;
  UpdateEffects();
  // The flash takes the enemy's muzzle position anew each update.
  EXPECT_EQ(Effects(kX, 0), 40 * 1024);
  Enemies(kState, 8) = kEnemyDying;
  // Once its enemy is no longer alive the flash is freed in the same update.
  UpdateEffects();
  EXPECT_EQ(Effects(kState, 0), kEffectFree);
}

class PartsTest : public EnemyWorld {};

TEST_F(PartsTest, PartsTakeTheFirstFreeSlotsBesideTheirParent) {
  PlaceEnemy(40, 10, 20);
  Enemies(kGroup, 40) = 33;
  // Slot 41 is taken, so the upward search skips it and finds 42.
  Enemies(kState, 41) = kEnemyAlive;
  const int up = AttachPart(1, 2, 40, kKindBossBody, 0);
  const int down = AttachPart(-1, 3, 40, kKindWingedGunshipWing, 0);
  EXPECT_EQ(up, 42);
  EXPECT_EQ(down, 39);
  // Each part is linked in the parent's table under its part number.
  EXPECT_EQ(EnemyPool.table(40, 2), 42);
  EXPECT_EQ(EnemyPool.table(40, 3), 39);
  EXPECT_EQ(Enemies(kGroup, 42), 33);
  EXPECT_EQ(Enemies(kParent, 39), 40);
  EXPECT_EQ(Enemies(kPartNo, 39), 3);
  EXPECT_EQ(Enemies(kMirror, 39), 3);
  EXPECT_EQ(Enemies(kState, 42), 2);
  EXPECT_EQ(Enemies(kImageRow, 42), 128);
  EXPECT_EQ(Enemies(kX, 42), 10 * 1024);
  EXPECT_EQ(Enemies(kDeathSound, 42), 13);
}

TEST_F(PartsTest, NoRoomInTheSearchedDirectionTakesOverSlotOne) {
  // The upward search from 511 finds nothing, so the part overwrites slot 1 even though slot 1 is
  // in use.
  PlaceEnemy(511, 0, 0);  // the last usable slot: the search is empty
  PlaceEnemy(1, 0, 0);
  EXPECT_EQ(AttachPart(1, 0, 511, kKindMineLayerCrest, 0), 1);
  EXPECT_EQ(Enemies(kKind, 1), 53);
  PlaceEnemy(3, 0, 0);
  Enemies(kState, 2) = kEnemyAlive;
  // Searching down from 3: slot 2 is alive, and slot 1 is never tested, so it is overwritten
  // again.
  EXPECT_EQ(AttachPart(-1, 0, 3, kKindMineLayerCrest, 0), 1) << "slot 1 itself is never searched";
  PlaceEnemy(0, 0, 0);
  EXPECT_EQ(AttachPart(-1, 0, 0, kKindMineLayerCrest, 0), 1) << "nothing below slot 0";
}

TEST_F(PartsTest, TemplatesCopyWhatTheySayFromTheParent) {
  PlaceEnemy(10, 0, 0);
  Enemies(kHealth, 10) = 30;
  Enemies(kSpeed, 10) = 64;
  Enemies(kMoveAngle, 10) = 300;
  Enemies(kImageRow, 10) = 1;
  Enemies(kGroup, 10) = 12;
  // The formation follower copies health, speed and move angle but is not linked in the parent's
  // table.
  const int follower = AttachPart(1, 3, 10, kKindFormation, 0);
  EXPECT_EQ(Enemies(kHealth, follower), 30);
  EXPECT_EQ(Enemies(kSpeed, follower), 64);
  EXPECT_EQ(Enemies(kMoveAngle, follower), 300);
  EXPECT_EQ(Enemies(kPhaseTimer, follower), 24);
  EXPECT_EQ(EnemyPool.list(follower, kDropNotes), 1) << "odd followers carry a note";
  EXPECT_EQ(Enemies(kParent, follower), 10);
  EXPECT_EQ(EnemyPool.table(10, 3), 0);
  EXPECT_EQ(Enemies(kGroup, follower), 12);

  // A carrier takes its group from groupCounter, here 17, instead of the parent's group.
  EnemyPool.groupCounter = 17;
  const int carrier = AttachPart(1, 2, 10, kKindOrbCarrier, 0);
  EXPECT_EQ(Enemies(kGroup, carrier), 17);
  EXPECT_EQ(Enemies(kParent, carrier), 0);
  EXPECT_EQ(Enemies(kFireClock, carrier), 16);

  const int copy = AttachPart(1, 0, 10, kKindConvoy, 0);
  EXPECT_EQ(Enemies(kKind, copy), kInertKind) << "a copy takes the parent's kind";
  EXPECT_EQ(Enemies(kDrawAngle, copy), 300);

  const int ring = AttachPart(1, 5, 10, kKindLastBossSatellite, 0);
  // The satellite's angle is 850 with its lowest bit cleared; 850 is already even, so it stays
  // 850.
  EXPECT_EQ(Enemies(kMoveAngle, ring), 850 & ~1);
  EXPECT_EQ(EnemyPool.table(10, 5), 0) << "not linked";
  EXPECT_EQ(Enemies(PartField::kToTip, ring), 6);

  const int weapon = AttachPart(1, 4, 10, kKindBoss3Pod, 0);
  // A pod gets a fixed health of 500, not the parent's 30.
  EXPECT_EQ(Enemies(kHealth, weapon), 500);
  EXPECT_EQ(Enemies(kScale, weapon), 1);
}

TEST_F(PartsTest, TheBlobDriftsByOneRandomDraw) {
  PlaceEnemy(10, 0, 0);
  // The single draw is used directly as the drift angle, doubled as speed.
  const int r = UpcomingRandoms(1)[0];
  const int blob = AttachPart(1, 0, 10, kKindBouncingBlob, 0);
  EXPECT_EQ(Enemies(kVx, blob), CosTable[r] * 2);
  EXPECT_EQ(Enemies(kVy, blob), SinTable[r] * 2);
  EXPECT_EQ(Enemies(kParent, blob), 999);
  EXPECT_EQ(EnemyPool.table(10, 0), blob);
}

TEST_F(PartsTest, ChildrenComeFromSlot128Up) {
  const int child = SpawnChild(16, 0, 100 * 1024, 256, kKindReturningRingDrone, 64, 0);
  // Children are placed only from slot 128 upward: the first free one is 128.
  EXPECT_EQ(child, 128);
  EXPECT_EQ(Enemies(kKind, child), 502);
  EXPECT_EQ(Enemies(kImageRow, child), 202);
  EXPECT_EQ(Enemies(kState, child), kEnemyPlaced);
  EXPECT_EQ(Enemies(kVy, child), 16 * SinTable[256]);
  EXPECT_EQ(Enemies(kMaxHealth, child), 64);
  EXPECT_EQ(Enemies(kContactClass, child), 10);

  for (int slot = 128; slot < EnemyPool.count; ++slot) Enemies(kState, slot) = kEnemyAlive;
  // With slots 128 and up all alive the spawn is refused, even though lower slots are free.
  EXPECT_EQ(SpawnChild(16, 0, 100 * 1024, 256, kKindReturningRingDrone, 64, 0), kSpawnRefused)
      << "free slots below 128 do not count";
}

TEST_F(PartsTest, ChildrenObeyTheEarlyInvulnerability) {
  // Children share the bullets' threshold: 61 refuses, 60 accepts.
  CurrentGame.invulnTimer = 61;
  EXPECT_EQ(SpawnChild(16, 0, 0, 256, kKindSideGunDropper, 16, 0), kSpawnRefused);
  CurrentGame.invulnTimer = 60;
  EXPECT_NE(SpawnChild(16, 0, 0, 256, kKindSideGunDropper, 16, 0), kSpawnRefused);
}

}  // namespace
