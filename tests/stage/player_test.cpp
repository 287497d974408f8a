// The ship's movement, shot trigger, invulnerability mash and the specials.
#include <gtest/gtest.h>

#include "core/asset_tables.h"
#include "platform/headless/headless_kit.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/frame_input.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/shots_items.h"
#include "stage/stage_loop.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"
#include "tests/stage/stage_fixture.h"

namespace {

class PlayerTest : public ::testing::Test {
 protected:
  // Playback is turned on so that every input byte Step writes into ReplayInputRecord becomes the
  // frame input.
  void Start(int character) {
    fixture_.PrepareGame(character);
    ReplayPlayback = 1;  // the frame input comes from the record
  }
  // Turns playback back off so later tests read the pad again.
  void TearDown() override { ReplayPlayback = 0; }
  // One player update with this input byte.
  void Step(int input) {
    RunFrameCounter += 1;
    ReplayInputRecord[RunFrameCounter] = static_cast<uint8_t>(input);
    UpdatePlayer(Players);
  }
  // Reads one field of the active player's slot.
  int Ship(PlayerView::Name field) { return Players(field, ActivePlayer); }
  StageFixture fixture_;
};

class StandStillTest : public PlayerTest, public ::testing::WithParamInterface<int> {};

// No input, opposed pairs, three directions and all four must leave the ship in place with its
// trail angle at kNoTrail.
TEST_P(StandStillTest, OpposedOrTripleDirectionsDoNotMove) {
  Start(0);
  const int x = Ship(kX);
  const int y = Ship(kY);
  Step(GetParam());
  EXPECT_EQ(Ship(kX), x);
  EXPECT_EQ(Ship(kY), y);
  EXPECT_EQ(Ship(PlayerField::kTrailAngle), kNoTrail);
}

INSTANTIATE_TEST_SUITE_P(Inputs, StandStillTest,
                         ::testing::Values(0, kInputLeft | kInputRight, kInputUp | kInputDown,
                                           kInputUp | kInputLeft | kInputRight,
                                           kInputDirections));

// For character 1, up with left moves each axis by 4000 * 7 / 10 = 2800 units in one step.
TEST_F(PlayerTest, DiagonalsMoveSevenTenths) {
  Start(1);
  const int x = Ship(kX);
  const int y = Ship(kY);
  Step(kInputLeft | kInputUp);
  EXPECT_EQ(Ship(kX), x - 4000 * 7 / 10);
  EXPECT_EQ(Ship(kY), y - 4000 * 7 / 10);
}

// Two hundred left steps end with the ship still right of -224 px. It is within 4500 units of that
// bound, where the next step would have crossed it.
TEST_F(PlayerTest, TheLeftBoundIsNeverReached) {
  Start(0);
  for (int i = 0; i < 200; ++i) Step(kInputLeft);
  EXPECT_GT(Ship(kX), -224 * 1024);
  EXPECT_LE(Ship(kX) - 4500, -224 * 1024) << "stopped where the next step would cross";
}

// For character 3, thirty frames of holding right bring vx to 6144. Each frame without input then
// takes 32 off it, and 400 idle frames leave at most 17 either way.
TEST_F(PlayerTest, InertialShipDriftsAndSlowsBy32) {
  Start(3);
  for (int i = 0; i < 30; ++i) Step(kInputRight);
  EXPECT_EQ(Ship(kVx), 6144);
  Step(0);
  EXPECT_EQ(Ship(kVx), 6144 - 32);
  for (int i = 0; i < 400; ++i) Step(0);
  EXPECT_LE(std::abs(Ship(kVx)), 17);
}

// Slots 20 to 31 make 12 shots in flight, which blocks the volley: no play sound, and UsedShot
// stays 0. Freeing one slot leaves 11, and the next volley adds 3 to make 14.
TEST_F(PlayerTest, NoVolleyWhileTheTypesLimitIsInFlight) {
  Start(0);
  for (int slot = 20; slot < 32; ++slot) Shots(kState, slot) = kShotFlying;
  headless::ClearSoundLog();
  Step(kInputShot);
  EXPECT_EQ(ShotsInFlight(), 12);
  EXPECT_EQ(UsedShot, 0);
  for (const auto& call : headless::SoundLog()) {
    EXPECT_NE(call.op, headless::SoundOp::kPlay) << "no shot sound";
  }
  Shots(kState, 20) = 0;
  Step(kInputShot);
  EXPECT_EQ(ShotsInFlight(), 11 + 3);
  EXPECT_EQ(UsedShot, 1);
}

// The first press fires and sets phase 1. The second press falls in the cooldown and fires
// nothing. The third press fires and sets phase 2. Releasing the button resets the phase to 0.
TEST_F(PlayerTest, CooldownAndPhaseResetOnRelease) {
  Start(1);
  Step(kInputShot);
  EXPECT_EQ(CurrentGame.shotPhase, 1);
  Step(kInputShot);  // cooldown 2 -> 1: no volley
  EXPECT_EQ(CurrentGame.shotPhase, 1);
  Step(kInputShot);
  EXPECT_EQ(CurrentGame.shotPhase, 2);
  Step(0);
  EXPECT_EQ(CurrentGame.shotPhase, 0);
}

// Each step takes one frame off the timer: 300 becomes 298 after press and release. The second
// press also cuts 60, giving 297 - 60 = 237. A third press only loses two more frames, giving 235.
TEST_F(PlayerTest, EverySecondPressCutsSixtyFramesOfInvulnerability) {
  Start(0);
  CurrentGame.invulnTimer = 300;
  Step(kInputShot);  // press
  Step(0);           // release
  EXPECT_EQ(CurrentGame.invulnTimer, 298);
  Step(kInputShot);  // second press
  EXPECT_EQ(CurrentGame.invulnTimer, 297 - 60);
  Step(0);
  Step(kInputShot);  // a third press starts a new pair
  EXPECT_EQ(CurrentGame.invulnTimer, 237 - 2);
}

// The countdown starts at 1 while left and shot are held. The loop stops when StageLoopEnd is set,
// which must happen after exactly 128 steps, with the ship unmoved and no shots left.
TEST_F(PlayerTest, GameOverCountdownEndsTheGameAfter128Frames) {
  Start(0);
  CurrentGame.gameOverCount = 1;
  const int x = Ship(kX);
  int frames = 0;
  while (StageLoopEnd == 0 && frames < 200) {
    Step(kInputLeft | kInputShot);
    ++frames;
  }
  EXPECT_EQ(frames, 128);
  EXPECT_EQ(GameEnded, 1);
  EXPECT_EQ(Ship(kX), x) << "the lost ship is frozen";
  EXPECT_EQ(ShotsInFlight(), 0);
}

// For character 0, holding special for 40 frames uses up all three notes. The slow-down is active
// on 18 of those frames, six per note, and UsedSpecial is set.
TEST_F(PlayerTest, TypeOneSlowDownRenewsEverySixFramesPerNote) {
  Start(0);
  CurrentGame.noteStock = 3;
  int slowFrames = 0;
  for (int i = 0; i < 40; ++i) {
    Step(kInputSpecial);
    slowFrames += CurrentGame.specialTimer > 0;
  }
  EXPECT_EQ(CurrentGame.noteStock, 0);
  EXPECT_EQ(slowFrames, 18);
  EXPECT_EQ(UsedSpecial, 1);
}

// Setting the counter to 1 makes the first Step land on frame 2. The field partner three slots
// below the ship stays in state 2 through frame 6. On frame 7 its state and phase timer are both
// 0.
TEST_F(PlayerTest, TypeTwoFieldDropsAtTheNextSixthFrameWithOneNote) {
  Start(1);
  CurrentGame.noteStock = 1;
  RunFrameCounter = 1;  // the next frames are 2, 3, ..., 6
  const int field = ActivePlayer - 3;
  for (int frame = 2; frame <= 6; ++frame) {
    Step(kInputSpecial);
    EXPECT_EQ(Players(kState, field), 2) << "frame " << frame;
  }
  EXPECT_EQ(CurrentGame.noteStock, 0);
  Step(kInputSpecial);
  EXPECT_EQ(Players(kState, field), 0);
  EXPECT_EQ(Players(PlayerField::kPhaseTimer, field), 0);
}

// For character 3, one launch takes 64 notes (200 to 136) and puts slots 1 to 3 into state 2. A
// second press while they fly spends nothing.
TEST_F(PlayerTest, MissilesCannotBeRelaunchedWhileFlying) {
  Start(3);
  CurrentGame.noteStock = 200;
  Step(kInputSpecial);
  EXPECT_EQ(CurrentGame.noteStock, 136);
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(Players(kState, slot), 2);
  Step(0);
  Step(kInputSpecial);
  EXPECT_EQ(CurrentGame.noteStock, 136);
}

// The bullet sits 10 px right of the ship. After the special and one more update, the bullet is
// vanishing and shot slot 0 is launching, with angle 768 and damage 48.
TEST_F(PlayerTest, ConvertingFieldAimsUpWithoutEnemies) {
  Start(6);
  Bullets(kState, 0) = 2;
  Bullets(kX, 0) = Ship(kX) + 10 * 1024;
  Bullets(kY, 0) = Ship(kY);
  Bullets(kHalfWidth, 0) = 2;
  Step(kInputSpecial);  // fires: the field's first frame runs next update
  Step(0);
  EXPECT_EQ(Bullets(kState, 0), kBulletVanishing);
  ASSERT_EQ(Shots(kState, 0), kShotLaunching);
  EXPECT_EQ(Shots(kMoveAngle, 0), 768);
  EXPECT_EQ(Shots(ShotField::kDamage, 0), 48);
}

// For character 7, once the gather returns the ship to kShipKind, kSpecialWait is 20. Holding
// special then takes 20 steps before the next gather starts.
TEST_F(PlayerTest, GatherIgnoresPressesForTwentyFramesAfterward) {
  Start(7);
  const int a = ActivePlayer;
  Step(kInputSpecial);
  EXPECT_EQ(Players(kKind, a), kGatheringShip);
  int frames = 0;
  while (Players(kKind, a) != kShipKind && frames < 600) {
    Step(0);
    ++frames;
  }
  ASSERT_EQ(Players(kKind, a), kShipKind) << "the gather ends";
  EXPECT_EQ(Players(PlayerField::kSpecialWait, a), 20);
  int held = 0;
  while (Players(kKind, a) == kShipKind && held < 100) {
    Step(kInputSpecial);
    ++held;
  }
  EXPECT_EQ(held, 20) << "the held button fires again once the wait is over";
  EXPECT_EQ(Players(kKind, a), kGatheringShip);
}

// For character 4, two enemies with 0 health are each killed by one overlapping shot. The ring in
// the slot after the ship then takes the second kill's x (100 px), half width 96 and special wait
// 6.
TEST_F(PlayerTest, RingAtAKillReplacesTheEarlierRing) {
  Start(4);
  CurrentGame.invulnTimer = 1;  // no drops in the way
  for (int e : {0, 1}) {
    Enemies(kState, e) = kEnemyAlive;
    Enemies(kX, e) = (e * 100) * 1024;
    Enemies(kY, e) = 100 * 1024;
    Enemies(kHalfWidth, e) = 16 + 16 * e;
    Enemies(kHalfHeight, e) = 16;
    Enemies(EnemyField::kLayer, e) = 4;
    Enemies(EnemyField::kContactClass, e) = 10;
    Enemies(EnemyField::kHealth, e) = 0;
    Shots(kX, e) = Enemies(kX, e);
    Shots(kY, e) = Enemies(kY, e);
    Shots(kHalfWidth, e) = Shots(kHalfHeight, e) = 4;
    Shots(ShotField::kDamage, e) = 1;
    ASSERT_EQ(HitEnemies(Shots, e, Players), 1);
  }
  const int ring = ActivePlayer + 1;
  EXPECT_EQ(Players(kState, ring), 2);
  EXPECT_EQ(Players(kX, ring), 100 * 1024);
  EXPECT_EQ(Players(kHalfWidth, ring), 96);
  EXPECT_EQ(Players(PlayerField::kSpecialWait, ring), 6);
}

}  // namespace
