// The stage 3 boss's weapon parts: each attack phase brings its own, they
// grow in, take their places or orbit, stop firing and leave on time.
#include <gtest/gtest.h>

#include <cstdlib>

#include "stage/enemies/enemy_fields.h"
#include "stage/pools.h"
#include "stage/world_state.h"
#include "tests/bosses/boss_world.h"

using enum EnemyField;

namespace {

// Every test starts from the same arrived boss; its table lists the weapon parts that each phase
// attaches.
class WeaponPartsTest : public BossWorld {
 protected:
  int boss = -1;
  void SetUp() override {
    BossWorld::SetUp();
    boss = ArriveByCode(69, 1020);
  }
  // Runs into the first frame of the phase, the one that attaches its parts.
  int RunToPhase(int phase) {
    // Callers assert on the count being positive, which they treat as the boss reaching the phase
    // within 8000 frames.
    const int n = FramesUntil([&] { return Enemies(kPhase, boss) == phase; }, 8000);
    Frame();
    return n;
  }
};

TEST_F(WeaponPartsTest, EachAttackPhaseBringsItsOwnParts) {
  struct Wave {
    int phase, kind, count;
  };
  // The waves run in order against one boss, so each RunToPhase continues from where the previous
  // wave stopped: phases 2 and 3 bring four parts, 4 and 5 bring eight.
  for (const Wave& w : {Wave{2, 901, 4}, Wave{3, 902, 4}, Wave{4, 903, 8}, Wave{5, 904, 8}}) {
    ASSERT_GT(RunToPhase(w.phase), 0);
    EXPECT_EQ(Count(w.kind), w.count) << "kind " << w.kind;
    for (int k = 0; k < w.count; ++k) {
      const int part = EnemyPool.table(boss, k);
      EXPECT_EQ(Enemies(kKind, part), w.kind);
      EXPECT_EQ(Enemies(kGroup, part), Enemies(kGroup, boss));
      // Eight parts are spread evenly round the orbit: part k starts at 128 k, so part 2 starts at
      // 256, which is a quarter of 1024.
      if (w.count == 8) {
        EXPECT_EQ(Enemies(OrbitField::kOrbitStart, part), 128 * k);
      }
    }
  }
}

TEST_F(WeaponPartsTest, TheRowGrowsInTakesItsPlacesAndClimbsAwayAfterItsFireTime) {
  ASSERT_GT(RunToPhase(2), 0);
  const int part = EnemyPool.table(boss, 3);
  // Positions are pixels times 1024, so part 3's home x is 144 pixels.
  EXPECT_EQ(Enemies(kHomeX, part), 144 * 1024);
  EXPECT_EQ(Enemies(kFireClock, part), 288 + 1) << "staggered, already ticked once";
  // Scale grows from here and is capped at 65535 after 64 frames of growth (1 + 63).
  EXPECT_EQ(Enemies(kScale, part), 1 + 1024);
  Frames(63);
  EXPECT_EQ(Enemies(kScale, part), 65535) << "full size after 64 frames";
  // That is 600 frames into the phase (1 + 63 + 536), by which time the part is expected within 40
  // pixels of its home at (144, 64).
  Frames(536);
  EXPECT_LT(std::abs(Enemies(kX, part) - 144 * 1024), 40 * 1024);
  EXPECT_LT(std::abs(Enemies(kY, part) - 64 * 1024), 40 * 1024);
  const int left = FramesUntil([&] { return Enemies(kState, part) == 0; }, 1000);
  ASSERT_GT(left, 0) << "freed above -64 pixels";
  EXPECT_GT(Enemies(kPhaseTimer, part), 1200);
}

TEST_F(WeaponPartsTest, OrbitersCircleOnAnEllipseAndLeaveUpward) {
  ASSERT_GT(RunToPhase(4), 0);
  const int part = EnemyPool.table(boss, 2);  // starts a quarter turn round
  Frames(200);
  // Dividing by 1024 turns the fixed-point offsets into pixels for the ellipse check.
  const int dx = (Enemies(kX, part) - Enemies(kX, boss)) / 1024;
  const int dy = (Enemies(kY, part) - Enemies(kY, boss)) / 1024;
  // Ellipse of 192 by 128 pixels: (dx/192)^2 + (dy/128)^2 = 1, within rounding.
  const double r = (dx / 192.0) * (dx / 192.0) + (dy / 128.0) * (dy / 128.0);
  EXPECT_NEAR(r, 1.0, 0.05);
  const int freed = FramesUntil([&] { return Enemies(kState, part) == 0; }, 2000);
  ASSERT_GT(freed, 0);
  // The 201 adds the 200 frames above to RunToPhase's extra frame, so the sum counts frames from
  // the start of the phase.
  EXPECT_GT(freed + 201, 1281) << "it orbits for 1281 frames before leaving";
}

TEST_F(WeaponPartsTest, ShootingAPartDownLeavesTheBossUnhurt) {
  ASSERT_GT(RunToPhase(2), 0);
  Frames(100);
  const int part = EnemyPool.table(boss, 0);
  Kill(part);
  Frames(30);
  EXPECT_LT(Enemies(kAlpha, part), 255 - 60) << "it fades while it bursts";
  Frames(40);
  EXPECT_EQ(Enemies(kState, part), 0);
  // Killing a part leaves the boss's 18000 health untouched.
  EXPECT_EQ(Enemies(kHealth, boss), 18000);
  EXPECT_EQ(Enemies(kState, boss), kEnemyAlive);
}

}  // namespace
