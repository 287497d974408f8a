// Air enemies and midbosses: each volley at its clock value, held back by
// the special attack; kind 31's fan without a hold test; the death of each
// kind (duration and sound); leaving the field.
#include <gtest/gtest.h>

#include "stage/enemies/enemy_fields.h"
#include "stage/pools.h"
#include "stage/world_state.h"
#include "tests/catalogue/catalogue_world.h"

using enum EnemyField;

namespace {

class AirKinds : public CatalogueWorld {};

// Where the map places the large kinds; parts find free slots both ways.
constexpr int kSlot = 64;

struct VolleyCase {
  int kind;
  int clockBefore;  // fireClock one step before the volley
  int phaseTimer;
  int bullets;      // bullets made by the volley
  int childKind;    // children launched by it (kind), or 0
  int children;
  int sound;        // the volley's sound, the last one played in the frame
};

constexpr VolleyCase kVolleys[] = {
    {30, 63, 0, 20, 0, 0, 26},      // four waves of a five-way fan
    {32, 62, 0, 2, 0, 0, 27},       // clock steps by 2
    {34, 63, 0, 24, 0, 0, 26},      // two guns, four waves of three
    {35, 63, 0, 1, 0, 0, 27},       // one ring dropper
    {36, 62, 0, 4, 0, 0, 28},       // four bursters, clock steps by 2
    {38, 63, 0, 3, 0, 0, 27},
    {39, 63, 0, 48, 0, 0, 25},
    {40, 62, 0, 64, 0, 0, 29},      // the pulsing ring (the bombs come at 0 mod 128)
    {50, 63, 0, 21, 0, 0, 27},
    {51, 63, 0, 0, 500, 3, 27},     // three drones
    {52, 63, 0, 0, 502, 2, 28},
    {56, 62, 0, 12, 0, 0, 26},      // fires at 63
    {57, 63, 0, 96, 0, 0, 25},
    {58, 63, 0, 2, 0, 0, 25},       // two chain heads
    {63, 71, 0, 2, 0, 0, 26},       // multiples of 8 past 64
    {65, 127, 0, 5, 0, 0, 26},      // multiples of 8 past 120 of 160
    {66, 3, 0, 2, 0, 0, 27},        // every fourth frame
    {33, 63, 0, 1, 0, 0, 30},       // the rotating emitter at the player
    {37, 0, 0, 2, 0, 0, 29},        // shoulder ring droppers at 1
    {41, 383, 0, 35, 0, 0, 29},     // helix triple and the meander ring
    {54, 63, 0, 9, 503, 10, 26},    // missiles from both launchers and the crest's fan
    {61, 159, 0, 18, 0, 0, 26},     // triples from both lower guns
    {68, 3, 0, 6, 0, 0, 26},        // the shoulder triples
};

TEST_F(AirKinds, EachVolleyComesAtItsClockValueAndTheSpecialHoldsItBack) {
  for (const VolleyCase& c : kVolleys) {
    for (bool held : {false, true}) {
      SetUp();
      PlaceKind(kSlot, c.kind, 0);
      ASSERT_EQ(Enemies(kState, kSlot), kEnemyAlive) << "kind " << c.kind;
      TakeBullets();
      const int childrenBefore = c.childKind ? CountKind(c.childKind) : 0;
      StartPhase1(kSlot, c.clockBefore, c.phaseTimer);
      if (held) {
        CurrentGame.specialTimer = 100;
        RunFrameCounter = 400;  // the next frame, 401, is held
      }
      ClearSounds();
      EnemyFrame();
      const int children = c.childKind ? CountKind(c.childKind) - childrenBefore : 0;
      if (held) {
        EXPECT_EQ(TakeBullets(), 0) << "kind " << c.kind << " fired in a held frame";
        EXPECT_EQ(children, 0) << "kind " << c.kind;
        EXPECT_TRUE(PlayedEffects().empty()) << "kind " << c.kind;
      } else {
        EXPECT_EQ(TakeBullets(), c.bullets) << "kind " << c.kind;
        EXPECT_EQ(children, c.children) << "kind " << c.kind;
        ASSERT_FALSE(PlayedEffects().empty()) << "kind " << c.kind;
        EXPECT_EQ(PlayedEffects().back(), c.sound) << "kind " << c.kind;
      }
    }
  }
}

TEST_F(AirKinds, NoVolleyOneFrameEarlyOrLate) {
  for (const VolleyCase& c : kVolleys) {
    for (int shift : {-1, 1}) {
      SetUp();
      PlaceKind(kSlot, c.kind, 0);
      TakeBullets();
      StartPhase1(kSlot, c.clockBefore + shift, c.phaseTimer);
      EnemyFrame();
      EXPECT_EQ(TakeBullets(), 0) << "kind " << c.kind << " shift " << shift;
    }
  }
}

// The second fan of 31 tests no hold: during the special its clock stays at
// 64 through three held frames, so the fan comes four times in a row.
TEST_F(AirKinds, Kind31SecondFanRepeatsThroughHeldFrames) {
  PlaceKind(kSlot, 31, 0);
  StartPhase1(kSlot, 63);
  CurrentGame.specialTimer = 1000;
  RunFrameCounter = 399;  // frame 400 is unheld, 401..403 held, 404 unheld
  TakeBullets();
  std::vector<int> perFrame;
  for (int i = 0; i < 6; ++i) {
    EnemyFrame();
    perFrame.push_back(TakeBullets());
  }
  EXPECT_EQ(perFrame, (std::vector<int>{59, 9, 9, 9, 0, 0}));
  EXPECT_EQ(Enemies(kFireClock, kSlot), 65);
}

TEST_F(AirKinds, VolleysOnlyInThePhaseAfterTheApproach) {
  PlaceKind(kSlot, 30, 0);
  Enemies(kFireClock, kSlot) = 63;
  EnemyFrame();  // still approaching
  EXPECT_EQ(TakeBullets(), 0);
}

struct DeathCase {
  int kind;
  int frames;  // dying frames until the slot is free: duration + 1
  int sound;
};

constexpr DeathCase kDeaths[] = {
    {2, 9, 11},    {30, 5, 11},   {31, 61, 13},  {32, 61, 13},  {34, 61, 12},  {35, 61, 13},
    {36, 61, 13},  {38, 61, 13},  {39, 61, 13},  {40, 129, 14}, {50, 61, 12},  {51, 61, 13},
    {52, 61, 13},  {56, 61, 12},  {57, 61, 13},  {58, 61, 13},  {60, 5, 13},   {63, 21, 13},
    {65, 21, 13},  {66, 101, 13}, {33, 201, 14}, {37, 201, 14}, {41, 201, 13}, {54, 201, 13},
    {61, 201, 13}, {68, 201, 13},
};

TEST_F(AirKinds, EachKindDiesWithItsDurationAndSound) {
  for (const DeathCase& c : kDeaths) {
    SetUp();
    PlaceKind(kSlot, c.kind, 0);
    StartPhase1(kSlot, 500);
    Enemies(kState, kSlot) = kEnemyDying;
    Players(kX, 0) = 0;
    Players(kY, 0) = 100 * 1024;  // within 160 pixels: no revenge fan
    ClearSounds();
    int frames = 0;
    while (Enemies(kState, kSlot) == kEnemyDying && frames < 1000) {
      EnemyFrame();
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << "kind " << c.kind;
    ASSERT_FALSE(PlayedEffects().empty()) << "kind " << c.kind;
    EXPECT_EQ(PlayedEffects().front(), c.sound) << "kind " << c.kind;
  }
}

TEST_F(AirKinds, RevengeFanInTheFifthDyingFrameUnlessThePlayerIsClose) {
  for (int kind : {63, 65, 66}) {
    for (bool close : {false, true}) {
      SetUp();
      PlaceKind(kSlot, kind, 0);
      StartPhase1(kSlot, 500);
      Enemies(kY, kSlot) = 64 * 1024;
      Players(kY, 0) = (close ? 200 : 400) * 1024;
      Enemies(kState, kSlot) = kEnemyDying;
      TakeBullets();
      std::vector<int> perFrame;
      for (int i = 0; i < 6; ++i) {
        EnemyFrame();
        perFrame.push_back(TakeBullets());
      }
      const std::vector<int> expected =
          close ? std::vector<int>{0, 0, 0, 0, 0, 0} : std::vector<int>{0, 0, 0, 0, 5, 0};
      EXPECT_EQ(perFrame, expected) << "kind " << kind << (close ? " close" : " far");
    }
  }
}

TEST_F(AirKinds, LeavingTheFieldFreesWithoutScore) {
  struct LeaveCase {
    int kind;
    int yPixels;  // just beyond its exit
    int vy;
  };
  for (const LeaveCase& c : {LeaveCase{30, 545, 4096}, LeaveCase{31, 545, 4096},
                             LeaveCase{40, 609, 4096}, LeaveCase{32, -257, -4096},
                             LeaveCase{36, -65, -4096}, LeaveCase{66, -513, -4096}}) {
    SetUp();
    PlaceKind(kSlot, c.kind, 0);
    StartPhase1(kSlot, 500, 5000);
    Enemies(kY, kSlot) = c.yPixels * 1024;
    Enemies(kVy, kSlot) = c.vy;
    for (int i = 0; i < 12; ++i) EnemyFrame();
    EXPECT_EQ(Enemies(kState, kSlot), kEnemyFree) << "kind " << c.kind;
    EXPECT_EQ(CurrentGame.score, 0);
    // Its parts leave with it.
    for (int part : {64, 67}) EXPECT_EQ(CountKind(part), 0) << "kind " << c.kind;
  }
}

TEST_F(AirKinds, ClimbersAreNotFreedWhileTheyComeIn) {
  for (int kind : {36, 52, 58}) {
    SetUp();
    PlaceKind(kSlot, kind, 0);
    EnemyFrame();
    EXPECT_EQ(Enemies(kState, kSlot), kEnemyAlive) << "kind " << kind;
  }
}

}  // namespace
