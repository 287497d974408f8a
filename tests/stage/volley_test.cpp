// The shot volleys of the eight characters at the lowest and highest power.
#include <gtest/gtest.h>

#include <vector>

#include "stage/player.h"
#include "stage/pools.h"
#include "stage/shots_items.h"
#include "stage/world_state.h"
#include "tests/stage/stage_fixture.h"

namespace {

// Each vector lists one value per shot in slot order, and the size of angles is the shot count;
// speed and cooldown are the same for every shot.
struct VolleyCase {
  int character;
  int power;
  std::vector<int> angles;
  std::vector<int> damages;
  std::vector<int> scores;
  std::vector<int> rows;
  int speed;
  int cooldown;
};

// Shot fields in slot order after one volley from a fresh stage start.
std::vector<int> Field(ShotView::Name field, int count) {
  std::vector<int> values;
  for (int slot = 0; slot < count; ++slot) values.push_back(Shots(field, slot));
  return values;
}

// Counts the slots below ShotPool.count whose state is non-zero.
int LiveShots() {
  int n = 0;
  for (int slot = 0; slot < ShotPool.count; ++slot) n += Shots(kState, slot) != 0;
  return n;
}

class VolleyTest : public ::testing::TestWithParam<VolleyCase> {};

TEST_P(VolleyTest, FirstVolleyMatchesTheShotTable) {
  const VolleyCase& c = GetParam();
  StageFixture fixture;
  // A fresh fixture per case starts with an empty pool and the phase at its boot value; power is
  // set after PrepareGame so the volley sees it.
  fixture.PrepareGame(c.character);
  CurrentGame.power = c.power;
  FireVolley(Players);
  const int n = static_cast<int>(c.angles.size());
  ASSERT_EQ(LiveShots(), n);
  EXPECT_EQ(Field(kMoveAngle, n), c.angles);
  EXPECT_EQ(Field(ShotField::kDamage, n), c.damages);
  EXPECT_EQ(Field(ShotField::kScoreValue, n), c.scores);
  EXPECT_EQ(Field(ShotField::kImageRow, n), c.rows);
  EXPECT_EQ(CurrentGame.shotCooldown, c.cooldown);
  for (int slot = 0; slot < n; ++slot) {
    EXPECT_EQ(Shots(kState, slot), kShotLaunching);
    EXPECT_EQ(Shots(kSpeed, slot), c.speed);
    EXPECT_EQ(Shots(ShotField::kInitialScore, slot), c.scores[slot]);
    // The half width grows with power: 4 at power 0, 18 at power 7.
    EXPECT_EQ(Shots(kHalfWidth, slot), 2 * c.power + 4);
  }
}

// The lowest and highest power levels the table checks.
const int p0 = 0;
const int p7 = 7;

INSTANTIATE_TEST_SUITE_P(
    AllCharacters, VolleyTest,
    ::testing::Values(
        // Type 1 fans out by the phase's cosine: 117 / 16 = 7 at power 0, 117 / 2 at 7.
        VolleyCase{0, p0, {761, 775, 768}, {8, 8, 8}, {24, 24, 24}, {0, 0, 0}, 96, 2},
        VolleyCase{0, p7, {696, 840, 768}, {8, 8, 8}, {136, 136, 136}, {3, 3, 3}, 96, 2},
        VolleyCase{1, p0, {732, 804, 768}, {16, 16, 16}, {16, 16, 16}, {4, 4, 4}, 96, 2},
        VolleyCase{1, p7, {732, 804, 768}, {16, 16, 16}, {72, 72, 72}, {7, 7, 7}, 96, 2},
        VolleyCase{2, p0, {800, 736, 768, 800, 736, 768}, {16, 16, 16, 16, 16, 16},
                   {56, 56, 56, 56, 56, 56}, {4, 4, 4, 0, 0, 0}, 96, 2},
        VolleyCase{2, p7, {800, 736, 768, 800, 736, 768}, {16, 16, 16, 16, 16, 16},
                   {392, 392, 392, 392, 392, 392}, {7, 7, 7, 3, 3, 3}, 96, 2},
        VolleyCase{3, p0, {768}, {192}, {392}, {8}, 64, 4},
        VolleyCase{3, p7, {768}, {192}, {3080}, {8}, 64, 4},
        VolleyCase{4, p0, {756, 780, 768}, {9, 9, 9}, {104, 136, 104}, {9, 9, 9}, 96, 2},
        VolleyCase{4, p7, {756, 780, 768}, {9, 9, 9}, {776, 1032, 776}, {9, 9, 9}, 96, 2},
        VolleyCase{5, p0, {768, 768, 768}, {12, 12, 12}, {136, 136, 136}, {10, 10, 10}, 96, 2},
        VolleyCase{5, p7, {768, 768, 768}, {12, 12, 12}, {1032, 1032, 1032}, {10, 10, 10}, 96, 2},
        VolleyCase{6, p0, {768}, {10}, {136}, {11}, 96, 2},
        VolleyCase{6, p7, {768}, {10}, {1032}, {11}, 96, 2},
        VolleyCase{7, p0, {768, 768, 768, 768, 768}, {16, 6, 6, 6, 6}, {136, 72, 72, 72, 72},
                   {12, 12, 12, 12, 12}, 128, 2},
        VolleyCase{7, p7, {768, 768, 768, 768, 768}, {16, 6, 6, 6, 6},
                   {1032, 520, 520, 520, 520}, {12, 12, 12, 12, 12}, 128, 2}));

TEST(VolleyPlacement, ShotsStartAtTheMuzzleTwoFramesAhead) {
  StageFixture fixture;
  fixture.PrepareGame(0);
  const int x = Players(kX, 0);
  const int y = Players(kY, 0);
  FireVolley(Players);
  // The middle shot of type 1: muzzle 12 along angle 768, then two frames of
  // 96 along the same angle (CosTable[768] = 0, SinTable[768] = -127).
  EXPECT_EQ(Shots(kX, 2), x);
  // Worked: the muzzle moves y by -127 * 12 * 4 = -6096, and two frames add 2 * -127 * 96 =
  // -24384; x stays put because the cosine is 0.
  EXPECT_EQ(Shots(kY, 2), y + (-127) * 12 * 4 + 2 * (-127) * 96);
  EXPECT_EQ(Shots(kScale, 2), 0x9999);
}

TEST(VolleyPlacement, TypeSixPlacesBySideAndDistance) {
  StageFixture fixture;
  fixture.PrepareGame(5);
  const int x = Players(kX, 0);
  const int y = Players(kY, 0);
  FireVolley(Players);
  // Phase 1: a0 = 320 (cos -49, sin 117), a1 = 192 (cos 48, sin 118).
  EXPECT_EQ(Shots(kX, 0), x + (-49 * 9 / 10) * 128);
  // Shot 0 in x: -49 * 9 = -441, / 10 truncates to -44, times 128 gives -5632. In y: 117 / 2 = 58,
  // minus 128 is -70, times 128 gives -8960, plus the two frames' -24384.
  EXPECT_EQ(Shots(kY, 0), y + (117 / 2 - 128) * 128 + 2 * (-127) * 96);
  EXPECT_EQ(Shots(kX, 1), x + (48 * 9 / 10) * 128);
  // The middle shot sits straight above: -256 * 128 = -32768, plus the two frames of travel.
  EXPECT_EQ(Shots(kY, 2), y + (-32 * 8) * 128 + 2 * (-127) * 96);
}

TEST(VolleyPlacement, TypeSixPhaseWrapsWithoutLeavingTheTables) {
  StageFixture fixture;
  fixture.PrepareGame(5);
  // Sixteen volleys walk the phase through every value, including those for
  // which 4 - s is negative.
  for (int i = 0; i < 16; ++i) {
    // Clearing the pool before each volley gives all three shots a free slot, so a missing shot
    // can only come from the phase; the phase is back at 0 after sixteen volleys.
    ResetPool(ShotPool);
    FireVolley(Players);
    ASSERT_EQ(LiveShots(), 3) << "volley " << i;
  }
  EXPECT_EQ(CurrentGame.shotPhase, 0);
}

TEST(VolleyPlacement, BlastStartsAboveTheShip) {
  StageFixture fixture;
  fixture.PrepareGame(3);
  FireVolley(Players);
  EXPECT_EQ(Shots(kKind, 0), kShotBlast);
  // The blast starts 48 * 1024 above the ship, with a scale of 0x9999 plus fourteen steps of
  // 0x1999.
  EXPECT_EQ(Shots(kY, 0), Players(kY, 0) - 48 * 1024);
  EXPECT_EQ(Shots(kScale, 0), 0x9999 + 14 * 0x1999);
}

TEST(VolleyPlacement, ShotPowerSettingAddsDamage) {
  StageFixture fixture;
  fixture.PrepareGame(6);
  CurrentGame.shotPowerSetting = 2;
  FireVolley(Players);
  // Setting 2 adds 8 to character 6's table damage of 10.
  EXPECT_EQ(Shots(ShotField::kDamage, 0), 10 + 8);
}

TEST(VolleyPlacement, FullPoolDropsTheShotsThatFindNoSlot) {
  StageFixture fixture;
  fixture.PrepareGame(0);
  // Every slot but the last is taken, so only one shot lands in the last slot; reading index count
  // checks that nothing was written past the pool.
  for (int slot = 0; slot < ShotPool.count - 1; ++slot) Shots(kState, slot) = kShotSpark;
  FireVolley(Players);
  EXPECT_EQ(Shots(kState, ShotPool.count - 1), kShotLaunching);
  EXPECT_EQ(Shots(kState, ShotPool.count), 0) << "never beyond the pool's count";
}

}  // namespace
