// Integer units of stage play: positions in 1/1024 pixel, angles 0..1023 per
// turn (0 right, 256 down), speed 8 = one pixel per frame. The random table
// is the only source of randomness while a stage runs.
#pragma once

#include <cstdint>

struct ObjectPool;

extern int32_t SinTable[1024];  // trunc(128 sin(2 pi (i + 1) / 1024))
extern int32_t CosTable[1024];  // trunc(128 cos(2 pi (i + 1) / 1024))
extern int32_t RandomTable[1024];
extern int32_t RandomIndex;

void BuildTrigTables();
void ShuffleRandomTable();
int NextRandom();

int CircleHit(int x1, int y1, int r1, int x2, int y2, int r2);
int AngleTo(int x1, int y1, int x2, int y2);
int AngleDiff(int a, int b);
// a mod 1024 for any int, so a wrapped angle always indexes the tables.
inline int WrapAngle(int a) { return a & 1023; }
int Sign(int v);
// v raised to lo if below it, then lowered to hi if above it (so hi wins
// when the bounds cross).
inline int Clamp(int v, int lo, int hi) {
  if (v < lo) v = lo;
  return v > hi ? hi : v;
}
double Square(double x);
void StepAnimation(ObjectPool& pool, int slot, int period);
