#include "tests/catalogue/catalogue_world.h"

#include "platform/headless/headless_kit.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/world_state.h"

using namespace EnemyField;

void CatalogueWorld::ClearSounds() { headless::ClearSoundLog(); }

void PlaceKind(int slot, int kind, int xPixels, int param) {
  ObjectPool& e = EnemyPool;
  e.f[kState][slot] = kEnemyPlaced;
  e.f[kKind][slot] = kind;
  e.f[kX][slot] = xPixels * 1024;
  e.f[kY][slot] = 0;
  e.f[kSpawnParam][slot] = param;
  EnemyFrame();
}

void EnemyFrame() {
  RunFrameCounter += 1;
  UpdateEnemies(PlayerPool);
}

int TakeBullets() {
  int n = 0;
  for (int slot = 0; slot < BulletPool.count; ++slot) {
    if (BulletPool.f[kState][slot] != 0) ++n;
    BulletPool.f[kState][slot] = 0;
  }
  return n;
}

int CountKind(int kind) {
  int n = 0;
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    n += EnemyPool.f[kState][slot] != 0 && EnemyPool.f[kKind][slot] == kind;
  }
  return n;
}

int FindKind(int kind) {
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    if (EnemyPool.f[kState][slot] != 0 && EnemyPool.f[kKind][slot] == kind) return slot;
  }
  return -1;
}

void StartPhase1(int slot, int fireClock, int phaseTimer) {
  EnemyPool.f[kPhase][slot] = 1;
  EnemyPool.f[kFireClock][slot] = fireClock;
  EnemyPool.f[kPhaseTimer][slot] = phaseTimer;
  EnemyPool.f[kY][slot] = 100 * 1024;
}
