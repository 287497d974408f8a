// Ground enemies and children: convoys following the road, distance tests
// that keep a player on top of a gun safe, the long silence of 106, the
// shielded fortress 110, the single revenge shot of 113, and the flight of
// the children.
#include <gtest/gtest.h>

#include <cstring>

#include "core/fixed_math.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/parts.h"
#include "stage/pools.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"
#include "tests/catalogue/catalogue_world.h"

using enum EnemyField;

namespace {

class GroundKinds : public CatalogueWorld {};

constexpr int kSlot = 80;

void PutPlayer(int xPixels, int yPixels) {
  Players(kX, 0) = xPixels * 1024;
  Players(kY, 0) = yPixels * 1024;
}

void PutEnemy(int slot, int xPixels, int yPixels) {
  Enemies(kX, slot) = xPixels * 1024;
  Enemies(kY, slot) = yPixels * 1024;
}

TEST_F(GroundKinds, ConvoyTurnsRightUntilItFacesRoad) {
  // Screen y 100 lies on map row 58; x = 64 pixels on column 5.
  for (int column = 2; column <= 5; ++column) MapCell(column, 58, CurrentLayer) = 0;
  PlaceKind(32, 101, 64, 0);  // heading right
  for (int slot = 33; slot < 40; ++slot) Enemies(kState, slot) = 0;  // the leader alone
  StartPhase1(32, 0, 0);
  PutEnemy(32, 64, 100);
  std::vector<int> headings;
  for (int i = 0; i < 3; ++i) {
    EnemyFrame();
    headings.push_back(Enemies(kMoveAngle, 32));
  }
  // Right is a dead end, down too; left is road.
  EXPECT_EQ(headings, (std::vector<int>{256, 512, 512}));
  // It still took its step to the right in the frame it turned.
  EXPECT_GT(Enemies(kX, 32), 64 * 1024 - 1024);
}

TEST_F(GroundKinds, ConvoyIsEightTanksSettingOff48FramesApart) {
  PlaceKind(32, 101, 0, 0x24);  // heading down, after two seconds
  ASSERT_EQ(CountKind(101), 8);
  std::vector<int> delays;
  for (int slot = 32; slot < 40; ++slot) delays.push_back(Enemies(kPhaseTimer, slot));
  // The copies lie above the leader in slot order and so already count
  // down once in the frame the leader starts: 48 frames apart, the first
  // one 48 after the leader.
  EXPECT_EQ(delays, (std::vector<int>{120, 167, 215, 263, 311, 359, 407, 455}));
  EXPECT_EQ(Enemies(kMoveAngle, 33), 256);
}

struct GuardCase {
  int kind;
  int clockBefore;
  int radius;  // the player within this radius keeps it quiet; 0: no test
  int bullets;
};

TEST_F(GroundKinds, PlayerOnTopIsSafeExceptFrom108) {
  constexpr GuardCase kCases[] = {
      {102, 63, 96, 3}, {105, 59, 128, 54}, {107, 63, 128, 64}, {112, 65, 96, 2},
      {114, 9, 96, 8},  {108, 3, 0, 2},
  };
  for (const GuardCase& c : kCases) {
    for (bool close : {false, true}) {
      SetUp();
      PlaceKind(kSlot, c.kind, 0);
      StartPhase1(kSlot, c.clockBefore, 1000);
      PutEnemy(kSlot, 0, 200);
      PutPlayer(0, close ? 200 + c.radius - 1 : 420);
      TakeBullets();
      EnemyFrame();
      const int expected = close && c.radius > 0 ? 0 : c.bullets;
      EXPECT_EQ(TakeBullets(), expected) << "kind " << c.kind << (close ? " close" : " far");
    }
  }
}

TEST_F(GroundKinds, Kind106IsSilentForItsFirst385Frames) {
  PlaceKind(kSlot, 106, 0);
  TakeBullets();
  int firstVolley = -1;
  for (int frame = 1; frame <= 450 && firstVolley < 0; ++frame) {
    EnemyFrame();
    if (TakeBullets() > 0) firstVolley = frame;
  }
  EXPECT_GT(firstVolley, 385);
  EXPECT_LE(firstVolley, 385 + 16);
}

TEST_F(GroundKinds, Kind110CanBeShotOnlyOnceItsTurretIsDying) {
  PlaceKind(kSlot, 110, 0);
  const int turret = EnemyPool.table(kSlot, 0);
  ASSERT_EQ(Enemies(kKind, turret), 111);
  for (int i = 0; i < 5; ++i) EnemyFrame();
  EXPECT_EQ(Enemies(kContactClass, kSlot), 1);
  Enemies(kState, turret) = kEnemyDying;
  EnemyFrame();
  EXPECT_EQ(Enemies(kContactClass, kSlot), 2);
}

TEST_F(GroundKinds, Kind113FiresOnceWhenDestroyedUnlessThePlayerIsClose) {
  for (bool close : {false, true}) {
    SetUp();
    PlaceKind(kSlot, 113, 0);
    PutEnemy(kSlot, 0, 200);
    PutPlayer(0, close ? 359 : 361);
    TakeBullets();
    for (int i = 0; i < 300; ++i) EnemyFrame();
    EXPECT_EQ(TakeBullets(), 0) << "it never fires while alive";
    Enemies(kState, kSlot) = kEnemyDying;
    int total = 0;
    for (int i = 0; i < 20; ++i) {
      EnemyFrame();
      const int n = TakeBullets();
      if (n > 0) {
        EXPECT_EQ(i, 4) << "in the fifth dying frame";
      }
      total += n;
    }
    EXPECT_EQ(total, close ? 0 : 1);
  }
}

TEST_F(GroundKinds, WreckStaysOnTheGroundUntilBelowItsMargin) {
  PlaceKind(kSlot, 102, 0);
  PutEnemy(kSlot, 0, 300);
  Layers(kVy, CurrentLayer) = 8 * 1024;  // the ground moves 8 pixels a frame
  Enemies(kState, kSlot) = kEnemyDying;
  EnemyFrame();
  EXPECT_EQ(Enemies(kLayer, kSlot), 1);
  EXPECT_EQ(Enemies(kAnimFrame, kSlot), 4);
  int frames = 1;
  while (Enemies(kState, kSlot) != 0 && frames < 100) {
    EnemyFrame();
    ++frames;
  }
  // From 300 pixels down past 544 at 8 a frame.
  EXPECT_EQ(frames, 31);
}

class Children : public CatalogueWorld {};

TEST_F(Children, TurretDroneTakesItsDirectionFromItsSpeed) {
  for (int speed : {16, 17}) {
    SetUp();
    const int slot = SpawnChild(speed, 0, 100 * 1024, 256, kKindSpiralTurretDropper, 64, 0);
    ASSERT_NE(slot, 9999);
    EnemyFrame();
    EnemyFrame();
    EXPECT_EQ(Enemies(ChildField::kTurretTurn, slot), speed & 1);
    EXPECT_EQ(Enemies(kSpeed, slot), 16);
    EXPECT_EQ(Enemies(kVy, slot), 16 * SinTable[256]);
    EXPECT_EQ(Enemies(kScale, slot), 0x8000);
  }
}

TEST_F(Children, HomingMissileTurnsAtMostFourPerFrameInItsWindow) {
  PutPlayer(-200, 400);
  const int slot = SpawnChild(8, 0, 100 * 1024, 0, kKindHomingMissile, 32, 0);
  EnemyFrame();  // state 2
  int before = Enemies(kMoveAngle, slot);
  int turned = 0;
  for (int frame = 0; frame < 120; ++frame) {
    const int age = Enemies(kPhaseTimer, slot);
    EnemyFrame();
    const int after = Enemies(kMoveAngle, slot);
    const int d = AngleDiff(after, before);
    EXPECT_LE(std::abs(d), 4);
    if (age <= 50) {
      EXPECT_EQ(d, 0) << "age " << age;
    }
    turned += d != 0;
    before = after;
  }
  EXPECT_GT(turned, 0);
  EXPECT_EQ(Enemies(kSpeed, slot), 28);
}

TEST_F(Children, ChildrenStandAloneAndLeaveBeyondTheField) {
  Enemies(kGroup, 128) = 11;  // left over from an earlier enemy
  const int slot = SpawnChild(64, 0, 100 * 1024, 0, kKindBackSprayMissile, 32, 0);
  ASSERT_EQ(slot, 128);
  EnemyFrame();
  EXPECT_EQ(Enemies(kGroup, slot), 0);
  int frames = 0;
  while (Enemies(kState, slot) != 0 && frames < 200) {
    EnemyFrame();
    ++frames;
  }
  // 64 x 127 a frame from x 0 to beyond 288 pixels.
  EXPECT_EQ(frames, 37);
}

}  // namespace
