// Death sequences of enemies and bosses, groups, parts and children.
#include <gtest/gtest.h>

#include "core/fixed_math.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/parts.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"
#include "tests/enemies/enemy_world.h"

using namespace EnemyField;

namespace {

class DeathTest : public EnemyWorld {
 protected:
  void Dying(int slot, int group) {
    PlaceEnemy(slot, 0, 100);
    EnemyPool.f[kState][slot] = kEnemyDying;
    EnemyPool.f[kGroup][slot] = group;
    EnemyPool.f[kDeathSound][slot] = 12;
  }
};

TEST_F(DeathTest, DurationZeroDoesEverythingInTheFirstCall) {
  Dying(4, 0);
  EnemyDeathStep(4, 0, 0, 0, 1);
  EXPECT_EQ(EnemyPool.f[kState][4], kEnemyFree);
  EXPECT_EQ(EnemyPool.f[kAlpha][4], 0);
  // The big explosion of the first frame, then the burst of sixteen.
  EXPECT_EQ(LiveOfKind(EffectPool, kEffectBigExplosion), 1);
  EXPECT_EQ(LiveOfKind(EffectPool, kEffectDebris), 16);
  EXPECT_EQ(PlayedEffects(), (std::vector<int>{12, 12}));
}

TEST_F(DeathTest, TheFirstFramesDrawInTheListedOrder) {
  Dying(4, 0);
  EnemyPool.f[kHalfWidth][4] = 16;
  const std::vector<int> r = UpcomingRandoms(8);
  EnemyDeathStep(4, 60, 0, 1, 1);  // blast 1: big explosion, no draw of its own
  // Frame 1: debris a, d, p, b, its scale draw, then the crackle draw.
  EXPECT_EQ(RandomIndex, 6);
  const int a = r[0] % 1024;
  const int d = r[1] % 16;
  int debris = -1;
  for (int slot = 0; slot < EffectPool.count; ++slot) {
    if (EffectPool.f[kState][slot] != 0 && EffectPool.f[kKind][slot] == kEffectDebris) debris = slot;
  }
  ASSERT_GE(debris, 0);
  EXPECT_EQ(EffectPool.f[kX][debris], CosTable[a] * d * 8);
  EXPECT_EQ(EffectPool.f[kY][debris], 100 * 1024 + SinTable[a] * d * 8);
  EXPECT_EQ(EffectPool.f[kSpeed][debris], r[2] % 8);
  EXPECT_EQ(EffectPool.f[kMoveAngle][debris], r[3] % 1024);
  EXPECT_EQ(EffectPool.f[kScale][debris], (r[4] % 1536 + 768) * 64);
  EXPECT_EQ(LiveOfKind(EffectPool, kEffectBigExplosion), 1);

  EnemyDeathStep(4, 60, 0, 1, 1);  // even frame: no draws at all
  EXPECT_EQ(RandomIndex, 6);
  EXPECT_EQ(EnemyPool.f[kAlpha][4], 251);
}

TEST_F(DeathTest, ModeTwoKillsTheGroupAndFreesItAtTheEnd) {
  Dying(4, 20);
  PlaceEnemy(5, 50, 50);
  EnemyPool.f[kGroup][5] = 20;
  EnemyPool.f[kScoreValue][5] = 900;
  EnemyPool.list(5, kDropNotes) = 3;
  PlaceEnemy(6, 50, 50);  // another group
  EnemyPool.f[kGroup][6] = 21;
  for (int t = 1; t <= 3; ++t) EnemyDeathStep(4, 2, 0, 1, 2);
  EXPECT_EQ(EnemyPool.f[kState][4], kEnemyFree);
  EXPECT_EQ(EnemyPool.f[kState][5], kEnemyFree);
  EXPECT_EQ(EnemyPool.f[kGroup][5], 0);
  EXPECT_EQ(EnemyPool.f[kState][6], kEnemyAlive);
}

TEST_F(DeathTest, KillGroupTakesScoreAndDropsAndSparesOthers) {
  PlaceEnemy(5, 0, 0);
  EnemyPool.f[kGroup][5] = 20;
  EnemyPool.f[kScoreValue][5] = 900;
  EnemyPool.list(5, kDropPower) = 1;
  EnemyPool.list(5, kDropNotes) = 3;
  PlaceEnemy(6, 0, 0);
  EnemyPool.f[kGroup][6] = 20;
  EnemyPool.f[kState][6] = kEnemyPlaced;  // not alive yet: untouched
  KillGroup(5);
  EXPECT_EQ(EnemyPool.f[kState][5], kEnemyDying);
  EXPECT_EQ(EnemyPool.f[kScoreValue][5], 0);
  EXPECT_EQ(EnemyPool.list(5, kDropPower), 0);
  EXPECT_EQ(EnemyPool.list(5, kDropNotes), 0);
  EXPECT_EQ(EnemyPool.f[kState][6], kEnemyPlaced);
}

TEST_F(DeathTest, GroupZeroStandsForTheEnemyAlone) {
  PlaceEnemy(5, 0, 0);
  PlaceEnemy(6, 0, 0);
  PlaceEnemy(7, 0, 0);
  KillGroup(5);
  EXPECT_EQ(EnemyPool.f[kState][5], kEnemyDying);
  EXPECT_EQ(EnemyPool.f[kState][6], kEnemyAlive);
  FreeGroup(7);
  EXPECT_EQ(EnemyPool.f[kState][7], kEnemyFree);
  EXPECT_EQ(EnemyPool.f[kState][6], kEnemyAlive);
}

TEST_F(DeathTest, GroundWrecksScrollWithTheMapUntilBelowTheMargin) {
  Dying(4, 0);
  EnemyPool.f[kY][4] = 600 * 1024;
  LayerPool.f[kVy][1] = 512;
  EnemyDeathStep(4, 100, 128, 0, 4);
  EXPECT_EQ(EnemyPool.f[kY][4], 600 * 1024 + 512);
  EXPECT_EQ(EnemyPool.f[kState][4], kEnemyDying) << "still within the margin";
  EnemyPool.f[kY][4] = 608 * 1024;
  EnemyDeathStep(4, 100, 128, 0, 4);
  EXPECT_EQ(EnemyPool.f[kState][4], kEnemyFree);
}

TEST_F(DeathTest, BossDeathCancelsOnceFlashesAndClearsTheStage) {
  PlaceEnemy(64, 0, 120);
  EnemyPool.f[kState][64] = kEnemyDying;
  EnemyPool.f[kGroup][64] = 11;
  PlaceEnemy(65, 30, 120);
  EnemyPool.f[kGroup][65] = 11;
  PlaceEnemy(3, -100, 50);  // an unrelated enemy dies too
  BulletPool.f[kState][0] = 2;
  BulletPool.f[kVx][0] = 300;

  BossDeathStep(64);
  EXPECT_EQ(EnemyPool.f[kState][65], kEnemyDying);
  EXPECT_EQ(EnemyPool.f[kState][3], kEnemyDying);
  EXPECT_EQ(BulletPool.f[kState][0], 3);
  EXPECT_EQ(BulletPool.f[kAnimFrame][0], 5);
  EXPECT_EQ(BulletPool.f[kVx][0], 300) << "the boss cancel keeps the velocity";

  BulletPool.f[kState][1] = 2;
  for (int t = 2; t <= 150; ++t) BossDeathStep(64);
  EXPECT_EQ(BulletPool.f[kState][1], 2) << "later bullets are not cancelled";
  EXPECT_EQ(LiveOfKind(EffectPool, kEffectGiantFlash), 1);

  for (int t = 151; t <= 360; ++t) BossDeathStep(64);
  EXPECT_EQ(StageResult, 0);
  EXPECT_EQ(EnemyPool.f[kAlpha][64], 0);
  BossDeathStep(64);
  EXPECT_EQ(StageResult, 2);
  EXPECT_EQ(EnemyPool.f[kState][64], kEnemyFree);
  EXPECT_EQ(EnemyPool.f[kState][65], kEnemyFree);
}

TEST_F(DeathTest, MuzzleFlashFollowsItsEnemyAndEndsWithIt) {
  PlaceEnemy(8, 10, 100);
  EnemyPool.f[kMuzzleX][8] = 10 * 1024;
  EnemyPool.f[kMuzzleY][8] = 100 * 1024;
  MuzzleFlash(8, 1);
  UpdateEffects();  // waits one frame for a delay of 1
  UpdateEffects();
  EXPECT_EQ(EffectPool.f[kState][0], kEffectRunning);
  EXPECT_EQ(EffectPool.f[kScale][0], 262140 - (262140 - 65536) / 64);
  EnemyPool.f[kMuzzleX][8] = 40 * 1024;
  UpdateEffects();
  EXPECT_EQ(EffectPool.f[kX][0], 40 * 1024);
  EnemyPool.f[kState][8] = kEnemyDying;
  UpdateEffects();
  EXPECT_EQ(EffectPool.f[kState][0], kEffectFree);
}

class PartsTest : public EnemyWorld {};

TEST_F(PartsTest, PartsTakeTheFirstFreeSlotsBesideTheirParent) {
  PlaceEnemy(40, 10, 20);
  EnemyPool.f[kGroup][40] = 33;
  EnemyPool.f[kState][41] = kEnemyAlive;
  const int up = AttachPart(1, 2, 40, kKindBossBody, 0);
  const int down = AttachPart(-1, 3, 40, kKindWingedGunshipWing, 0);
  EXPECT_EQ(up, 42);
  EXPECT_EQ(down, 39);
  EXPECT_EQ(EnemyPool.table(40, 2), 42);
  EXPECT_EQ(EnemyPool.table(40, 3), 39);
  EXPECT_EQ(EnemyPool.f[kGroup][42], 33);
  EXPECT_EQ(EnemyPool.f[kParent][39], 40);
  EXPECT_EQ(EnemyPool.f[kPartNo][39], 3);
  EXPECT_EQ(EnemyPool.f[kMirror][39], 3);
  EXPECT_EQ(EnemyPool.f[kState][42], 2);
  EXPECT_EQ(EnemyPool.f[kImageRow][42], 128);
  EXPECT_EQ(EnemyPool.f[kX][42], 10 * 1024);
  EXPECT_EQ(EnemyPool.f[kDeathSound][42], 13);
}

TEST_F(PartsTest, NoRoomInTheSearchedDirectionTakesOverSlotOne) {
  PlaceEnemy(511, 0, 0);  // the last usable slot: the search is empty
  PlaceEnemy(1, 0, 0);
  EXPECT_EQ(AttachPart(1, 0, 511, kKindMineLayerCrest, 0), 1);
  EXPECT_EQ(EnemyPool.f[kKind][1], 53);
  PlaceEnemy(3, 0, 0);
  EnemyPool.f[kState][2] = kEnemyAlive;
  EXPECT_EQ(AttachPart(-1, 0, 3, kKindMineLayerCrest, 0), 1) << "slot 1 itself is never searched";
  PlaceEnemy(0, 0, 0);
  EXPECT_EQ(AttachPart(-1, 0, 0, kKindMineLayerCrest, 0), 1) << "nothing below slot 0";
}

TEST_F(PartsTest, TemplatesCopyWhatTheySayFromTheParent) {
  PlaceEnemy(10, 0, 0);
  EnemyPool.f[kHealth][10] = 30;
  EnemyPool.f[kSpeed][10] = 64;
  EnemyPool.f[kMoveAngle][10] = 300;
  EnemyPool.f[kImageRow][10] = 1;
  EnemyPool.f[kGroup][10] = 12;
  const int follower = AttachPart(1, 3, 10, kKindFormation, 0);
  EXPECT_EQ(EnemyPool.f[kHealth][follower], 30);
  EXPECT_EQ(EnemyPool.f[kSpeed][follower], 64);
  EXPECT_EQ(EnemyPool.f[kMoveAngle][follower], 300);
  EXPECT_EQ(EnemyPool.f[kPhaseTimer][follower], 24);
  EXPECT_EQ(EnemyPool.list(follower, kDropNotes), 1) << "odd followers carry a note";
  EXPECT_EQ(EnemyPool.f[kParent][follower], 10);
  EXPECT_EQ(EnemyPool.table(10, 3), 0);
  EXPECT_EQ(EnemyPool.f[kGroup][follower], 12);

  EnemyPool.groupCounter = 17;
  const int carrier = AttachPart(1, 2, 10, kKindOrbCarrier, 0);
  EXPECT_EQ(EnemyPool.f[kGroup][carrier], 17);
  EXPECT_EQ(EnemyPool.f[kParent][carrier], 0);
  EXPECT_EQ(EnemyPool.f[kFireClock][carrier], 16);

  const int copy = AttachPart(1, 0, 10, kKindConvoy, 0);
  EXPECT_EQ(EnemyPool.f[kKind][copy], kInertKind) << "a copy takes the parent's kind";
  EXPECT_EQ(EnemyPool.f[kDrawAngle][copy], 300);

  const int ring = AttachPart(1, 5, 10, kKindLastBossSatellite, 0);
  EXPECT_EQ(EnemyPool.f[kMoveAngle][ring], 850 & ~1);
  EXPECT_EQ(EnemyPool.table(10, 5), 0) << "not linked";
  EXPECT_EQ(EnemyPool.f[PartField::kToTip][ring], 6);

  const int weapon = AttachPart(1, 4, 10, kKindBoss3Pod, 0);
  EXPECT_EQ(EnemyPool.f[kHealth][weapon], 500);
  EXPECT_EQ(EnemyPool.f[kScale][weapon], 1);
}

TEST_F(PartsTest, TheBlobDriftsByOneRandomDraw) {
  PlaceEnemy(10, 0, 0);
  const int r = UpcomingRandoms(1)[0];
  const int blob = AttachPart(1, 0, 10, kKindBouncingBlob, 0);
  EXPECT_EQ(EnemyPool.f[kVx][blob], CosTable[r] * 2);
  EXPECT_EQ(EnemyPool.f[kVy][blob], SinTable[r] * 2);
  EXPECT_EQ(EnemyPool.f[kParent][blob], 999);
  EXPECT_EQ(EnemyPool.table(10, 0), blob);
}

TEST_F(PartsTest, ChildrenComeFromSlot128Up) {
  const int child = SpawnChild(16, 0, 100 * 1024, 256, kKindReturningRingDrone, 64, 0);
  EXPECT_EQ(child, 128);
  EXPECT_EQ(EnemyPool.f[kKind][child], 502);
  EXPECT_EQ(EnemyPool.f[kImageRow][child], 202);
  EXPECT_EQ(EnemyPool.f[kState][child], kEnemyPlaced);
  EXPECT_EQ(EnemyPool.f[kVy][child], 16 * SinTable[256]);
  EXPECT_EQ(EnemyPool.f[kMaxHealth][child], 64);
  EXPECT_EQ(EnemyPool.f[kContactClass][child], 10);

  for (int slot = 128; slot < EnemyPool.count; ++slot) EnemyPool.f[kState][slot] = kEnemyAlive;
  EXPECT_EQ(SpawnChild(16, 0, 100 * 1024, 256, kKindReturningRingDrone, 64, 0), kSpawnRefused)
      << "free slots below 128 do not count";
}

TEST_F(PartsTest, ChildrenObeyTheEarlyInvulnerability) {
  CurrentGame.invulnTimer = 61;
  EXPECT_EQ(SpawnChild(16, 0, 0, 256, kKindSideGunDropper, 16, 0), kSpawnRefused);
  CurrentGame.invulnTimer = 60;
  EXPECT_NE(SpawnChild(16, 0, 0, 256, kKindSideGunDropper, 16, 0), kSpawnRefused);
}

}  // namespace
