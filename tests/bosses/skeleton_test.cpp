// The stage bosses that share the skeleton (1000, 1010, 1020, 1030): their
// arrival, the unhurtable arrival, the damage steps and their pause, the
// phase lengths, the unerasable last phase, the escape and the kill.
#include <gtest/gtest.h>

#include "platform/headless/headless_kit.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/pools.h"
#include "stage/world_state.h"
#include "tests/bosses/boss_world.h"

using enum EnemyField;

namespace {

struct SkeletonCase {
  int code;
  int kind;
  int bodyKind;
  int lastPhase;
  int lastPhaseAt;  // frames after the boss appeared
  int halfWidth;
  bool damageRing;
};

void PrintTo(const SkeletonCase& c, std::ostream* os) { *os << "kind " << c.kind; }

const SkeletonCase kCases[] = {
    {37, 1000, 2000, 5, 5064, 64, false},
    {53, 1010, 2000, 5, 5064, 64, false},
    {69, 1020, 2000, 6, 6345, 64, true},
    {85, 1030, 2001, 5, 5064, 96, true},
};

class SkeletonTest : public BossWorld, public ::testing::WithParamInterface<SkeletonCase> {
 protected:
  int Arrive() { return ArriveByCode(GetParam().code, GetParam().kind, 10); }
  // Runs on until the boss is in `phase`; returns the frames that took.
  int RunToPhase(int boss, int phase) {
    return FramesUntil([&] { return Enemies(kPhase, boss) == phase; }, 8000);
  }
};

TEST_P(SkeletonTest, ArrivesWithItsConstantsBodyAndGroup) {
  const int groupsBefore = EnemyPool.groupCounter;
  const int boss = Arrive();
  ASSERT_GE(boss, 64) << "bosses are placed from slot 64 up";
  EXPECT_EQ(Enemies(kState, boss), kEnemyAlive);
  EXPECT_EQ(Enemies(kHealth, boss), 18000);
  EXPECT_EQ(Enemies(kMaxHealth, boss), 18000);
  EXPECT_EQ(Enemies(kScoreValue, boss), 500000);
  EXPECT_EQ(EnemyPool.list(boss, 0), 0);
  EXPECT_EQ(EnemyPool.list(boss, 1), 8);
  EXPECT_EQ(EnemyPool.list(boss, 2), 16);
  EXPECT_EQ(Enemies(kHalfWidth, boss), GetParam().halfWidth);
  EXPECT_EQ(Enemies(kContactClass, boss), 10);
  EXPECT_EQ(Enemies(kImageRow, boss), 96);
  EXPECT_EQ(Enemies(kDeathSound, boss), 15);
  EXPECT_EQ(Enemies(kScale, boss), 0x3fff);
  EXPECT_EQ(Enemies(kY, boss), -256 * 1024) << "phase 0 holds it still";
  EXPECT_EQ(StageResult, 1);
  EXPECT_EQ(Enemies(kGroup, boss), groupsBefore + 1);

  const int body = EnemyPool.table(boss, 0);
  EXPECT_LT(body, boss) << "the body sprite is searched downward";
  EXPECT_EQ(Enemies(kKind, body), GetParam().bodyKind);
  EXPECT_EQ(Enemies(kGroup, body), Enemies(kGroup, boss));
  EXPECT_EQ(Enemies(kParent, body), boss);
}

TEST_P(SkeletonTest, CannotBeHurtInTheFirst720FramesOfItsArrival) {
  const int boss = Arrive();
  ASSERT_GT(RunToPhase(boss, 1), 0);
  Frames(719);
  Enemies(kHealth, boss) = 17000;  // a hit after arrival frame 719
  Frame();
  EXPECT_EQ(Enemies(kHealth, boss), 18000) << "refilled in frame 720";
  Enemies(kHealth, boss) = 17000;  // a hit after frame 720
  Frame();
  EXPECT_EQ(Enemies(kHealth, boss), 17000) << "from frame 721 on damage sticks";
  EXPECT_EQ(Enemies(kFireClock, boss), 0) << "no fire before the attack phases";
}

TEST_P(SkeletonTest, DamageStepsAtOneHalfAndOneQuarterPauseTheFire) {
  const int boss = Arrive();
  ASSERT_GT(RunToPhase(boss, 2), 0);
  const int flashesBefore = LiveOfKind(EffectPool, kEffectExplosion);

  Enemies(kHealth, boss) = 9000;  // exactly one half: no step yet
  Frame();
  EXPECT_EQ(Enemies(kAnimFrame, boss), 0);
  headless::ClearSoundLog();
  Enemies(kHealth, boss) = 8999;
  Frame();
  EXPECT_EQ(Enemies(kAnimFrame, boss), 1);
  EXPECT_EQ(Enemies(PartField::kDamagePause, boss), 59) << "60, already run down by this frame";
  EXPECT_EQ(PlayedEffects().front(), 14);
  const int ring = LiveOfKind(EffectPool, kEffectExplosion) - flashesBefore;
  EXPECT_EQ(ring, GetParam().damageRing ? 32 : 0);

  Enemies(kHealth, boss) = 4500;
  Frame();
  EXPECT_EQ(Enemies(kAnimFrame, boss), 1);
  Enemies(kHealth, boss) = 4499;
  Frame();
  EXPECT_EQ(Enemies(kAnimFrame, boss), 2);
  EXPECT_EQ(Enemies(PartField::kDamagePause, boss), 59);
  Frames(100);
  EXPECT_EQ(Enemies(kAnimFrame, boss), 2) << "no further step";
  EXPECT_EQ(Enemies(PartField::kDamagePause, boss), 0);
}

// The whole fight left alone: the phases of fixed length, the unerasable
// bullets 301 frames into the last phase, then the climb off the top.
TEST_P(SkeletonTest, UnbeatenItRunsItsPhasesAndEscapes) {
  const SkeletonCase& c = GetParam();
  const int boss = Arrive();
  const int group = Enemies(kGroup, boss);
  const int body = EnemyPool.table(boss, 0);
  int frame = 0;  // frames after the one in which it appeared
  int lastPhaseAt = -1, flagAt = -1, escapedAt = -1;
  while (frame < 8000 && escapedAt < 0) {
    // The first frame that runs the last phase.
    if (lastPhaseAt < 0 && Enemies(kPhase, boss) == c.lastPhase) lastPhaseAt = frame + 1;
    Frame();
    ++frame;
    if (flagAt < 0 && BossFlag == 1) flagAt = frame;
    if (StageResult == 2) escapedAt = frame;
  }
  EXPECT_EQ(lastPhaseAt, c.lastPhaseAt);
  EXPECT_EQ(flagAt, c.lastPhaseAt + 301);
  ASSERT_GT(escapedAt, c.lastPhaseAt + 361);
  EXPECT_LT(escapedAt, c.lastPhaseAt + 361 + 600) << "it climbs out at its top speed";
  EXPECT_EQ(Enemies(kState, boss), 0);
  EXPECT_EQ(Enemies(kState, body), 0) << "its group goes with it";
  for (int i = 0; i < EnemyPool.count; ++i) {
    EXPECT_FALSE(Enemies(kState, i) != 0 && Enemies(kGroup, i) == group) << i;
  }
  EXPECT_EQ(CurrentGame.score, 0) << "an escape gives no score";
  EXPECT_EQ(BossFlag, 1) << "the flag stays until the stage ends";
}

TEST_P(SkeletonTest, AKillEndsTheStageAfterTheDeathSequence) {
  const int boss = Arrive();
  ASSERT_GT(RunToPhase(boss, 3), 0);
  const int body = EnemyPool.table(boss, 0);
  Kill(boss);
  Frame();
  EXPECT_EQ(Enemies(kState, body), kEnemyDying) << "the group dies with the boss";
  Frames(359);
  EXPECT_EQ(StageResult, 1);
  Frame();
  EXPECT_EQ(StageResult, 2) << "361 frames of the death sequence";
  EXPECT_EQ(Enemies(kState, boss), 0);
}

INSTANTIATE_TEST_SUITE_P(StageBosses, SkeletonTest, ::testing::ValuesIn(kCases));

// ---------------------------------------------------------------------------
// Volleys in and out of the pause, and under the special's hold.

class SkeletonVolleyTest : public BossWorld {};

// Bullets of `kind` made while the boss's fire clock passes `clock` in the
// given phase, with or without a damage step just before.
int BulletsAtClock(int code, int kindOfBoss, int phase, int clock, int bulletKind, bool damaged) {
  const int boss = ArriveByCode(code, kindOfBoss);
  FramesUntil([&] { return Enemies(kPhase, boss) == phase; }, 8000);
  FramesUntil([&] { return Enemies(kFireClock, boss) == clock - 10; }, 2000);
  if (damaged) {
    Enemies(kHealth, boss) = Enemies(kMaxHealth, boss) / 2 - 1;
  }
  const int before = BulletsOfKind(bulletKind);
  Frames(12);
  return BulletsOfKind(bulletKind) - before;
}

TEST_F(SkeletonVolleyTest, PausedVolleysWaitOutTheDamagePause) {
  // Stage 1 boss, phase 2: the flower of 256 curving bullets at clock 64.
  EXPECT_EQ(BulletsAtClock(37, 1000, 2, 64, 17, false), 256);
  SetUp();
  EXPECT_EQ(BulletsAtClock(37, 1000, 2, 64, 17, true), 0);
}

TEST_F(SkeletonVolleyTest, UnpausedVolleysFireThroughThePause) {
  // Stage 3 boss, phase 3: eight aimed streams of 48 weaving bullets at 64.
  EXPECT_EQ(BulletsAtClock(69, 1020, 3, 64, 33, true), 384);
}

TEST_F(SkeletonVolleyTest, TheLastPhaseSpraysDoNotSlowDownUnderTheSpecial) {
  int sprays[2] = {0, 0};
  for (int special = 0; special < 2; ++special) {
    SetUp();
    const int boss = ArriveByCode(37, 1000);
    FramesUntil([&] { return Enemies(kPhase, boss) == 5; }, 8000);
    Frames(300);
    CurrentGame.specialTimer = special ? 100000 : 0;
    const int before = BulletsOfKind(23);
    Frames(64);  // the kind-23 sprays come every 32 frames
    sprays[special] = BulletsOfKind(23) - before;
  }
  EXPECT_EQ(sprays[0], 10);
  EXPECT_EQ(sprays[1], sprays[0]);
}

}  // namespace
