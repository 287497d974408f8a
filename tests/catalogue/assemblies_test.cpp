// Assemblies: the arm of 66 and the rope of 68 bursting segment by
// segment, the formations' lines and orbs, the splitting blob, and the
// midbosses' hold on the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "stage/enemies/enemy_fields.h"
#include "stage/world_state.h"
#include "tests/catalogue/catalogue_world.h"

using namespace EnemyField;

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
    if (EnemyPool.f[kState][slot] != 0 && EnemyPool.f[kKind][slot] == kind) {
      bySlot[slot].toTip = EnemyPool.f[PartField::kToTip][slot];
    }
  }
  for (int frame = 1; frame <= frames; ++frame) {
    EnemyFrame();
    for (auto& [slot, death] : bySlot) {
      const int state = EnemyPool.f[kState][slot];
      if (state == kEnemyDying && EnemyPool.f[kDeathTimer][slot] > 0 && !dyingSince.count(slot)) {
        dyingSince[slot] = frame;
      }
      if (!dyingSince.count(slot)) continue;
      const int age = frame - dyingSince[slot] + 1;
      if (death.stepFrame < 0 && state == kEnemyDying && EnemyPool.f[kDeathTimer][slot] >= 2) {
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

  EnemyPool.f[kState][kSlot] = kEnemyDying;
  PlayerPool.f[kY][0] = EnemyPool.f[kY][kSlot];  // close: no revenge fan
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
    if (EnemyPool.f[kState][slot] != 0 && EnemyPool.f[kKind][slot] == 69) {
      toTips.push_back(EnemyPool.f[PartField::kToTip][slot]);
    }
  }
  std::sort(toTips.begin(), toTips.end());
  for (int i = 0; i <= 16; ++i) EXPECT_EQ(toTips[i], i);
  for (int i = 0; i < 30; ++i) EnemyFrame();
  EXPECT_EQ(CountKind(69), 17);

  EnemyPool.f[kState][16] = kEnemyDying;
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
  EXPECT_EQ(EnemyPool.f[kFireClock][kSlot], 1024);
  TakeBullets();
  // The wing-tip rings fire at 1025, a value a 1024 clock never reaches.
  EnemyFrame();
  EXPECT_EQ(TakeBullets(), 128);
  StartPhase1(kSlot, 1279);
  EnemyFrame();
  EXPECT_EQ(EnemyPool.f[kFireClock][kSlot], 0);
}

TEST_F(Assemblies, MidbossStopsTheMapAndLeavingRestoresItWithoutScore) {
  for (int kind : {33, 37, 41, 54, 61, 68}) {
    SetUp();
    PlaceKind(16, kind, 0);
    EXPECT_EQ(StageResult, 1) << "kind " << kind;
    StartPhase1(16, 0, 2400);
    EnemyPool.f[kY][16] = 500 * 1024;
    int frames = 0;
    bool died = false;
    while (EnemyPool.f[kState][16] != kEnemyFree && frames < 2000) {
      EXPECT_EQ(StageResult, 1) << "kind " << kind;
      EnemyFrame();
      died = died || EnemyPool.f[kState][16] == kEnemyDying;
      ++frames;
    }
    EXPECT_EQ(EnemyPool.f[kState][16], kEnemyFree) << "kind " << kind;
    EXPECT_FALSE(died) << "kind " << kind << " left through a death, not off the field";
    EXPECT_EQ(StageResult, 0) << "kind " << kind;
    for (int part : {53, 55, 59, 62, 69}) EXPECT_EQ(CountKind(part), 0) << "kind " << kind;
  }
}

TEST_F(Assemblies, MidbossDeathClearsBulletsOnceAtFrame100) {
  PlaceKind(16, 41, 0);
  StartPhase1(16, 0);
  EnemyPool.f[kState][16] = kEnemyDying;
  for (int i = 0; i < 100; ++i) EnemyFrame();
  BulletPool.f[kState][5] = 2;
  EnemyFrame();  // the death timer reads 100 before this frame's step
  EXPECT_EQ(BulletPool.f[kState][5], 3);
  EXPECT_EQ(BulletPool.f[kAnimFrame][5], 5);
  EXPECT_EQ(ShakeTimer, 100);
  BulletPool.f[kState][6] = 2;
  EnemyFrame();
  EXPECT_EQ(BulletPool.f[kState][6], 2);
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
      if (takeOff[slot] < 0 && EnemyPool.f[kPhase][slot] == 1) takeOff[slot] = frame;
    }
  }
  EXPECT_EQ(takeOff[0], 1);
  EXPECT_EQ(takeOff[1], 1);  // follower 0 waits for nothing
  for (int k = 1; k < 16; ++k) EXPECT_EQ(takeOff[k + 1], 8 * k) << "follower " << k;
}

TEST_F(Assemblies, Kind2LeaderFiresFromAheadEvery256Frames) {
  PlaceKind(0, 2, 0);
  for (int slot = 1; slot < 17; ++slot) EnemyPool.f[kState][slot] = 0;  // the leader alone
  // Held in place, so that it does not fly off during the wait.
  auto frame = [] {
    EnemyPool.f[kX][0] = 0;
    EnemyPool.f[kY][0] = 100 * 1024;
    EnemyFrame();
  };
  frame();
  EnemyPool.f[kFireClock][0] = 63;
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
  EXPECT_EQ(EnemyPool.f[kAlpha][0], 0);
  EXPECT_EQ(EnemyPool.f[kContactClass][0], 1);
  for (int i = 0; i < 3; ++i) EnemyFrame();
  // The middle orb sits on its carrier; the outer ones 45 pixels out.
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    if (EnemyPool.f[kState][slot] == 0 || EnemyPool.f[kKind][slot] != 3) continue;
    const int carrier = EnemyPool.f[kParent][slot];
    EXPECT_EQ(EnemyPool.f[kKind][carrier], 4);
    EXPECT_EQ(EnemyPool.f[FormationField::kOrbRadius][slot],
              EnemyPool.f[FormationField::kOrbSide][slot] == 0 ? 0 : 360);
  }
  // A carrier past the bottom takes its own orbs, not the others'.
  const int leader = 0;
  EnemyPool.f[kY][leader] = 800 * 1024;
  EnemyFrame();
  EXPECT_EQ(CountKind(4), 16);
  EXPECT_EQ(CountKind(3), 48);
}

TEST_F(Assemblies, DyingBlobSplitsIntoFourSmallerBlobsTwice) {
  PlaceKind(kSlot, 60, 0);
  StartPhase1(kSlot, 0);
  EnemyPool.f[kState][kSlot] = kEnemyDying;
  EnemyFrame();
  EXPECT_EQ(CountKind(60), 1);
  EnemyFrame();
  ASSERT_EQ(CountKind(60), 5);
  int size1 = -1;
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    if (slot == kSlot || EnemyPool.f[kState][slot] == 0 || EnemyPool.f[kKind][slot] != 60) continue;
    EXPECT_EQ(EnemyPool.f[kAnimFrame][slot], 1);
    EXPECT_EQ(EnemyPool.f[kHealth][slot], 200);
    EXPECT_EQ(EnemyPool.f[kHalfWidth][slot], 48);
    size1 = slot;
  }
  ASSERT_GE(size1, 0);
  EnemyPool.f[kState][size1] = kEnemyDying;
  EnemyPool.f[kDeathTimer][size1] = 0;
  EnemyFrame();
  EnemyFrame();
  int size2 = 0;
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    size2 += EnemyPool.f[kState][slot] != 0 && EnemyPool.f[kKind][slot] == 60 &&
             EnemyPool.f[kAnimFrame][slot] == 2 && EnemyPool.f[kHalfWidth][slot] == 24;
  }
  EXPECT_EQ(size2, 4);
}

}  // namespace
