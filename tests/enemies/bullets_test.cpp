// Enemy bullets: the spawner's refusals, the sweep's timing, the kinds'
// programs, emitters, chains, wheels, the player hit and the erasing.
#include <gtest/gtest.h>

#include <functional>

#include "core/fixed_math.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"
#include "tests/enemies/enemy_world.h"

using enum BulletField;

namespace {

// Positions are fixed point with 1024 units per pixel, so a spawn at 100 pixels stores 102400 and
// one pixel of movement is 1024 units.
constexpr int kPx = 1024;

// Turns pixel coordinates into fixed point and fills a spawn request by designated initializers,
// so every field not named here, ignoreMap among them, keeps its default; returns the slot or
// kSpawnRefused.
int Spawn(BulletKind kind, int angle, int xPx, int yPx, int speed, int delay = 0) {
  return SpawnBullet({.angle = angle,
                      .x = xPx * kPx,
                      .y = yPx * kPx,
                      .speed = speed,
                      .kind = kind,
                      .delay = delay});
}

// One frame of the bullet sweep, with the frame counter moving on as in play.
void Frames(int n) {
  for (int i = 0; i < n; ++i) {
    // The counter moves before the sweep, so the sweep sees the new frame number: setting it to 4
    // makes the next sweep run as frame 5.
    RunFrameCounter += 1;
    UpdateBullets(Players);
  }
}

// Frames until the bullet in slot is flying (its program has run once).
void UntilFlying(int slot) {
  while (Bullets(kState, slot) == kBulletAppearing) Frames(1);
}

class BulletTest : public EnemyWorld {};

// One row of the spawn-refusal table, pairing the world set-up with whether the spawn must come
// back as kSpawnRefused.
struct RefusalCase {
  const char* what;
  int invuln;
  int xPx, yPx;
  int playerXPx;
  bool covered;
  // Kept as an int in the table and turned into the request's bool at the spawn call.
  int ignoreMap;
  bool refused;
};

class SpawnRefusal : public EnemyWorld, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SpawnRefusal, RefusesAsTheRulesSay) {
  const RefusalCase& c = GetParam();
  CurrentGame.invulnTimer = c.invuln;
  // Only player 0's x is set; the view follows it, which moves the left and right refusal limits.
  Players(kX, 0) = c.playerXPx * kPx;
  // Column 4, row 58 of the cover layer lies under (0, 100) at the stage start.
  if (c.covered) MapCell(4, 58, kMapCoverTiles) = 7;
  const int slot = SpawnBullet({.angle = 0,
                                .x = c.xPx * kPx,
                                .y = c.yPx * kPx,
                                .speed = 8,
                                .kind = kBulletRow0,
                                .ignoreMap = c.ignoreMap != 0});
  // Only refused-or-not is compared; which slot an accepted spawn took is not checked.
  EXPECT_EQ(slot == kSpawnRefused, c.refused) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpawnRefusal,
    ::testing::Values(
        RefusalCase{"plain", 0, 0, 100, 0, false, 0, false},
        RefusalCase{"early invulnerability", 61, 0, 100, 0, false, 0, true},
        RefusalCase{"late invulnerability", 60, 0, 100, 0, false, 0, false},
        RefusalCase{"last row", 0, 0, 479, 0, false, 0, false},
        RefusalCase{"below the field", 0, 0, 480, 0, false, 0, true},
        RefusalCase{"above the top", 0, 0, -300, 0, false, 0, false},
        RefusalCase{"right reach", 0, 199, 100, 0, false, 0, false},
        RefusalCase{"right limit", 0, 200, 100, 0, false, 0, true},
        RefusalCase{"left limit", 0, -200, 100, 0, false, 0, true},
        // Player at 224: the view centre is 49 pixels right of the centre line.
        RefusalCase{"view follows right", 0, 248, 100, 224, false, 0, false},
        RefusalCase{"view leaves left", 0, -151, 100, 224, false, 0, true},
        RefusalCase{"under cover", 0, 0, 100, 0, true, 0, true},
        RefusalCase{"cover ignored", 0, 0, 100, 0, true, 1, false}));

TEST_F(BulletTest, AFullPoolRefusesAndSpawnKeepsUnnamedFields) {
  // Marks slots 0 to 1023 flying; the refusal that follows depends on this covering the whole
  // pool.
  for (int slot = 0; slot < 1024; ++slot) Bullets(kState, slot) = kBulletFlying;
  EXPECT_EQ(Spawn(kBulletRow0, 0, 0, 100, 8), kSpawnRefused);

  // Only slot 700 is freed, so an accepted spawn must land there, and its leftover fields show
  // what the spawn resets.
  Bullets(kState, 700) = kBulletFree;
  Bullets(kTurnRate, 700) = 5;
  Bullets(kParent, 700) = 9;
  Bullets(kAnimFrame, 700) = 3;
  Bullets(kWork4, 700) = 77;
  EXPECT_EQ(Spawn(kBulletRow12, 256, 0, 100, 8, 4), 700);
  // Turn rate, parent and animation frame stay as the last occupant left them, so any kind that
  // reads them must set them itself.
  EXPECT_EQ(Bullets(kTurnRate, 700), 5);
  EXPECT_EQ(Bullets(kParent, 700), 9);
  EXPECT_EQ(Bullets(kAnimFrame, 700), 3);
  // kWork4 is cleared by the spawn, unlike the three fields above.
  EXPECT_EQ(Bullets(kWork4, 700), 0);
  // The image row comes from the kind: kBulletRow12 gives 12.
  EXPECT_EQ(Bullets(kImageRow, 700), 12);
  // The spawn delay is stored in the phase timer, where the appearing phase counts it down.
  EXPECT_EQ(Bullets(kPhaseTimer, 700), 4);
  // Velocity is speed times the table value for the angle: here 8 * SinTable[256].
  EXPECT_EQ(Bullets(kVy, 700), 8 * SinTable[256]);
}

struct DelayCase {
  // flyingAtUpdate is the number of the first update on which the bullet must read as flying.
  int kind, delay, flyingAtUpdate;
};

class BulletDelay : public EnemyWorld, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(BulletDelay, StartsFlyingAfterItsDelayAndTwoMoreFrames) {
  const DelayCase& c = GetParam();
  const int slot = Spawn(BulletKind(c.kind), 256, 0, 100, 8, c.delay);
  // Every update before that one must leave the bullet appearing and at its spawn y.
  for (int update = 1; update < c.flyingAtUpdate; ++update) {
    Frames(1);
    ASSERT_EQ(Bullets(kState, slot), kBulletAppearing) << "update " << update;
    ASSERT_EQ(Bullets(kY, slot), 100 * kPx) << "appearing bullets stand still";
  }
  Frames(1);
  EXPECT_EQ(Bullets(kState, slot), kBulletFlying);
}

INSTANTIATE_TEST_SUITE_P(Cases, BulletDelay,
                         ::testing::Values(DelayCase{0, 0, 3}, DelayCase{0, 10, 13},
                                           DelayCase{53, 10, 1}));

TEST_F(BulletTest, TheSpecialSlowsBulletsButNotTheHitTest) {
  const int slot = Spawn(kBulletRow0, 256, 0, 300, 64);
  UntilFlying(slot);
  const int y = Bullets(kY, slot);
  CurrentGame.specialTimer = 100;
  // While the special runs, only frames whose number is a multiple of 4 move bullets: 5, 6 and 7
  // are held and 8 moves, so Frames(3) adds exactly one vy.
  RunFrameCounter = 4;  // the next frame (5) is held
  Frames(1);
  EXPECT_EQ(Bullets(kY, slot), y);
  Frames(3);  // frame 8 moves
  EXPECT_EQ(Bullets(kY, slot), y + Bullets(kVy, slot));

  // Put it on the ship in a held frame: it hits all the same.
  Bullets(kX, slot) = 0;
  // Places the bullet on the ship at (0, 400) with no speed; the next sweep runs as frame 9, which
  // is held.
  Bullets(kY, slot) = 400 * kPx;
  Bullets(kVy, slot) = 0;
  Frames(1);
  // Health 4 is the value left by one hit, the same value the two-ship test below expects.
  EXPECT_EQ(Players(PlayerField::kHealth, 0), 4);
}

// A few frames of a kind's program, and what must hold afterwards.
struct MotionCase {
  const char* what;
  int kind, angle, speed, xPx, yPx, frames;
  // Runs after the bullet has had exactly `frames` program runs, counting the one that set it
  // flying.
  std::function<void(int slot)> check;
};

class BulletMotion : public EnemyWorld, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(BulletMotion, FollowsItsProgram) {
  const MotionCase& c = GetParam();
  const int slot = Spawn(BulletKind(c.kind), c.angle, c.xPx, c.yPx, c.speed);
  ASSERT_NE(slot, kSpawnRefused);
  UntilFlying(slot);
  // UntilFlying already ran the program once, so frames - 1 more sweeps give `frames` runs in all.
  Frames(c.frames - 1);
  SCOPED_TRACE(c.what);
  c.check(slot);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BulletMotion,
    ::testing::Values(MotionCase{"straight bullets keep their velocity", 3, 100, 16, 0, 100, 10,
                                 [](int s) {
                                   EXPECT_EQ(Bullets(kVx, s), 16 * CosTable[100]);
                                   // x starts at 0 and moved once in each of the 10 runs, so it
                                   // equals 10 times vx.
                                   EXPECT_EQ(Bullets(kX, s), 10 * 16 * CosTable[100]);
                                   EXPECT_EQ(Bullets(kImageRow, s), 3);
                                 }},
                      MotionCase{"kind 5 spins by 64", 5, 0, 0, 0, 100, 3,
                                 [](int s) { EXPECT_EQ(Bullets(kDrawAngle, s), 192); }},
                      MotionCase{"odd speed curves one way", 17, 256, 9, 0, 100, 5,
                                 [](int s) {
                                   // An odd speed turns +4 per run, so 5 runs take the angle from
                                   // 256 to 276; an even speed, in the next case, turns -4.
                                   EXPECT_EQ(Bullets(kMoveAngle, s), 256 + 5 * 4);
                                   EXPECT_EQ(Bullets(kSpeed, s), 8 + 1)
                                       << "parity cleared, then one step at age 1";
                                   EXPECT_EQ(Bullets(kImageRow, s), 0);
                                 }},
                      MotionCase{"even speed curves the other", 17, 256, 8, 0, 100, 5,
                                 [](int s) { EXPECT_EQ(Bullets(kMoveAngle, s), 256 - 5 * 4); }},
                      MotionCase{"kind 19 stops and flies back", 19, 256, 3, 0, 100, 12,
                                 [](int s) {
                                   // After 12 runs the speed has become -3, so vy points back
                                   // against the launch angle.
                                   EXPECT_EQ(Bullets(kSpeed, s), -3);
                                   EXPECT_LT(Bullets(kVy, s), 0);
                                 }},
                      MotionCase{"kind 29 turns to the player", 29, 0, 16, 100, 100, 2,
                                 [](int s) {
                                   // The angle must equal the one from the bullet's previous
                                   // position, its position minus its velocity, to the ship at (0,
                                   // 400).
                                   EXPECT_EQ(Bullets(kMoveAngle, s),
                                             AngleTo(0, 400 * kPx, Bullets(kX, s) - Bullets(kVx, s),
                                                     Bullets(kY, s) - Bullets(kVy, s)));
                                 }},
                      MotionCase{"kind 31 stops by age 31", 31, 256, 64, 0, 0, 32,
                                 [](int s) { EXPECT_EQ(Bullets(kSpeed, s), 0); }},
                      MotionCase{"kind 41 meanders", 41, 256, 8, 0, 100, 17,
                                 [](int s) {
                                   // Ages 0 and 16 each turned a quarter; the next turns go back.
                                   EXPECT_EQ(Bullets(kMoveAngle, s), 768);
                                   // Quarter turns of 256 at ages 0 and 16 take the angle from 256
                                   // to 768, and the stored turn is now -256.
                                   EXPECT_EQ(Bullets(MoverField::kMeanderTurn, s), -256);
                                 }},
                      MotionCase{"kind 47 aims before it launches", 47, 0, 40, 0, 100, 62,
                                 [](int s) {
                                   // From angle 0, two units a run for 62 runs give 124; vx is
                                   // still 0 because it has not launched yet.
                                   EXPECT_EQ(Bullets(kMoveAngle, s), 62 * 2)
                                       << "two units a frame toward the ship";
                                   EXPECT_EQ(Bullets(kVx, s), 0);
                                   EXPECT_EQ(Bullets(kPhase, s), 2);
                                 }},
                      MotionCase{"kind 58 bounces off the right edge", 58, 0, 64, 190, 100, 8,
                                 [](int s) {
                                   // A bounce off the right edge turns angle 0 into 512, and vx
                                   // becomes negative.
                                   EXPECT_EQ(Bullets(kMoveAngle, s), 512);
                                   EXPECT_LT(Bullets(kVx, s), 0);
                                 }},
                      MotionCase{"kind 64 brakes, then speeds up", 64, 256, 10, 0, 300, 70,
                                 [](int s) { EXPECT_EQ(Bullets(kSpeed, s), 10 - 60 + 10); }}));

TEST_F(BulletTest, GroundBulletsSinkEvenInHeldFrames) {
  // Layer 1 scrolls 300 units a frame; ground bullets add it on every frame, held or not, so four
  // frames add 1200.
  Layers(kVy, 1) = 300;
  for (BulletKind kind : {kBulletGroundGlow, kBulletGroundMine}) {
    const int slot = Spawn(kind, 0, 0, 100, 0);
    UntilFlying(slot);
    const int y = Bullets(kY, slot);
    CurrentGame.specialTimer = 10;
    RunFrameCounter = 0;
    Frames(4);  // three held frames and one running frame
    EXPECT_EQ(Bullets(kY, slot), y + 4 * 300) << "kind " << kind;
    // Cleared so that the next kind in the loop starts outside the special.
    CurrentGame.specialTimer = 0;
  }
}

TEST_F(BulletTest, TheRotatingEmitterRingsEverySixthTickButNotDuringTheSpecial) {
  const int slot = Spawn(kBulletRotatingEmitter, 256, 0, 100, 0);
  UntilFlying(slot);
  Frames(4);
  // The program run in UntilFlying plus 4 more leaves the fire clock at 5, so no ring yet; the
  // next run reaches 6 and fires sixteen kind-19 bullets with sound 26.
  EXPECT_EQ(LiveOfKind(BulletPool, 19), 0);
  Frames(1);  // fireClock 6
  EXPECT_EQ(LiveOfKind(BulletPool, 19), 16);
  EXPECT_EQ(PlayedEffects(), std::vector<int>{26});

  CurrentGame.specialTimer = 1000;
  // Frames 4 to 27 include six running frames (4, 8 to 24), which take the clock to 12; the ring
  // count still at 16 shows that no ring fires while the special runs.
  RunFrameCounter = 3;
  Frames(6 * 4);  // six running frames: one more tick of six
  EXPECT_EQ(LiveOfKind(BulletPool, 19), 16);
}

TEST_F(BulletTest, TheBrakingBursterReleasesThreeStreamsAndVanishes) {
  const int slot = Spawn(kBulletBrakingBurster, 256, 0, 100, 3);
  UntilFlying(slot);
  // Speed falls by one each program run: 3, then 2, 1 and 0 after UntilFlying and two more frames;
  // at 0 it has released 24 kind-1 bullets and is vanishing.
  Frames(2);  // speed 3 -> 0 in three program frames
  EXPECT_EQ(LiveOfKind(BulletPool, 1), 24);
  EXPECT_EQ(Bullets(kState, slot), kBulletVanishing);
}

TEST_F(BulletTest, TheTriangleEmitterFreesItselfAfterItsLastVolley) {
  // State 0 takes the ship out of the hit test, so no volley hits the ship.
  Players(kState, 0) = 0;  // its volleys would hit the ship and cancel it
  const int slot = Spawn(kBulletTriangle, 256, 0, 100, 0);
  UntilFlying(slot);
  Frames(111);
  // 1 run from UntilFlying plus 111 gives fire clock 112, with its kind-40 volleys still in
  // flight.
  EXPECT_EQ(Bullets(kFireClock, slot), 112);
  EXPECT_EQ(Bullets(kState, slot), kBulletFlying);
  EXPECT_GT(LiveOfKind(BulletPool, 40), 0);
  Frames(1);
  // One frame later the emitter is free at once, without a vanishing phase.
  EXPECT_EQ(Bullets(kState, slot), kBulletFree);
}

TEST_F(BulletTest, AChainBuildsItselfAndFollowsItsHead) {
  const int head = Spawn(kBulletChain, 256, 0, 50, 40);
  // The test writes the chain head's fields itself: phase 0, head flag, 16 links and parent 1022.
  Bullets(kPhase, head) = 0;
  Bullets(ChainField::kIsHead, head) = 1;
  Bullets(ChainField::kLinks, head) = 16;
  Bullets(kParent, head) = 1022;
  Frames(1);
  // Kind 53 ignores its delay, so a single sweep builds all the members; they take slots 1 to 15
  // beside the head in slot 0.
  EXPECT_EQ(LiveOfKind(BulletPool, 53), 16) << "members in higher slots join in the same sweep";
  Frames(60);
  for (int member = 1; member < 16; ++member) {
    const int parent = Bullets(kParent, member);
    const int dx = Bullets(kX, member) / kPx - Bullets(kX, parent) / kPx;
    const int dy = Bullets(kY, member) / kPx - Bullets(kY, parent) / kPx;
    // Distances are compared in whole pixels: at most 42 pixels, a squared distance of 1764, from
    // each member to its parent.
    EXPECT_LE(dx * dx + dy * dy, 42 * 42) << "member " << member;
  }

  // Without its head the next member leads, turned by one random draw.
  Bullets(kState, head) = kBulletVanishing;
  // Saved so that the test can count exactly one random draw used by the new head.
  const int before = RandomIndex;
  Frames(1);
  EXPECT_EQ(Bullets(ChainField::kIsHead, 1), 1);
  EXPECT_EQ(Bullets(kSpeed, 1), 32);
  EXPECT_EQ(RandomIndex, before + 1);
}

TEST_F(BulletTest, AWheelTurnsOnItsHubAndFallsApartWithoutIt) {
  const int hub = Spawn(kBulletWheelHub, 256, 0, 100, 0);
  UntilFlying(hub);
  // The hub spawns all 92 spokes in its first program run.
  EXPECT_EQ(LiveOfKind(BulletPool, 66), 92) << "four arcs of 23 spokes";
  Frames(40);
  const int spoke = hub + 1;
  const int radius = Bullets(WheelField::kSpokeRadius, spoke);
  EXPECT_GT(radius, 0);
  const int dx = Bullets(kX, spoke) - Bullets(kX, hub);
  // Each spoke sits at exactly its radius times the cosine of its angle from the hub on x.
  EXPECT_EQ(dx, radius * CosTable[Bullets(WheelField::kSpokeAngle, spoke)]);

  Bullets(kState, hub) = kBulletVanishing;
  Frames(2);
  // Two frames after the hub leaves, the spoke has switched to phase 2 and falls with positive vy.
  EXPECT_EQ(Bullets(kPhase, spoke), 2);
  EXPECT_GT(Bullets(kVy, spoke), 0);
}

TEST_F(BulletTest, ABulletHitsTheShipOnceEvenThroughTwoShipObjects) {
  // Player object 3 is a short follower level with the ship at y 400 and 8 pixels wide, so a
  // single bullet overlaps both.
  Players(kState, 3) = 2;
  Players(kKind, 3) = kShortFollower;
  Players(kHalfWidth, 3) = 8;
  Players(kY, 3) = 400 * kPx;
  Players(PlayerField::kHealth, 3) = 3;
  const int slot = Spawn(kBulletRow7, 0, 0, 400, 0);
  UntilFlying(slot);
  EXPECT_EQ(Players(PlayerField::kHealth, 0), 4);
  // Player 0 loses one health and the follower none: one bullet hits only once.
  EXPECT_EQ(Players(PlayerField::kHealth, 3), 3);
  // The remaining checks pin the values the hit writes into player 0's fields.
  EXPECT_EQ(Players(PlayerField::kTargetAngle, 0), kBulletFlying);
  EXPECT_EQ(Players(PlayerField::kSpread, 0), 10);
  EXPECT_EQ(Players(PlayerField::kIndex, 0), 7);
  EXPECT_EQ(Bullets(kState, slot), kBulletVanishing);
}

struct EraseCase {
  const char* what;
  // Number of touches the bullet survives beyond the first: 0 erases on the first touch, 16 on the
  // 17th.
  int health;
  int bossFlag;
  int invuln;
  int touchesToErase;  // 0: never erased
  // Whether an erase must also drop one note item (item kind 2).
  bool note;
};

class Erasing : public EnemyWorld, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(Erasing, WornDownByTheErasingObjects) {
  const EraseCase& c = GetParam();
  Players(kState, 1) = 2;
  // Player object 1 is an erasing chain link placed on the bullet at y 100.
  Players(kKind, 1) = kChainLink;
  Players(PlayerField::kIndex, 1) = 1;
  Players(kHalfWidth, 1) = 8;
  Players(kY, 1) = 100 * kPx;
  BossFlag = c.bossFlag;
  const int slot = Spawn(kBulletRow0, 0, 0, 100, 0);
  Bullets(kHealth, slot) = c.health;
  // After two sweeps the bullet is still appearing; the third sweep is the first touch.
  Frames(2);  // appearing
  // Invulnerability is set only after the spawn, because a timer of 100 would refuse the spawn
  // itself.
  CurrentGame.invulnTimer = c.invuln;
  // Never-erased cases are cut off after 40 touches, enough to show the bullet survives.
  const int limit = c.touchesToErase ? c.touchesToErase : 40;
  int touches = 0;
  while (Bullets(kState, slot) != kBulletVanishing && touches < limit) {
    Frames(1);
    ++touches;
  }
  SCOPED_TRACE(c.what);
  if (c.touchesToErase == 0) {
    EXPECT_EQ(Bullets(kState, slot), kBulletFlying);
    // The erase counter in StageStats[1] only rises when a bullet is actually erased.
    EXPECT_EQ(StageStats[1][kStatBulletsErased], 0);
    return;
  }
  EXPECT_EQ(touches, c.touchesToErase);
  EXPECT_EQ(Bullets(kState, slot), kBulletVanishing);
  EXPECT_EQ(StageStats[1][kStatBulletsErased], 1);
  EXPECT_EQ(LiveOfKind(ItemPool, 2), c.note ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Erasing,
    ::testing::Values(EraseCase{"ordinary bullet", 0, 0, 0, 1, true},
                      EraseCase{"sturdy bullet", 16, 0, 0, 17, true},
                      EraseCase{"boss in its last phase", 0, 1, 0, 0, false},
                      EraseCase{"player invulnerable", 0, 0, 100, 1, false}));

TEST_F(BulletTest, TheNoteOfAnErasedBulletTakesTwoDraws) {
  Players(kState, 1) = 2;
  // An aura 64 pixels wide erases the bullet on its first flying frame.
  Players(kKind, 1) = kAura;
  Players(PlayerField::kIndex, 1) = 3;
  Players(kHalfWidth, 1) = 64;
  Players(kY, 1) = 100 * kPx;
  const int slot = Spawn(kBulletRow0, 0, 0, 100, 0);
  Frames(2);
  // The next two values the generator will give: the first sets the note's vx and the second its
  // vy.
  const std::vector<int> r = UpcomingRandoms(2);
  Frames(1);
  EXPECT_EQ(Bullets(kState, slot), kBulletVanishing);
  EXPECT_EQ(Players(PlayerField::kHitFlash, 1), 63);
  // For example r = {512, 100} gives vx 0 and vy -200.
  EXPECT_EQ(Items(kVx, 0), r[0] * 2 - 1024);
  EXPECT_EQ(Items(kVy, 0), -(r[1] * 2));
  EXPECT_EQ(Items(kHalfWidth, 0), 32);
  EXPECT_EQ(PlayedEffects(), std::vector<int>{10});

  // With every item slot taken no note can be placed, and the random index must not move, so no
  // value is drawn for it.
  for (int i = 0; i < ItemPool.count; ++i) Items(kState, i) = 2;  // full: no note, no draw
  const int second = Spawn(kBulletRow0, 0, 0, 100, 0);
  Frames(2);
  const int before = RandomIndex;
  Frames(1);
  EXPECT_EQ(Bullets(kState, second), kBulletVanishing);
  EXPECT_EQ(RandomIndex, before);
}

TEST_F(BulletTest, VanishingTakesThirtyThreeFramesAndLeavingIsImmediate) {
  const int slot = Spawn(kBulletRow0, 0, 0, 100, 0);
  UntilFlying(slot);
  Bullets(kState, slot) = kBulletVanishing;
  // The vanishing count starts from 0, so the 33rd frame frees the slot.
  Bullets(kPhaseTimer, slot) = 0;
  Frames(32);
  EXPECT_EQ(Bullets(kState, slot), kBulletVanishing);
  EXPECT_LE(Bullets(kAlpha, slot), 160);
  Frames(1);
  EXPECT_EQ(Bullets(kState, slot), kBulletFree);

  const int edge = Spawn(kBulletRow0, 0, 0, 100, 0);
  UntilFlying(edge);
  // One unit past 288 pixels, the right bound plus 64, frees a flying bullet in the same sweep.
  Bullets(kX, edge) = (224 + 64) * kPx + 1;
  Frames(1);
  EXPECT_EQ(Bullets(kState, edge), kBulletFree) << "past the right bound plus 64 pixels";
  const int wheel = Spawn(kBulletWheelSpoke, 0, 0, 100, 0);
  UntilFlying(wheel);
  // A spoke 524 pixels out stays alive: the bound for wheels reaches 512 pixels.
  Bullets(kX, wheel) = (224 + 300) * kPx;
  Frames(1);
  EXPECT_NE(Bullets(kState, wheel), kBulletFree) << "wheels may swing 512 pixels out";
}

}  // namespace
