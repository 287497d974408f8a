// Enemies enter from the map's placement list as the map scrolls.
#include "core/map_codes.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/pools.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

using enum EnemyField;

namespace {

int FreeSlotFrom(int first) {
  for (int slot = first; slot < EnemyPool.count; ++slot) {
    if (Enemies(kState, slot) == kEnemyFree) return slot;
  }
  return -1;
}
}  // namespace

void PlaceFromMap() {
  if (SpawnCursor < 0 || SpawnCursor >= SpawnCount || SpawnCursor >= kSpawnEntries) return;
  if (int64_t(SpawnY[SpawnCursor]) + Layers(kY, CurrentLayer) <= -0x20000) return;

  // A code outside the table names no enemy: the entry is passed over
  // rather than left as a placeholder that would hold a slot for nothing.
  const MapCode* placement = FindMapCode(SpawnCode[SpawnCursor]);
  if (placement == nullptr) {
    SpawnCursor += 1;
    return;
  }
  const int slot = FreeSlotFrom(placement->firstSlot);
  if (slot < 0) return;  // the entry waits for a free slot

  Enemies(kState, slot) = kEnemyPlaced;
  Enemies(kX, slot) = Layers(kX, CurrentLayer) + SpawnX[SpawnCursor];
  Enemies(kY, slot) = 0;
  Enemies(kSpawnParam, slot) = SpawnParam[SpawnCursor];
  Enemies(kKind, slot) = placement->kind;
  SpawnCursor += 1;
}
