/*
 * Builds the trigonometry tables and a fixed permutation of 0..1023 used as random numbers, and
 * works on angles and circle hits in the stage's integer units.
 */
#include "core/fixed_math.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/object_pool.h"

int32_t SinTable[1024];
int32_t CosTable[1024];
int32_t RandomTable[1024];
int32_t RandomIndex;

void BuildTrigTables() {
  for (int i = 0; i < 1024; ++i) {
    // Entry i holds angle i + 1, so entry 255 is a quarter turn and gives a sine of 128.
    const double theta = 2.0 * M_PI * (i + 1) / 1024.0;
    SinTable[i] = static_cast<int32_t>(std::trunc(128.0 * std::sin(theta)));
    CosTable[i] = static_cast<int32_t>(std::trunc(128.0 * std::cos(theta)));
  }
}

void ShuffleRandomTable() {
  for (int i = 0; i < 1024; ++i) RandomTable[i] = i;
  int32_t s = 0;
  // Swapping only permutes the table, so each of 0..1023 appears exactly once, in the same order
  // on every run.
  for (int i = 0; i < 4096; ++i) {
    s += i;
    if (i % 16 == 1) s += 1;
    std::swap(RandomTable[s % 1024], RandomTable[i % 1024]);
  }
}

int NextRandom() {
  // Masking keeps even a damaged cursor inside the table.
  RandomIndex = (RandomIndex + 1) & 1023;
  return RandomTable[RandomIndex];
}

int CircleHit(int x1, int y1, int r1, int x2, int y2, int r2) {
  // Positions are turned into whole pixels before subtracting. Touching circles do not count as a
  // hit.
  const int64_t dx = x1 / 1024 - x2 / 1024;
  const int64_t dy = y1 / 1024 - y2 / 1024;
  const int64_t r = std::llabs(int64_t(r1) + r2);
  return dx * dx + dy * dy < r * r ? 1 : 0;
}

int AngleTo(int x1, int y1, int x2, int y2) {
  double dx = double(x1) - double(x2);
  const double dy = double(y1) - double(y2);
  if (dx == 0) dx = 1;
  // 162.97 is 1024 / (2 pi), which turns radians into 1024ths of a turn.
  int t = static_cast<int>(std::trunc(std::atan(dy / dx) * 162.974661726101));
  if (dx < 0) {
    t += 512;
  } else if (dy < 0) {
    t += 1024;
  }
  return ((t % 1024) + 1024) % 1024;
}

int AngleDiff(int a, int b) {
  // For example, a = 10 and b = 1000 gives -990, which becomes 34.
  int d = a - b;
  if (d > 512) d -= 1024;
  if (d < -512) d += 1024;
  return d;
}

// (a + 8192) mod 1024 for every a the game produces, and still an index of
// the trig tables for any other a.
int Sign(int v) { return (v > 0) - (v < 0); }

double Square(double x) { return x * x; }

void StepAnimation(ObjectPool& pool, int slot, int period) {
  pool.f[kAnimCounter][slot] += 1;
  // With a period of 3, the frame advances on every fourth call.
  if (pool.f[kAnimCounter][slot] > period) {
    pool.f[kAnimFrame][slot] += 1;
    pool.f[kAnimCounter][slot] = 0;
  }
}
