// The last boss: the order of its fight (lower body, torso, the pods
// docking, the core, the final stage), its chains, and the forced end in
// which every part destroys itself on time and the stage still clears.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/pools.h"
#include "stage/world_state.h"
#include "tests/bosses/boss_world.h"

using enum EnemyField;

namespace {

// The core arrives by map code 117 as kind 1050; Part(k) reads entry k of its table, which the
// tests use as 0 torso, 1 lower body, 2 and 3 the pods (1058), 4 the tail root (1060).
class LastBossTest : public BossWorld {
 protected:
  int core = -1;
  void SetUp() override {
    BossWorld::SetUp();
    core = ArriveByCode(117, 1050);
  }
  int Part(int k) const { return EnemyPool.table(core, k); }
  int Phase(int slot) const { return Enemies(kPhase, slot); }
  int State(int slot) const { return Enemies(kState, slot); }
  int Class(int slot) const { return Enemies(kContactClass, slot); }
  // Returns the frames run until the core reaches the phase, or -1 after limit frames.
  int RunToCorePhase(int phase, int limit) {
    return FramesUntil([&] { return Phase(core) == phase; }, limit);
  }
};

TEST_F(LastBossTest, ArrivesAsAnUntouchableCoreWithTorsoAndLowerBody) {
  // Placed in slot 128 or above.
  ASSERT_GE(core, 128);
  EXPECT_EQ(Enemies(kHealth, core), 8000);
  EXPECT_EQ(Enemies(kScoreValue, core), 1000000);
  EXPECT_EQ(Enemies(kY, core), -512 * 1024);
  EXPECT_EQ(Enemies(kScale, core), 0xffff);
  EXPECT_EQ(Class(core), 1);
  EXPECT_EQ(Enemies(kKind, Part(0)), 1051);
  EXPECT_EQ(Enemies(kKind, Part(1)), 1052);
  // A result of 1 means the stage is still running; 2 means cleared.
  EXPECT_EQ(StageResult, 1);
  Frames(2);  // the torso builds its head and arms, the side arms their claws
  EXPECT_EQ(Count(1053), 1);
  EXPECT_EQ(Count(1054), 2);
  EXPECT_EQ(Count(1055), 2);
  EXPECT_EQ(Count(1056), 2);
  EXPECT_EQ(Count(1057), 2);
  EXPECT_EQ(Class(Part(0)), 1) << "the torso waits for the lower body";
  const int group = Enemies(kGroup, core);
  // Every part kind, 1051 through 1057, shares the core's group.
  for (int kind = 1051; kind <= 1057; ++kind) {
    EXPECT_EQ(Enemies(kGroup, FindKind(kind)), group) << kind;
  }
}

TEST_F(LastBossTest, TheFightRunsInItsOrder) {
  const int torso = Part(0);
  const int lower = Part(1);
  Frame();
  // The lower body takes no damage in its first 1801 frames.
  Enemies(kHealth, lower) = 100;
  Frame();
  EXPECT_EQ(Enemies(kHealth, lower), 4000);
  // 60 frames of warning and 481 coming in: phase 2 from the frame after
  // frame 540 (counting the arrival as 0); two frames have run since it.
  ASSERT_EQ(RunToCorePhase(2, 1000), 540 - 2);

  // Set by hand so that the lower body's death can be seen clearing it.
  BossFlag = 1;
  Kill(lower);
  Frame();
  EXPECT_EQ(Phase(core), 3);
  EXPECT_EQ(BossFlag, 0);
  Frame();
  EXPECT_EQ(Class(torso), 2) << "the torso can be shot now, but does not hurt to touch";

  // A motionless bullet that ignores the map, so it is still alive when the torso dies.
  const int bullet = SpawnBullet(
      {.angle = 256, .x = 0, .y = 100 * 1024, .speed = 0, .kind = kBulletRow1, .ignoreMap = true});
  Frames(5);
  // It must have aged past 1 for the reset to age 0 to show.
  ASSERT_GT(Bullets(BulletField::kPhaseTimer, bullet), 1);
  Kill(torso);
  Frame();
  EXPECT_EQ(Phase(core), 4);
  EXPECT_EQ(Bullets(kState, bullet), kBulletVanishing);
  // A timer of 1 after one frame means vanishing began at age 0, not at the bullet's age.
  EXPECT_EQ(Bullets(BulletField::kPhaseTimer, bullet), 1) << "vanishing from age 0";
  EXPECT_EQ(Enemies(kKind, Part(2)), 1058);
  EXPECT_EQ(Enemies(kKind, Part(3)), 1058);
  EXPECT_EQ(Enemies(kKind, Part(4)), 1060);
  EXPECT_EQ(Class(core), 1) << "untouchable until the pods dock";
  EXPECT_EQ(Class(Part(2)), 1);

  const int docked = RunToCorePhase(5, 3000);
  ASSERT_GT(docked, 421) << "the pods fly in for 421 frames before closing in";
  EXPECT_EQ(Phase(Part(2)), 2);
  EXPECT_EQ(Phase(Part(3)), 2);
  EXPECT_EQ(Class(Part(2)), 10);
  EXPECT_EQ(Class(core), 10);
  // Four claws of kind 1062 and eight tail segments of 1061 must exist once the pods dock.
  EXPECT_EQ(Count(1062), 4) << "the tail root has opened its claws";
  EXPECT_EQ(Count(1061), 8) << "and grown its tail";

  Enemies(kHealth, core) = 100;
  Frame();
  // Health set to 100 is back at 8000 after one frame, so no damage sticks in phase 5.
  EXPECT_EQ(Enemies(kHealth, core), 8000) << "it refills while it is exposed";
  ASSERT_EQ(RunToCorePhase(6, 1000), 360);

  const int coreGroup = Enemies(kGroup, core);
  Kill(core);
  Frame();
  EXPECT_EQ(Count(1064), 0);
  // The final stage appears only on the second frame after the kill, not the first.
  Frame();
  ASSERT_EQ(Count(1064), 6) << "the second death frame lets loose the final stage";
  ASSERT_EQ(Count(1066), 1);
  std::set<int> groups;
  // Groups of the live satellites (1064) and final form (1066): six plus one gives seven, and none
  // is the core's.
  for (int i = 0; i < EnemyPool.count; ++i) {
    const int kind = Enemies(kKind, i);
    if (State(i) != 0 && (kind == 1064 || kind == 1066)) groups.insert(Enemies(kGroup, i));
  }
  EXPECT_EQ(groups.size(), 7u) << "a group of its own for each";
  EXPECT_EQ(groups.count(coreGroup), 0u);

  Frames(10);
  EXPECT_EQ(Count(1065), 36) << "six chains of six";
  EXPECT_EQ(Count(1067), 8);
  // 180 frames later the core's slot is free and its group's pods, root and tail are gone, while
  // the satellites in their own groups remain.
  Frames(180);
  EXPECT_EQ(State(core), 0);
  EXPECT_EQ(Count(1060) + Count(1058) + Count(1061), 0) << "the core's group is gone";
  EXPECT_EQ(Count(1064), 6) << "the satellites are not";

  const int form = FindKind(1066);
  EXPECT_EQ(Class(form), 10);
  Kill(form);
  // From the final form's kill to the clear takes 361 frames.
  EXPECT_EQ(FramesUntil([] { return StageResult == 2; }, 1000), 361);
}

// Nothing is shot down: each part ends on its own timer.
TEST_F(LastBossTest, LeftAloneEveryPartDestroysItselfAndTheStageClears) {
  const int lower = Part(1);
  const int torso = Part(0);
  // Each marker records the first frame of its event; -1 means not yet seen.
  int frame = 0;  // frames after the core appeared
  int lowerDown = -1, torsoDown = -1, exposedAt = -1, fightAt = -1, coreDown = -1;
  int formAt = -1, formDown = -1, clearedAt = -1, form = -1;
  // The 30000-frame cap stops the loop if the stage never clears.
  while (frame < 30000 && clearedAt < 0) {
    Frame();
    ++frame;
    if (lowerDown < 0 && State(lower) == kEnemyDying) lowerDown = frame;
    if (torsoDown < 0 && State(torso) == kEnemyDying) torsoDown = frame;
    if (exposedAt < 0 && Phase(core) == 5) exposedAt = frame;
    if (fightAt < 0 && Phase(core) == 6) fightAt = frame;
    // Waiting for phase 6 keeps an earlier state of the core from being taken as its death.
    if (coreDown < 0 && fightAt > 0 && State(core) == kEnemyDying) coreDown = frame;
    // Short-circuiting stops the search once formAt is set, so form keeps the slot first found.
    if (formAt < 0 && (form = FindKind(1066)) >= 0) formAt = frame;
    if (formDown < 0 && formAt > 0 && State(form) == kEnemyDying) formDown = frame;
    if (StageResult == 2) clearedAt = frame;
  }
  // 1800 + 1281 = 3081 frames until the lower body starts dying.
  EXPECT_EQ(lowerDown, 1800 + 1281) << "1801 frames of refill, 1281 of attack";
  EXPECT_EQ(torsoDown, lowerDown + 2 + 1281) << "opened the frame after the core saw it";
  EXPECT_GT(exposedAt, torsoDown + 421);
  EXPECT_EQ(fightAt - exposedAt, 361);
  EXPECT_EQ(coreDown - fightAt, 3841);
  EXPECT_EQ(formAt - coreDown, 2);
  EXPECT_EQ(formDown - formAt, 61 + 5401 - 1) << "it lives 61 + 5401 frames";
  EXPECT_EQ(clearedAt - formDown, 361);
  EXPECT_EQ(BossFlag, 0);
  // With nothing shot down, no score is given.
  EXPECT_EQ(CurrentGame.score, 0);
}

TEST_F(LastBossTest, ADyingChainBurstsFromItsRootOutward) {
  ASSERT_GT(RunToCorePhase(2, 1000), 0);
  Kill(Part(1));
  Frames(2);
  Kill(Part(0));
  // Lets the torso die and runs until all eight tail segments exist.
  ASSERT_GT(FramesUntil([&] { return Count(1061) == 8; }, 1000), 0);
  const int root = Part(4);
  // The segments in chain order, from the one at the root.
  std::vector<int> chain = {EnemyPool.table(root, 4)};
  while (chain.size() < 8) chain.push_back(EnemyPool.table(chain.back(), 0));
  // The chain starts at entry 4 of the root's table and follows entry 0 of each segment.
  for (int segment : chain) ASSERT_EQ(Enemies(kKind, segment), 1061);
  ASSERT_EQ(chain.size(), 8u);
  Kill(root);
  std::vector<int> freedAt(8, -1);
  // A segment counts as freed on the first frame its state reads 0.
  for (int frame = 1; frame < 400; ++frame) {
    Frame();
    for (size_t k = 0; k < 8; ++k) {
      if (freedAt[k] < 0 && State(chain[k]) == 0) freedAt[k] = frame;
    }
  }
  // Each segment must be freed strictly after the one nearer the root, and every earlier one must
  // have been freed at all.
  for (size_t k = 1; k < 8; ++k) {
    EXPECT_GT(freedAt[k], freedAt[k - 1]) << "segment " << k;
    EXPECT_GT(freedAt[k - 1], 0);
  }
}

}  // namespace
