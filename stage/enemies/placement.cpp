// Enemies enter from the map's placement list as the map scrolls.
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

using namespace EnemyField;

namespace {
struct Placement {
  int code;
  int kind;
  int firstSlot;  // large enemies and bosses search from higher slots
};

constexpr Placement kPlacements[] = {
    {1, 2, 0},      {2, 4, 0},      {16, 101, 32},  {17, 102, 32},   {18, 103, 32},
    {19, 105, 32},  {32, 106, 64},  {33, 30, 0},    {34, 31, 0},     {35, 32, 0},
    {36, 33, 0},    {37, 1000, 64}, {48, 107, 64},  {49, 34, 0},     {50, 35, 0},
    {51, 36, 0},    {52, 37, 0},    {53, 1010, 64}, {64, 108, 80},   {65, 38, 16},
    {66, 39, 16},   {67, 40, 0},    {68, 41, 0},    {69, 1020, 64},  {80, 109, 80},
    {81, 50, 16},   {82, 51, 16},   {83, 52, 32},   {84, 54, 16},    {85, 1030, 64},
    {96, 110, 80},  {97, 56, 16},   {98, 57, 16},   {99, 58, 32},    {100, 61, 16},
    {101, 1040, 64}, {102, 60, 64}, {112, 112, 80}, {113, 63, 16},   {114, 65, 16},
    {115, 114, 64}, {116, 68, 16},  {117, 1050, 128}, {118, 113, 64}, {119, 66, 64},
};

const Placement* FindPlacement(int code) {
  for (const Placement& p : kPlacements) {
    if (p.code == code) return &p;
  }
  return nullptr;
}

int FreeSlotFrom(int first) {
  for (int slot = first; slot < EnemyPool.count; ++slot) {
    if (EnemyPool.f[kState][slot] == kEnemyFree) return slot;
  }
  return -1;
}
}  // namespace

void PlaceFromMap() {
  if (SpawnCursor < 0 || SpawnCursor >= SpawnCount || SpawnCursor >= kSpawnEntries) return;
  const ObjectPool& layers = LayerPool;
  if (int64_t(SpawnY[SpawnCursor]) + layers.f[kY][CurrentLayer] <= -0x20000) return;

  // A code outside the table names no enemy: the entry is passed over
  // rather than left as a placeholder that would hold a slot for nothing.
  const Placement* placement = FindPlacement(SpawnCode[SpawnCursor]);
  if (placement == nullptr) {
    SpawnCursor += 1;
    return;
  }
  const int slot = FreeSlotFrom(placement->firstSlot);
  if (slot < 0) return;  // the entry waits for a free slot

  ObjectPool& e = EnemyPool;
  e.f[kState][slot] = kEnemyPlaced;
  e.f[kX][slot] = layers.f[kX][CurrentLayer] + SpawnX[SpawnCursor];
  e.f[kY][slot] = 0;
  e.f[kSpawnParam][slot] = SpawnParam[SpawnCursor];
  e.f[kKind][slot] = placement->kind;
  SpawnCursor += 1;
}
