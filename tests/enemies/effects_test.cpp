// Effects and banners: spawning and its random draws, timing, the
// reserved banner slots, the warning's stripes and texts, drawing.
#include <gtest/gtest.h>

#include "core/asset_tables.h"
#include "core/fixed_math.h"
#include "platform/headless/headless_kit.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/pools.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"
#include "tests/enemies/enemy_world.h"

using enum EffectField;

namespace {

class EffectsTest : public EnemyWorld {};

TEST_F(EffectsTest, OnlyDebrisDrawsAtSpawnAndNothingDrawsWhenFull) {
  // Peeks the next random value without drawing it, so the debris scale can be checked: r = 0
  // would give 768 * 64 = 49152.
  const int r = UpcomingRandoms(1)[0];
  SpawnEffect(kEffectDebris, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(RandomIndex, 1);
  EXPECT_EQ(Effects(kScale, 0), (r % 1536 + 768) * 64);
  for (int type : {kEffectExplosion, kEffectSpark, kEffectFlare, kEffectMuzzleFlash,
                   kEffectBigExplosion, kEffectTrail, kEffectGiantFlash, kEffectFade,
                   kEffectSpecialFlash}) {
    SpawnEffect(type, 0, 0, 0, 0, 0, 0);
  }
  EXPECT_EQ(RandomIndex, 1);

  // With slots 0 to 479 all running, a debris spawn finds no slot, takes no draw and leaves the
  // count at 480, so slots from 480 up are not taken by effects.
  for (int slot = 0; slot < 480; ++slot) Effects(kState, slot) = kEffectRunning;
  SpawnEffect(kEffectDebris, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(RandomIndex, 1);
  EXPECT_EQ(LiveSlots(EffectPool), 480) << "the banner slots are not for effects";
}

TEST_F(EffectsTest, ADelayZeroEffectRunsAndMovesInItsFirstUpdate) {
  SpawnEffect(kEffectExplosion, 0, 0, 0, 256, 0, 0);
  // The sixth argument is a delay: 0 runs and moves in the first update, 2 is still waiting after
  // one update and running after three.
  SpawnEffect(kEffectExplosion, 0, 0, 0, 256, 2, 0);
  UpdateEffects();
  EXPECT_EQ(Effects(kState, 0), kEffectRunning);
  EXPECT_EQ(Effects(kX, 0), 255 * CosTable[0] / 8) << "speed 256 less one, an eighth of the table";
  EXPECT_EQ(Effects(kState, 1), kEffectWaiting);
  UpdateEffects();
  UpdateEffects();
  EXPECT_EQ(Effects(kState, 1), kEffectRunning);
}

TEST_F(EffectsTest, AnExplosionAnimatesThroughSixteenFramesThenEnds) {
  SpawnEffect(kEffectExplosion, 0, 0, 0, 0, 0, 0);
  int updates = 0;
  while (Effects(kState, 0) != kEffectFree && updates < 100) {
    UpdateEffects();
    ++updates;
  }
  EXPECT_EQ(updates, 16 * 3) << "a new frame every third update";
}

TEST_F(EffectsTest, BigExplosionThrowsDebrisFromItsFourthFrame) {
  SpawnEffect(kEffectBigExplosion, 0, 0, 100 * 1024, 0, 0, 0);
  for (int i = 0; i < 3; ++i) UpdateEffects();
  EXPECT_EQ(RandomIndex, 0);
  const int v = UpcomingRandoms(1)[0] % 8;
  UpdateEffects();
  // Selection v, speed, direction, distance; debris of type 0 draws its scale.
  const int type0 = v == 1 || v == 2 ? 0 : 1;
  EXPECT_EQ(RandomIndex, 4 + type0);
  // A flare leaves its first trail at once.
  EXPECT_EQ(LiveSlots(EffectPool), v == 2 ? 3 : 2);
}

TEST_F(EffectsTest, AFullPoolStillTakesTheSelectionDrawsOfDebris) {
  SpawnEffect(kEffectBigExplosion, 0, 0, 100 * 1024, 0, 0, 0);
  // With slots 1 to 479 filled the debris has no slot, yet the selection, speed, direction and
  // distance draws are still taken; only the scale draw is missing.
  for (int slot = 1; slot < 480; ++slot) {
    Effects(kState, slot) = kEffectRunning;
    Effects(kKind, slot) = 2;  // a type without a step of its own
  }
  for (int i = 0; i < 4; ++i) UpdateEffects();
  EXPECT_EQ(RandomIndex, 4);
}

TEST_F(EffectsTest, BannersUseTheLastThirtyTwoSlotsThenSlotZero) {
  // Banners take slots 480 to 511 in order; with all 32 busy the next call returns slot 0 even
  // though an effect is running there.
  for (int i = 0; i < 32; ++i) EXPECT_EQ(SpawnBanner(), 480 + i);
  Effects(kState, 0) = kEffectRunning;
  Effects(kKind, 0) = kEffectFade;
  EXPECT_EQ(SpawnBanner(), 0);
  EXPECT_EQ(Effects(kKind, 0), kEffectFade) << "slot 0 is handed out untouched";
}

TEST_F(EffectsTest, TheStripesRunInAnEndlessBand) {
  BossWarning(1, 0);
  // Warning type 1 makes six stripes; slot 480 starts at x 320 pixels and slot 481 moves right at
  // 4 pixels a frame, mirrored.
  EXPECT_EQ(LiveOfKind(EffectPool, kBannerStripe), 6);
  EXPECT_EQ(Effects(kX, 480), 320 * 1024);
  EXPECT_EQ(Effects(kVx, 481), 4096);
  EXPECT_EQ(Effects(kMirror, 481), 1);
  Effects(kX, 480) = -357 * 1024;
  UpdateEffects();
  // -357 pixels becomes 599 = -361 + 960, so the stripe moved 4 pixels left and wrapped once past
  // -360.
  EXPECT_EQ(Effects(kX, 480), 599 * 1024) << "past -360 pixels it jumps 960 right";
  // The stripes last exactly 480 updates: six remain after the 480th and none after the 481st.
  for (int i = 1; i < 480; ++i) UpdateEffects();
  EXPECT_EQ(LiveOfKind(EffectPool, kBannerStripe), 6);
  UpdateEffects();
  EXPECT_EQ(LiveOfKind(EffectPool, kBannerStripe), 0);
}

TEST_F(EffectsTest, WarningTextsFadeInAfterTheirDelayAndOutAtThreeHundred) {
  BossWarning(2, 1);
  // Warning type 2 with 1 makes three banners in slots 480 to 482; the top text uses image row 12
  // and frame 1, slot 482 frame 0.
  ASSERT_EQ(LiveSlots(EffectPool), 3);
  const int top = 480;
  EXPECT_EQ(Effects(kImageRow, top), 12);
  EXPECT_EQ(Effects(kAnimFrame, top), 1);
  EXPECT_EQ(Effects(kAnimFrame, 482), 0);
  for (int i = 0; i < 61; ++i) UpdateEffects();
  EXPECT_EQ(Effects(kPhase, top), 1);
  EXPECT_EQ(Effects(kAlpha, top), 0);
  // Alpha climbs 4 a frame once phase 1 starts, 63 * 4 = 252, and the next update caps it at 255.
  for (int i = 0; i < 63; ++i) UpdateEffects();
  EXPECT_EQ(Effects(kAlpha, top), 252);
  UpdateEffects();
  EXPECT_EQ(Effects(kAlpha, top), 255) << "full 64 frames after the delay";
  while (Effects(kBannerClock, top) < 299) UpdateEffects();
  EXPECT_EQ(Effects(kAlpha, top), 255);
  // At banner clock 300 fading out begins, 4 less a frame, 255 to 251; the slot is expected free
  // at clock 420.
  UpdateEffects();
  EXPECT_EQ(Effects(kAlpha, top), 251);
  while (Effects(kState, top) != kEffectFree && Effects(kBannerClock, top) < 500) UpdateEffects();
  EXPECT_EQ(Effects(kBannerClock, top), 420);
}

TEST_F(EffectsTest, TheBigTextShrinksToItsSizeAsItComesIn) {
  BossWarning(2, 0);
  const int big = 481;
  // After 122 updates the big text is in phase 1; 100 more bring its scale to 0x10000 and its fade
  // level to 255.
  for (int i = 0; i < 122; ++i) UpdateEffects();
  EXPECT_EQ(Effects(kPhase, big), 1);
  for (int i = 0; i < 100; ++i) UpdateEffects();
  EXPECT_EQ(Effects(kScale, big), 0x10000);
  EXPECT_EQ(Effects(kFadeLevel, big), 255);
}

TEST_F(EffectsTest, BannersAreDrawnWithoutTheViewOffset) {
  // Effects are drawn at 10 + 320 + the view offset 30 = 360 pixels, banners at 10 + 320 = 330
  // without it.
  ViewOffsetX = 30;
  const std::vector<int> image = TestImages(1);
  EffectSpriteTable[kEffectFade * 16] = image[0];
  SystemMessageImages[0] = image[0];
  SpawnEffect(kEffectFade, 0, 10 * 1024, 20 * 1024, 0, 0, 0);
  const int banner = SpawnBanner();
  Effects(kKind, banner) = kBannerStripe;
  Effects(kX, banner) = 10 * 1024;
  Effects(kY, banner) = 20 * 1024;
  UpdateEffects();
  headless::ClearDraws();
  DrawEffects();
  ASSERT_EQ(headless::Draws().size(), 1u);
  EXPECT_EQ(headless::Draws()[0].x, 360);
  headless::ClearDraws();
  DrawBanners();
  ASSERT_EQ(headless::Draws().size(), 1u);
  EXPECT_EQ(headless::Draws()[0].x, 330);
  EXPECT_EQ(headless::Draws()[0].y, 20);
}

TEST_F(EffectsTest, AnUnsettledTextIsDrawnAsFivePairsClosingIn) {
  const int banner = SpawnBanner();
  Effects(kKind, banner) = kBannerText;
  Effects(kFadeLevel, banner) = 128;
  Effects(kAlpha, banner) = 100;
  Effects(kImage, banner) = TestImages(1)[0];
  headless::ClearDraws();
  DrawBanners();
  const auto& draws = headless::Draws();
  ASSERT_EQ(draws.size(), 10u);
  // Ten draws in five pairs at 320 minus and plus k * fadeLevel * 24 / 16 for k = 1 to 5, 192 for
  // the first pair and 960 for the last, each blended by kAlpha, 100.
  EXPECT_EQ(draws[0].x, 320 - 128 * 24 / 16);
  EXPECT_EQ(draws[1].x, 320 + 128 * 24 / 16);
  EXPECT_EQ(draws[9].x, 320 + 128 * 5 * 24 / 16);
  EXPECT_EQ(draws[0].blendMode, kBlendAlpha);
  EXPECT_EQ(draws[0].blendParam, 100);
}

}  // namespace
