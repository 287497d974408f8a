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
int WrapAngle(int a);
int Sign(int v);
int Clamp(int v, int hi, int lo);
double Square(double x);
void StepAnimation(ObjectPool& pool, int slot, int period);
