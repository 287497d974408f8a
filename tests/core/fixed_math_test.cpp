/*
 * Checks the fixed-point helpers. These are sine and cosine tables of 1024 steps per turn scaled
 * by 128, and a shuffled table of 0..1023 that NextRandom reads through RandomIndex. There are
 * also angle helpers on the same 1024-step circle, Clamp, Sign, and circle hits on positions kept
 * in 1/1024 pixel units. The tables are global, so each of their tests calls BuildTrigTables or
 * ShuffleRandomTable first. The last two tests cover StepAnimation and how ObjectPool is
 * constructed and reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "core/fixed_math.h"
#include "core/object_pool.h"

namespace {

// Entry i holds angle i + 1, so SinTable[255] is sine of a quarter turn, 128, and CosTable[1023]
// is cosine of a full turn, 128.
TEST(TrigTables, EntryIHoldsAngleIPlusOne) {
  BuildTrigTables();
  EXPECT_EQ(SinTable[0], 0);  // 128 sin(2 pi / 1024) = 0.785, truncated
  EXPECT_EQ(SinTable[255], 128);
  EXPECT_EQ(SinTable[511], 0);
  EXPECT_EQ(SinTable[767], -128);
  EXPECT_EQ(CosTable[1023], 128);
  EXPECT_EQ(CosTable[511], -128);
  EXPECT_EQ(CosTable[255], 0);
  EXPECT_EQ(CosTable[0], 127);  // 127.998 truncates down
  // Truncation is toward zero on both sides: the tables are odd around 512.
  EXPECT_EQ(SinTable[10], 8);    // 128 sin(11/1024 turn) = 8.62
  // Entry 522 is angle 523, eleven steps past half a turn, so it mirrors entry 10 with the sign
  // flipped.
  EXPECT_EQ(SinTable[522], -8);
  for (int i = 0; i < 1024; ++i) {
    ASSERT_LE(std::abs(SinTable[i]), 128) << i;
    ASSERT_LE(std::abs(CosTable[i]), 128) << i;
  }
}

// The expected entries pin the fixed order, and sorting proves the table is a permutation of
// 0..1023.
TEST(RandomTable, IsTheFixedPermutation) {
  ShuffleRandomTable();
  const std::vector<int> first = {382, 897, 576, 445, 822, 951, 93, 797,
                                  232, 390, 258, 158, 801, 965, 30, 887};
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(RandomTable[i], first[i]) << i;
  EXPECT_EQ(RandomTable[1020], 418);
  EXPECT_EQ(RandomTable[1021], 467);
  EXPECT_EQ(RandomTable[1022], 500);
  EXPECT_EQ(RandomTable[1023], 106);
  std::vector<int> sorted(RandomTable, RandomTable + 1024);
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 1024; ++i) ASSERT_EQ(sorted[i], i);
}

// NextRandom moves RandomIndex on first and then reads. A start at 0 therefore returns entry 1
// (897), and a start at 1023 wraps to entry 0 (382).
TEST(RandomTable, DrawsAdvanceFirstThenRead) {
  ShuffleRandomTable();
  RandomIndex = 0;
  EXPECT_EQ(NextRandom(), 897);
  EXPECT_EQ(NextRandom(), 576);
  EXPECT_EQ(NextRandom(), 445);
  EXPECT_EQ(RandomIndex, 3);
  RandomIndex = 1023;
  EXPECT_EQ(NextRandom(), 382);  // wraps to entry 0
  EXPECT_EQ(RandomIndex, 0);
}

TEST(RandomTable, SameStartGivesSameSequence) {
  ShuffleRandomTable();
  auto draw = [] {
    RandomIndex = 0;
    std::vector<int> values;
    // 3000 draws pass the end of the table twice, so the repeat also covers wrapping.
    for (int i = 0; i < 3000; ++i) values.push_back(NextRandom());
    return values;
  };
  EXPECT_EQ(draw(), draw());
}

TEST(RandomTable, DamagedCursorStaysInsideTheTable) {
  ShuffleRandomTable();
  // A cursor outside 0..1023 is brought back inside, and the value returned is the entry at the
  // new cursor.
  for (int bad : {-5, 5000, INT_MIN + 1}) {
    RandomIndex = bad;
    const int v = NextRandom();
    EXPECT_GE(RandomIndex, 0);
    EXPECT_LT(RandomIndex, 1024);
    EXPECT_EQ(v, RandomTable[RandomIndex]);
  }
}

struct AngleCase {
  int x1, y1, x2, y2, angle;
};

// Angles run from the second point to the first, with y growing downward: a quarter turn points
// down and three quarters point up. The INT_MAX/INT_MIN case differs by more than 32 bits and
// still gives the diagonal 128.
TEST(AngleTo, PointsFromSecondToFirst) {
  const AngleCase cases[] = {
      {10240, 0, 0, 0, 0},          // right
      {0, 0, 10240, 0, 512},        // left
      {0, 1024000, 0, 0, 255},      // straight below: dx 0 counts as 1
      {0, -1024000, 0, 0, 769},     // straight above
      {0, 0, 0, 0, 0},              // equal points
      {1024, 1024, 0, 0, 128},      // down-right diagonal
      {-1024, 1024, 0, 0, 384},     // down-left
      {-1024, -1024, 0, 0, 640},    // up-left
      {1024, -1024, 0, 0, 896},     // up-right
      {0, 1, 0, 0, 128},            // a tiny step below with dx forced to 1
      {INT_MAX, INT_MAX, INT_MIN, INT_MIN, 128},  // no overflow in the difference
  };
  for (const AngleCase& c : cases) {
    EXPECT_EQ(AngleTo(c.x1, c.y1, c.x2, c.y2), c.angle)
        << c.x1 << "," << c.y1 << " from " << c.x2 << "," << c.y2;
  }
}

// The difference a - b is taken modulo 1024 into -512..512, and half a turn keeps the sign of the
// raw difference. So 0 - 1000 gives 24, 512 - 0 gives 512 and 0 - 512 gives -512.
TEST(AngleDiff, SignedShortestTurn) {
  const int cases[][3] = {
      {0, 1000, 24}, {1000, 0, -24}, {512, 0, 512}, {0, 512, -512},
      {513, 0, -511}, {100, 50, 50}, {0, 0, 0}, {1023, 1, -2},
  };
  for (const auto& c : cases) EXPECT_EQ(AngleDiff(c[0], c[1]), c[2]) << c[0] << " - " << c[1];
}

// Each result is the input modulo 1024 taken as non-negative: -1 gives 1023 and INT_MIN gives 0.
TEST(WrapAngle, AlwaysATableIndex) {
  const int cases[][2] = {
      {-1, 1023}, {1024, 0}, {0, 0}, {1023, 1023}, {-8192, 0}, {2047, 1023},
      {-8193, 1023},         // below the usual range: still an index
      {INT_MAX, 1023}, {INT_MIN, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapAngle(c[0]), c[1]) << c[0];
}

TEST(Clamp, RaisesToLowThenLowersToHigh) {
  const int cases[][4] = {
      // v, lo, hi, result
      {5, 0, 3, 3}, {-2, 0, 3, 0}, {2, 0, 3, 2}, {3, 0, 3, 3},
      {0, 0, 3, 0}, {5, 4, 1, 1},  {0, 4, 1, 1},  // crossed bounds: hi wins because it is applied
                                                  // last
  };
  for (const auto& c : cases) EXPECT_EQ(Clamp(c[0], c[1], c[2]), c[3]) << c[0];
}

TEST(Sign, ThreeWays) {
  EXPECT_EQ(Sign(-7), -1);
  EXPECT_EQ(Sign(0), 0);
  EXPECT_EQ(Sign(9), 1);
  // INT_MIN, which has no positive counterpart, still gives -1.
  EXPECT_EQ(Sign(INT_MIN), -1);
}

struct HitCase {
  int x1, y1, r1, x2, y2, r2, hit;
  const char* why;
};

// Positions are cut toward zero to whole pixels. A hit needs the pixel distance strictly below the
// sum of the radii's sizes, so the 3-4-5 case hits only when the radii sum to 6.
TEST(CircleHit, WholePixelsAndStrictOverlap) {
  const HitCase cases[] = {
      {0, 0, 0, 0, 0, 0, 0, "both radii 0 never hit, even on one point"},
      {1024, 0, 1, 1023, 0, 0, 0, "1/1024 apart across a border is one pixel: 1 < 1 fails"},
      {1024, 0, 2, 1023, 0, 0, 1, "one pixel apart, radius 2"},
      {1023, 0, 1, 0, 0, 0, 1, "same pixel after truncation"},
      {-1023, 0, 1, 1023, 0, 0, 1, "truncation toward zero: both are pixel 0"},
      {3 * 1024, 4 * 1024, 3, 0, 0, 2, 0, "distance 5 equals r: no hit"},
      {3 * 1024, 4 * 1024, 3, 0, 0, 3, 1, "distance 5 below r 6"},
      {3 * 1024, 4 * 1024, -3, 0, 0, -3, 1, "negative radii count by size"},
      {INT_MAX, INT_MAX, 1, INT_MIN, INT_MIN, 1, 0, "far apart without overflow"},
  };
  for (const HitCase& c : cases) EXPECT_EQ(CircleHit(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2), c.hit) << c.why;
}

// With period 2, the frame advances on the 3rd, 6th and 9th calls, starting from 0.
TEST(StepAnimation, AdvancesEveryPeriodPlusOneCalls) {
  static ObjectPool pool;
  ConstructPool(pool);
  std::vector<int> frames;
  for (int call = 0; call < 9; ++call) {
    StepAnimation(pool, 5, 2);
    frames.push_back(pool.f[kAnimFrame][5]);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3}));
  EXPECT_EQ(pool.f[kAnimFrame][4], 0);  // other slots untouched
}

TEST(ObjectPool, ResetClearsEverythingButCount) {
  static ObjectPool pool;
  ConstructPool(pool);
  EXPECT_EQ(pool.count, 1024);
  // Slot 1024 is indexed here, so the field arrays hold one slot past count.
  EXPECT_EQ(pool.f[kScale][1024], 0x10000);
  EXPECT_EQ(pool.f[kAlpha][0], 255);
  pool.count = 64;
  pool.f[kState][3] = 2;
  pool.list(3, 7) = 9;
  pool.table(3, 255) = 9;
  pool.historyX[3][127] = 9;
  pool.groupCounter = 10;
  pool.historyCursor = 5;
  // Every field, list, table, history entry and counter is zeroed, scale and alpha included. count
  // stays at 64 as set.
  ResetPool(pool);
  EXPECT_EQ(pool.count, 64);
  EXPECT_EQ(pool.f[kState][3], 0);
  EXPECT_EQ(pool.f[kScale][3], 0);
  EXPECT_EQ(pool.list(3, 7), 0);
  EXPECT_EQ(pool.table(3, 255), 0);
  EXPECT_EQ(pool.historyX[3][127], 0);
  EXPECT_EQ(pool.groupCounter, 0);
  EXPECT_EQ(pool.historyCursor, 0);
}

}  // namespace
