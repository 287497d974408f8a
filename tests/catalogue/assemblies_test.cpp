// Assemblies: the arm of 66 and the rope of 68 bursting segment by
// segment, the formations' lines and orbs, the splitting blob, and the
// midbosses' hold on the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "stage/enemies/enemy_fields.h"
#include "stage/pools.h"
#include "stage/world_state.h"
#include "tests/catalogue/catalogue_world.h"

using enum EnemyField;

namespace {

class Assemblies : public CatalogueWorld {};

constexpr int kSlot = 64;

// For every part of `kind` alive now: its segments to the tip, the dying
// frame (counted from its first dying update, the one that starts its death
// timer) in which its death step first ran, and the one in which its slot
// was freed.
struct SegmentDeath {
  int toTip;
  int stepFrame = -1;
  int freedFrame = -1;
};

std::map<int, SegmentDeath> WatchSegments(int kind, int frames) {
  std::map<int, SegmentDeath> bySlot;
  std::map<int, int> dyingSince;
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    if (Enemies(kState, slot) != 0 && Enemies(kKind, slot) == kind) {
      bySlot[slot].toTip = Enemies(PartField::kToTip, slot);
    }
  }
  for (int frame = 1; frame <= frames; ++frame) {
    EnemyFrame();
    for (auto& [slot, death] : bySlot) {
      const int state = Enemies(kState, slot);
      if (state == kEnemyDying && Enemies(kDeathTimer, slot) > 0 && !dyingSince.count(slot)) {
        dyingSince[slot] = frame;
      }
      if (!dyingSince.count(slot)) continue;
      const int age = frame - dyingSince[slot] + 1;
      if (death.stepFrame < 0 && state == kEnemyDying && Enemies(kDeathTimer, slot) >= 2) {
        death.stepFrame = age;
      }
      if (death.freedFrame < 0 && state == kEnemyFree) death.freedFrame = age;
    }
  }
  return bySlot;
}

TEST_F(Assemblies, ArmOf66HasEightSegmentsThatBurstOneAfterAnother) {
  PlaceKind(kSlot, 66, 100);
  for (int i = 0; i < 10; ++i) EnemyFrame();
  ASSERT_EQ(CountKind(67), 8);
  EXPECT_EQ(CountKind(64), 2);

  Enemies(kState, kSlot) = kEnemyDying;
  Players(kY, 0) = Enemies(kY, kSlot);  // close: no revenge fan
  const std::map<int, SegmentDeath> deaths = WatchSegments(67, 200);
  ASSERT_EQ(deaths.size(), 8u);
  for (const auto& [slot, d] : deaths) {
    // Each waits (10 - toTip) x 12 frames, then takes six frames to burst.
    const int wait = (10 - d.toTip) * 12;
    EXPECT_EQ(d.stepFrame, wait + 1) << "segment " << d.toTip;
    EXPECT_EQ(d.freedFrame, wait + 6) << "segment " << d.toTip;
  }
  // The one at the body after 24 frames, the free end after 108.
  std::map<int, int> waitByToTip;
  for (const auto& [slot, d] : deaths) waitByToTip[d.toTip] = d.stepFrame - 1;
  EXPECT_EQ(waitByToTip[8], 24);
  EXPECT_EQ(waitByToTip[1], 108);
}

TEST_F(Assemblies, RopeOf68HasSeventeenSegmentsAndBurstsFromTheMiddleOut) {
  PlaceKind(16, 68, 0);
  ASSERT_EQ(CountKind(69), 17);
  std::vector<int> toTips;
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    if (Enemies(kState, slot) != 0 && Enemies(kKind, slot) == 69) {
      toTips.push_back(Enemies(PartField::kToTip, slot));
    }
  }
  std::sort(toTips.begin(), toTips.end());
  for (int i = 0; i <= 16; ++i) EXPECT_EQ(toTips[i], i);
  for (int i = 0; i < 30; ++i) EnemyFrame();
  EXPECT_EQ(CountKind(69), 17);

  Enemies(kState, 16) = kEnemyDying;
  const std::map<int, SegmentDeath> deaths = WatchSegments(69, 300);
  for (const auto& [slot, d] : deaths) {
    const int wait = std::max(0, (10 - d.toTip) * 12);
    EXPECT_EQ(d.stepFrame, wait + 1) << "segment " << d.toTip;
    EXPECT_EQ(d.freedFrame, wait + 30) << "segment " << d.toTip;
  }
  EXPECT_EQ(deaths.size(), 17u);
  EXPECT_EQ(CountKind(69), 0);
  EXPECT_EQ(StageResult, 0);
}

TEST_F(Assemblies, Kind37ClockRunsTo1280) {
  PlaceKind(kSlot, 37, 0);
  StartPhase1(kSlot, 1023);
  EnemyFrame();
  EXPECT_EQ(Enemies(kFireClock, kSlot), 1024);
  TakeBullets();
  // The wing-tip rings fire at 1025, a value a 1024 clock never reaches.
  EnemyFrame();
  EXPECT_EQ(TakeBullets(), 128);
  StartPhase1(kSlot, 1279);
  EnemyFrame();
  EXPECT_EQ(Enemies(kFireClock, kSlot), 0);
}

TEST_F(Assemblies, MidbossStopsTheMapAndLeavingRestoresItWithoutScore) {
  for (int kind : {33, 37, 41, 54, 61, 68}) {
    SetUp();
    PlaceKind(16, kind, 0);
    EXPECT_EQ(StageResult, 1) << "kind " << kind;
    StartPhase1(16, 0, 2400);
    Enemies(kY, 16) = 500 * 1024;
    int frames = 0;
    bool died = false;
    while (Enemies(kState, 16) != kEnemyFree && frames < 2000) {
      EXPECT_EQ(StageResult, 1) << "kind " << kind;
      EnemyFrame();
      died = died || Enemies(kState, 16) == kEnemyDying;
      ++frames;
    }
    EXPECT_EQ(Enemies(kState, 16), kEnemyFree) << "kind " << kind;
    EXPECT_FALSE(died) << "kind " << kind << " left through a death, not off the field";
    EXPECT_EQ(StageResult, 0) << "kind " << kind;
    for (int part : {53, 55, 59, 62, 69}) EXPECT_EQ(CountKind(part), 0) << "kind " << kind;
  }
}

TEST_F(Assemblies, MidbossDeathClearsBulletsOnceAtFrame100) {
  PlaceKind(16, 41, 0);
  StartPhase1(16, 0);
  Enemies(kState, 16) = kEnemyDying;
  for (int i = 0; i < 100; ++i) EnemyFrame();
  Bullets(kState, 5) = 2;
  EnemyFrame();  // the death timer reads 100 before this frame's step
  EXPECT_EQ(Bullets(kState, 5), 3);
  EXPECT_EQ(Bullets(kAnimFrame, 5), 5);
  EXPECT_EQ(ShakeTimer, 100);
  Bullets(kState, 6) = 2;
  EnemyFrame();
  EXPECT_EQ(Bullets(kState, 6), 2);
  EXPECT_EQ(StageResult, 0);
}

TEST_F(Assemblies, Kind2LineStringsOutEightFramesApart) {
  PlaceKind(0, 2, 0);
  ASSERT_EQ(CountKind(2), 17);
  // The followers count down from 8k in the frame they are made, the leader
  // takes off in the frame after its start.
  std::vector<int> takeOff(17, -1);
  for (int frame = 1; frame <= 140; ++frame) {
    EnemyFrame();
    for (int slot = 0; slot < 17; ++slot) {
      if (takeOff[slot] < 0 && Enemies(kPhase, slot) == 1) takeOff[slot] = frame;
    }
  }
  EXPECT_EQ(takeOff[0], 1);
  EXPECT_EQ(takeOff[1], 1);  // follower 0 waits for nothing
  for (int k = 1; k < 16; ++k) EXPECT_EQ(takeOff[k + 1], 8 * k) << "follower " << k;
}

TEST_F(Assemblies, Kind2LeaderFiresFromAheadEvery256Frames) {
  PlaceKind(0, 2, 0);
  for (int slot = 1; slot < 17; ++slot) Enemies(kState, slot) = 0;  // the leader alone
  // Held in place, so that it does not fly off during the wait.
  auto frame = [] {
    Enemies(kX, 0) = 0;
    Enemies(kY, 0) = 100 * 1024;
    EnemyFrame();
  };
  frame();
  Enemies(kFireClock, 0) = 63;
  TakeBullets();
  frame();
  EXPECT_EQ(TakeBullets(), 1);
  for (int i = 0; i < 255; ++i) frame();
  EXPECT_EQ(TakeBullets(), 0);
  frame();
  EXPECT_EQ(TakeBullets(), 1);
}

TEST_F(Assemblies, Kind4CarriersHoldThreeOrbsAndLeaveWithThem) {
  PlaceKind(0, 4, 0, 2);
  EXPECT_EQ(CountKind(4), 17);
  EXPECT_EQ(CountKind(3), 51);
  EXPECT_EQ(Enemies(kAlpha, 0), 0);
  EXPECT_EQ(Enemies(kContactClass, 0), 1);
  for (int i = 0; i < 3; ++i) EnemyFrame();
  // The middle orb sits on its carrier; the outer ones 45 pixels out.
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    if (Enemies(kState, slot) == 0 || Enemies(kKind, slot) != 3) continue;
    const int carrier = Enemies(kParent, slot);
    EXPECT_EQ(Enemies(kKind, carrier), 4);
    EXPECT_EQ(Enemies(FormationField::kOrbRadius, slot),
              Enemies(FormationField::kOrbSide, slot) == 0 ? 0 : 360);
  }
  // A carrier past the bottom takes its own orbs, not the others'.
  const int leader = 0;
  Enemies(kY, leader) = 800 * 1024;
  EnemyFrame();
  EXPECT_EQ(CountKind(4), 16);
  EXPECT_EQ(CountKind(3), 48);
}

TEST_F(Assemblies, DyingBlobSplitsIntoFourSmallerBlobsTwice) {
  PlaceKind(kSlot, 60, 0);
  StartPhase1(kSlot, 0);
  Enemies(kState, kSlot) = kEnemyDying;
  EnemyFrame();
  EXPECT_EQ(CountKind(60), 1);
  EnemyFrame();
  ASSERT_EQ(CountKind(60), 5);
  int size1 = -1;
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    if (slot == kSlot || Enemies(kState, slot) == 0 || Enemies(kKind, slot) != 60) continue;
    EXPECT_EQ(Enemies(kAnimFrame, slot), 1);
    EXPECT_EQ(Enemies(kHealth, slot), 200);
    EXPECT_EQ(Enemies(kHalfWidth, slot), 48);
    size1 = slot;
  }
  ASSERT_GE(size1, 0);
  Enemies(kState, size1) = kEnemyDying;
  Enemies(kDeathTimer, size1) = 0;
  EnemyFrame();
  EnemyFrame();
  int size2 = 0;
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    size2 += Enemies(kState, slot) != 0 && Enemies(kKind, slot) == 60 &&
             Enemies(kAnimFrame, slot) == 2 && Enemies(kHalfWidth, slot) == 24;
  }
  EXPECT_EQ(size2, 4);
}

}  // namespace
