// Enemy drawing: layer passes, the hit flash and the health gauge.
#include <gtest/gtest.h>

#include "core/asset_tables.h"
#include "core/config.h"
#include "platform/headless/headless_kit.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/pools.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"
#include "tests/enemies/enemy_world.h"

using enum EnemyField;

namespace {

class DrawTest : public EnemyWorld {
 protected:
  // Places an inert enemy at (slot, slot) pixels with the given layer and image and a hit flash of
  // 63, so every enemy in a pass carries a flash.
  void Enemy(int slot, int layer, int image) {
    PlaceEnemy(slot, slot, 100);
    Enemies(kLayer, slot) = layer;
    Enemies(kImage, slot) = image;
    Enemies(kHitFlash, slot) = 63;
  }
};

TEST_F(DrawTest, PassesDrawTheLayersInOrderAndWrecksNeverFlash) {
  const std::vector<int> image = TestImages(4);
  Enemy(5, 4, image[0]);
  Enemy(6, 2, image[1]);
  Enemy(7, 1, image[2]);
  Enemy(8, 3, image[3]);
  headless::ClearDraws();
  // Pass 0 is expected to draw layers 1 to 3 in ascending order whatever the slot order, slot 7
  // (layer 1), then 6 (layer 2), then 8 (layer 3); pass 1 draws layer 4.
  DrawEnemies(0);
  const auto& ground = headless::Draws();
  ASSERT_EQ(ground.size(), 3u);
  EXPECT_EQ(ground[0].image, image[2]);
  // The layer-1 enemy is expected at full green despite its flash, while the layer-2 one shows the
  // flash as green 200.
  EXPECT_EQ(ground[0].red, 255);
  EXPECT_EQ(ground[0].green, 255);
  EXPECT_EQ(ground[1].image, image[1]);
  EXPECT_EQ(ground[1].green, 200) << "hit flash";
  EXPECT_EQ(ground[2].image, image[3]);
  headless::ClearDraws();
  DrawEnemies(1);
  ASSERT_EQ(headless::Draws().size(), 1u);
  EXPECT_EQ(headless::Draws()[0].image, image[0]);
  // Slot 5 sits at x 5 pixels and is expected 320 pixels to the right on screen.
  EXPECT_EQ(headless::Draws()[0].x, 5 + 320);
}

struct GaugeCase {
  int health, maxHealth;
  int red, green, barEnd;
};

class GaugeTest : public EnemyWorld, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugeTest, ShadesFromGreenToRed) {
  const GaugeCase& c = GetParam();
  PlaceEnemy(9, 0, 100);
  Enemies(kHealth, 9) = c.health;
  Enemies(kMaxHealth, 9) = c.maxHealth;
  const std::vector<int> image = TestImages(2);
  GaugeImages.barFrame = image[0];
  GaugeImages.bar = image[1];
  headless::ClearDraws();
  DrawEnemyGauge(9);
  const auto& draws = headless::Draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].image, image[0]);
  EXPECT_EQ(draws[0].x, 320);
  EXPECT_EQ(draws[1].image, image[1]);
  EXPECT_EQ(draws[1].red, c.red);
  EXPECT_EQ(draws[1].green, c.green);
  // The bar starts 2 pixels past the frame at 322; the case ends of 63, 31 and 6 match 63 * health
  // / maxHealth truncated, for example 63 * 500 / 1000 = 31.
  EXPECT_EQ(draws[1].x2, 322 + c.barEnd);
}

INSTANTIATE_TEST_SUITE_P(Levels, GaugeTest,
                         ::testing::Values(GaugeCase{1000, 1000, 0, 255, 63},
                                           GaugeCase{500, 1000, 255, 128, 31},
                                           GaugeCase{100, 1000, 255, 0, 6}));

TEST_F(DrawTest, GaugesOnlyForShootableAliveEnemiesWithTheOption) {
  const std::vector<int> image = TestImages(3);
  GaugeImages.barFrame = image[0];
  GaugeImages.bar = image[1];
  PlaceEnemy(9, 0, 100);
  Enemies(kImage, 9) = image[2];
  Enemies(kHitFlash, 9) = 40;
  // With the gauge option on, an alive enemy of contact class 10 draws itself, the frame and the
  // bar: three draws.
  ConfigRecord[kEnemyGaugeOn] = 1;
  headless::ClearDraws();
  DrawEnemies(1);
  EXPECT_EQ(headless::Draws().size(), 3u);
  // Contact class 1 drops the gauge and leaves only the enemy.
  Enemies(kContactClass, 9) = 1;
  headless::ClearDraws();
  DrawEnemies(1);
  EXPECT_EQ(headless::Draws().size(), 1u);
  Enemies(kContactClass, 9) = 10;
  Enemies(kHealth, 9) = 10;
  headless::ClearDraws();
  DrawEnemies(1);
  EXPECT_EQ(headless::Draws().size(), 1u);
  // Turned back off so the option does not carry into later tests.
  ConfigRecord[kEnemyGaugeOn] = 0;
}

}  // namespace
