// Points, extends, shot hits and item pick-ups.
#include <gtest/gtest.h>

#include "stage/enemies/enemy_fields.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/shots_items.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"
#include "tests/stage/stage_fixture.h"

namespace {

// One scaling case: the shot-power setting, the raw points, and the points ScaledPoints must
// return.
struct ScaleCase {
  int setting;
  int points;
  int expected;
};

class ScaledPointsTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledPointsTest, DividesByTheShotPowerSetting) {
  CurrentGame.shotPowerSetting = GetParam().setting;
  EXPECT_EQ(ScaledPoints(GetParam().points), GetParam().expected);
}

// The cases fit points * 100 / (100 + 20 * setting), truncated: 600 gives 500 at setting 1, and
// 1000 gives 714 at setting 2. Settings 0 and -5 return the points unchanged, including
// 2,000,000,000, where multiplying by 100 would go past the int range.
INSTANTIATE_TEST_SUITE_P(Settings, ScaledPointsTest,
                         ::testing::Values(ScaleCase{0, 12345, 12345}, ScaleCase{1, 600, 500},
                                           ScaleCase{1, 7, 5},  // 700 / 120 truncates
                                           ScaleCase{2, 1000, 714},
                                           ScaleCase{0, 2000000000, 2000000000},
                                           ScaleCase{-5, 100, 100}));

class ScoreTest : public ::testing::Test {
 protected:
  // Setting 0 keeps all points in these tests unscaled.
  void SetUp() override {
    fixture_.PrepareGame(0);
    CurrentGame.shotPowerSetting = 0;
  }
  // Lives are read from the active player's health field.
  int Lives() { return Players(PlayerField::kHealth, ActivePlayer); }
  StageFixture fixture_;
};

// One extend case: the accumulator before, the points added, the lives expected, and the
// accumulator expected afterwards.
struct ExtendCase {
  int accumulatorBefore;
  int points;
  int livesGained;
  int accumulatorAfter;
};

class ExtendTest : public ScoreTest, public ::testing::WithParamInterface<ExtendCase> {};

TEST_P(ExtendTest, ALifeForEveryStepStrictlyPassed) {
  const ExtendCase& c = GetParam();
  CurrentGame.extendAccumulator = c.accumulatorBefore;
  const int lives = Lives();
  AddScore(kScoreEnemy, c.points);
  EXPECT_EQ(Lives() - lives, c.livesGained);
  EXPECT_EQ(CurrentGame.extendAccumulator, c.accumulatorAfter);
}

// A life is gained only when the accumulator goes above 1,000,000, and then 1,000,000 is taken
// off. So 0 + 1,000,000 stays at 1,000,000 with no life, while 0 + 3,000,000 gives two lives and
// leaves 1,000,000. Adding 3,000,001 gives three lives and leaves 1.
INSTANTIATE_TEST_SUITE_P(Boundaries, ExtendTest,
                         ::testing::Values(ExtendCase{0, 1000000, 0, 1000000},
                                           ExtendCase{0, 1000001, 1, 1},
                                           ExtendCase{1000000, 1, 1, 1},
                                           ExtendCase{999999, 1, 0, 1000000},
                                           ExtendCase{0, 3000001, 3, 1},
                                           ExtendCase{0, 3000000, 2, 1000000}));

// stagePos 2 selects column 2 of StageStats. Category 9 adds only to the score and the column's
// total.
TEST_F(ScoreTest, AddScoreFillsTheCategoryColumnAndTheRing) {
  CurrentGame.stagePos = 2;
  AddScore(kScoreEnemy, 100);
  AddScore(kScoreBonus, 50);
  AddScore(9, 7);  // an unknown category only counts in the total
  EXPECT_EQ(CurrentGame.score, 157);
  EXPECT_EQ(StageStats[2][kStatEnemies], 100);
  EXPECT_EQ(StageStats[2][kStatBonus], 50);
  EXPECT_EQ(StageStats[2][kStatTotal], 157);
  // Each AddScore call fills the next slot of RecentGains: after three calls the cursor is 3, and
  // 30 more calls wrap it to 33 - 32 = 1.
  EXPECT_EQ(RecentGains[0], 100);
  EXPECT_EQ(RecentGains[2], 7);
  EXPECT_EQ(RecentGainCursor, 3);
  for (int i = 0; i < 30; ++i) AddScore(kScoreEnemy, 1);
  EXPECT_EQ(RecentGainCursor, 1) << "the ring wraps after 32 gains";
}

// --- Shot hits -------------------------------------------------------------

void PlaceEnemy(int e, int x, int y, int layer, int health) {
  Enemies(kState, e) = kEnemyAlive;
  Enemies(kX, e) = x;
  Enemies(kY, e) = y;
  Enemies(kHalfWidth, e) = 16;
  Enemies(kHalfHeight, e) = 16;
  Enemies(EnemyField::kLayer, e) = layer;
  Enemies(EnemyField::kContactClass, e) = 10;
  Enemies(EnemyField::kHealth, e) = health;
  Enemies(EnemyField::kScoreValue, e) = 1000;
}

void PlaceShot(int s, int x, int y) {
  // A flying shot with half sizes of 4 that deals 8 damage and is worth 24 shoot-in points on a
  // hit.
  Shots(kState, s) = kShotFlying;
  Shots(kX, s) = x;
  Shots(kY, s) = y;
  Shots(kHalfWidth, s) = 4;
  Shots(kHalfHeight, s) = 4;
  Shots(ShotField::kDamage, s) = 8;
  Shots(ShotField::kScoreValue, s) = 24;
}

// Enemies 5 and 3 overlap the shot, but only slot 3 is hit. Its health drops 100 - 8 = 92, its hit
// flash is set to 64, and the 24 points go to the shoot-in column of stage 1.
TEST_F(ScoreTest, AShotHitsOnlyTheFirstOverlappingEnemy) {
  PlaceEnemy(5, 0, 200 * 1024, 4, 100);
  PlaceEnemy(3, 0, 200 * 1024, 4, 100);
  PlaceShot(0, 0, 200 * 1024);
  EXPECT_EQ(HitEnemies(Shots, 0, Players), 1);
  EXPECT_EQ(Enemies(EnemyField::kHealth, 3), 92);
  EXPECT_EQ(Enemies(EnemyField::kHealth, 5), 100);
  EXPECT_EQ(Enemies(EnemyField::kHitFlash, 3), 64);
  EXPECT_EQ(CurrentGame.score, 24);
  EXPECT_EQ(StageStats[1][kStatShootIn], 24);
}

// With half height 16, an enemy centred at -17 px ends at -1 px and cannot be hit. Centred at -15
// px it reaches +1 px and is hit.
TEST_F(ScoreTest, AnEnemyAboveTheFieldCannotBeHit) {
  PlaceEnemy(0, 0, -17 * 1024, 4, 100);  // bottom edge at -1 pixel
  PlaceShot(0, 0, -17 * 1024);
  EXPECT_EQ(HitEnemies(Shots, 0, Players), 0);
  Enemies(kY, 0) = -15 * 1024;  // now reaches one pixel into the field
  EXPECT_EQ(HitEnemies(Shots, 0, Players), 1);
}

TEST_F(ScoreTest, CoverTilesHideGroundEnemiesOnly) {
  // Cover every cell of the cover layer, so the shot is over cover wherever the
  // layer has scrolled.
  for (int c = 0; c < kMapColumns; ++c)
    for (int r = 0; r < kMapRows; ++r) MapCell(c, r, kMapCoverTiles) = 7;
  // Moves the layer above CurrentLayer to y 0, the layer whose cover the ground check reads.
  Layers(kY, CurrentLayer + 1) = 0;
  // Layer 3 is hidden by cover; layer 4 is hit through it.
  PlaceEnemy(0, 0, 200 * 1024, 3, 100);
  PlaceShot(0, 0, 200 * 1024);
  ASSERT_EQ(CoverAt(0, 200 * 1024), 1);
  EXPECT_EQ(HitEnemies(Shots, 0, Players), 0) << "ground enemy under cover";
  Enemies(EnemyField::kLayer, 0) = 4;
  EXPECT_EQ(HitEnemies(Shots, 0, Players), 1) << "air enemy over cover";
}

// During invulnerability the kill still scores its 1000, but the score being exactly 1000 shows
// the 24 shoot-in points were not added. Of the three drop kinds, only the power-up appears.
TEST_F(ScoreTest, InvulnerabilityGivesNoShootInPointsAndNoNotes) {
  CurrentGame.invulnTimer = 100;
  PlaceEnemy(0, 0, 200 * 1024, 4, 1);
  EnemyPool.list(0, kDropPower) = 1;
  EnemyPool.list(0, kDropSecond) = 1;
  EnemyPool.list(0, kDropNotes) = 3;
  PlaceShot(0, 0, 200 * 1024);
  ASSERT_EQ(HitEnemies(Shots, 0, Players), 1);
  EXPECT_EQ(Enemies(kState, 0), kEnemyDying);
  EXPECT_EQ(CurrentGame.score, 1000) << "the kill still scores";
  int items = 0;
  for (int i = 0; i < ItemPool.count; ++i) items += Items(kState, i) != 0;
  EXPECT_EQ(items, 1);
  EXPECT_EQ(Items(kKind, 0), kItemPowerUp);
}

// The two notes take item slots 0 and 1. The power drop at power 7 comes after them as a big note
// with image row 0, and slot 3 stays empty.
TEST_F(ScoreTest, KillDropsNotesFirstAndPowerTurnsIntoBigNotesAtTheTop) {
  CurrentGame.power = 7;
  PlaceEnemy(0, 0, 200 * 1024, 4, 1);
  EnemyPool.list(0, kDropPower) = 1;
  EnemyPool.list(0, kDropNotes) = 2;
  PlaceShot(0, 0, 200 * 1024);
  ASSERT_EQ(HitEnemies(Shots, 0, Players), 1);
  EXPECT_EQ(Items(kKind, 0), kItemNote);
  EXPECT_EQ(Items(kKind, 1), kItemNote);
  EXPECT_EQ(Items(kKind, 2), kItemBigNote);
  EXPECT_EQ(Items(ItemField::kImageRow, 2), 0);
  EXPECT_EQ(Items(kState, 3), 0);
  EXPECT_LE(Items(kVy, 0), 0);
}

// A running slow-down timer stops all drops, even the two power-ups listed.
TEST_F(ScoreTest, NothingDropsDuringTheSlowDown) {
  CurrentGame.specialTimer = 3;
  PlaceEnemy(0, 0, 200 * 1024, 4, 1);
  EnemyPool.list(0, kDropPower) = 2;
  PlaceShot(0, 0, 200 * 1024);
  ASSERT_EQ(HitEnemies(Shots, 0, Players), 1);
  EXPECT_EQ(Items(kState, 0), 0);
}

// --- Items -------------------------------------------------------------------

void PlaceItem(int i, int kind, int x, int y, int age) {
  // A falling item of the given kind and age with half width 16 and no vertical speed.
  Items(kState, i) = kItemFalling;
  Items(kKind, i) = kind;
  Items(kX, i) = x;
  Items(kY, i) = y;
  Items(kHalfWidth, i) = 16;
  Items(ItemField::kAge, i) = age;
  Items(kVy, i) = 0;
}

// An item of age 14 is not picked up; age 15 is. The note raises the stock to 1 and scores 1. The
// big note raises it to 6 and scores the new stock, 6, so the note column totals 7.
TEST_F(ScoreTest, ItemsArePickedUpFromAge15AndNotesScoreTheStock) {
  const int sx = Players(kX, ActivePlayer);
  const int sy = Players(kY, ActivePlayer);
  PlaceItem(0, kItemNote, sx, sy, 14);
  PlaceItem(1, kItemNote, sx, sy, 15);
  PlaceItem(2, kItemBigNote, sx, sy, 15);
  UpdateItems(Players);
  EXPECT_EQ(Items(kState, 0), kItemFalling) << "too young";
  EXPECT_EQ(Items(kState, 1), kItemCollected);
  EXPECT_EQ(Items(kState, 2), kItemCollected);
  EXPECT_EQ(Items(kAnimFrame, 1), 8);
  EXPECT_EQ(CurrentGame.noteStock, 6);
  EXPECT_EQ(Items(ItemField::kScoreValue, 2), 6);
  EXPECT_EQ(CurrentGame.score, 1 + 6);
  EXPECT_EQ(StageStats[1][kStatNotes], 7);
}

// The first power-up raises power from 6 to 7. The second is still collected but does not raise
// power further, and neither adds score.
TEST_F(ScoreTest, PowerUpsStopAtSeven) {
  const int sx = Players(kX, ActivePlayer);
  const int sy = Players(kY, ActivePlayer);
  CurrentGame.power = 6;
  PlaceItem(0, kItemPowerUp, sx, sy, 20);
  PlaceItem(1, kItemPowerUp, sx, sy, 20);
  UpdateItems(Players);
  EXPECT_EQ(CurrentGame.power, 7);
  EXPECT_EQ(Items(kState, 1), kItemCollected);
  EXPECT_EQ(CurrentGame.score, 0);
}

// An item at y 520 px is freed on its update.
TEST_F(ScoreTest, ItemsBelowTheFieldAreFreed) {
  PlaceItem(0, kItemNote, 0, (480 + 40) * 1024, 0);
  UpdateItems(Players);
  EXPECT_EQ(Items(kState, 0), 0);
}

}  // namespace
