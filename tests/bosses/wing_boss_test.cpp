// The stage 5 boss: inner wing, outer wing, then the core; the wings'
// self-destruction, the core's attack length and its escape, and a wing that
// is gone before the core looks for it.
#include <gtest/gtest.h>

#include "stage/enemies/enemy_fields.h"
#include "stage/pools.h"
#include "stage/world_state.h"
#include "tests/bosses/boss_world.h"

using enum EnemyField;

namespace {

class WingBossTest : public BossWorld {
 protected:
  int boss = -1, outer = -1, inner = -1;
  void SetUp() override {
    BossWorld::SetUp();
    boss = ArriveByCode(101, 1040);
    outer = EnemyPool.table(boss, 2);
    inner = EnemyPool.table(outer, 0);
  }
  int Class(int slot) const { return Enemies(kContactClass, slot); }
  int Phase(int slot) const { return Enemies(kPhase, slot); }
};

TEST_F(WingBossTest, AssemblyOnArrival) {
  EXPECT_EQ(Enemies(kHealth, boss), 10000);
  EXPECT_EQ(Class(boss), 1);
  EXPECT_EQ(Enemies(kMoveAngle, boss), 256);
  EXPECT_EQ(Enemies(kKind, outer), 1041);
  EXPECT_EQ(Enemies(kKind, inner), 1042);
  EXPECT_EQ(Count(2002), 2);
  for (int k = 0; k < 2; ++k) {
    const int body = EnemyPool.table(boss, k);
    EXPECT_EQ(Enemies(kMirror, body), k);
    EXPECT_LT(body, boss);
  }
  Frames(10);
  // The two body halves swing on opposite sides of the core, level with
  // each other.
  const int first = EnemyPool.table(boss, 0);
  const int second = EnemyPool.table(boss, 1);
  const int bossX = Enemies(kX, boss);
  EXPECT_LT(int64_t(Enemies(kX, first) - bossX) * (Enemies(kX, second) - bossX), 0);
  EXPECT_NEAR(Enemies(kY, first), Enemies(kY, second), 2048);
  EXPECT_EQ(Enemies(kX, outer), Enemies(kX, boss));
  EXPECT_EQ(Enemies(kX, inner), Enemies(kX, outer));
}

TEST_F(WingBossTest, InnerWingThenOuterWingThenTheCore) {
  // The inner wing is untouchable for its first 513 frames.
  Frames(511);
  EXPECT_EQ(Class(inner), 1);
  Frame();
  EXPECT_EQ(Class(inner), 10);
  EXPECT_EQ(Class(outer), 1);
  EXPECT_EQ(Class(boss), 1);

  BossFlag = 1;
  Kill(inner);
  Frame();
  EXPECT_EQ(Class(outer), 10) << "the outer wing opens once the inner one is dying";
  EXPECT_EQ(BossFlag, 0);
  Enemies(kHealth, outer) = 100;
  Frame();
  EXPECT_EQ(Enemies(kHealth, outer), 5000) << "refilled for its first 120 frames";
  Frames(120);
  Enemies(kHealth, outer) = 100;
  Frame();
  EXPECT_EQ(Enemies(kHealth, outer), 100);

  // The core reads its wing only once it waits in phase 2.
  ASSERT_GT(FramesUntil([&] { return Phase(boss) == 2; }, 1000), 0);
  Kill(outer);
  Frame();
  EXPECT_EQ(Class(boss), 10);
  EXPECT_EQ(Phase(boss), 3);
}

TEST_F(WingBossTest, UnbeatenWingsDestroyThemselvesAndTheCoreEscapes) {
  // Inner wing: 513 frames closed, 1921 frames of attack.
  const int innerDown = FramesUntil([&] { return Enemies(kState, inner) == kEnemyDying; }, 3000);
  EXPECT_EQ(innerDown, 512 + 1921);
  // Outer wing: 1921 frames from the frame it saw the inner wing dying.
  const int outerDown = FramesUntil([&] { return Enemies(kState, outer) == kEnemyDying; }, 3000);
  EXPECT_EQ(outerDown, 1 + 1921);
  ASSERT_GT(FramesUntil([&] { return Phase(boss) == 3; }, 100), 0);
  const int attack = FramesUntil([&] { return Phase(boss) == 4; }, 3000);
  EXPECT_GE(attack, 1921);
  EXPECT_LE(attack, 1921 + 16) << "it leaves at the next multiple-of-16 tick";
  const int escaped = FramesUntil([] { return StageResult == 2; }, 2000);
  EXPECT_GT(escaped, 361);
  EXPECT_EQ(BossFlag, 0) << "this boss never makes its bullets unerasable";
  EXPECT_EQ(Enemies(kState, boss), 0);
}

TEST_F(WingBossTest, AWingAlreadyGoneStillOpensTheCore) {
  // The outer wing finished dying (and its slot was freed) while the core
  // was still coming in.
  Enemies(kState, inner) = 0;
  Enemies(kState, outer) = 0;
  ASSERT_GT(FramesUntil([&] { return Phase(boss) == 2; }, 2000), 0);
  Frame();
  EXPECT_EQ(Phase(boss), 3);
  EXPECT_EQ(Class(boss), 10);
}

TEST_F(WingBossTest, AWingSlotTakenByAnotherEnemyStillOpensTheCore) {
  Enemies(kState, inner) = 0;
  PlaceEnemy(outer, 0, 100);  // the slot now holds someone else
  ASSERT_GT(FramesUntil([&] { return Phase(boss) == 2; }, 2000), 0);
  Frame();
  EXPECT_EQ(Phase(boss), 3);
}

}  // namespace
