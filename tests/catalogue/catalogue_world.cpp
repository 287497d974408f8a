/*
 * Step the enemy update in isolation for the catalogue tests. PlaceKind writes a placement the way
 * the map does and runs one EnemyFrame so the kind initialises. StartPhase1 then forces phase 1
 * with a chosen fire clock. TakeBullets counts the bullets in use and frees them all, so
 * successive calls count one frame's volley each.
 */
#include "tests/catalogue/catalogue_world.h"

#include "platform/headless/headless_kit.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/pools.h"
#include "stage/world_state.h"

using enum EnemyField;

void CatalogueWorld::ClearSounds() { headless::ClearSoundLog(); }

void PlaceKind(int slot, int kind, int xPixels, int param) {
  Enemies(kState, slot) = kEnemyPlaced;
  Enemies(kKind, slot) = kind;
  Enemies(kX, slot) = xPixels * 1024;
  Enemies(kY, slot) = 0;
  Enemies(kSpawnParam, slot) = param;
  EnemyFrame();
}

void EnemyFrame() {
  // The counter advances before the update, so checks on the frame number during the update see
  // the new frame, for example 401 after the counter was set to 400.
  RunFrameCounter += 1;
  UpdateEnemies(Players);
}

int TakeBullets() {
  int n = 0;
  for (int slot = 0; slot < BulletPool.count; ++slot) {
    if (Bullets(kState, slot) != 0) ++n;
    Bullets(kState, slot) = 0;
  }
  return n;
}

int CountKind(int kind) {
  int n = 0;
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    n += Enemies(kState, slot) != 0 && Enemies(kKind, slot) == kind;
  }
  return n;
}

int FindKind(int kind) {
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    if (Enemies(kState, slot) != 0 && Enemies(kKind, slot) == kind) return slot;
  }
  return -1;
}

void StartPhase1(int slot, int fireClock, int phaseTimer) {
  Enemies(kPhase, slot) = 1;
  Enemies(kFireClock, slot) = fireClock;
  Enemies(kPhaseTimer, slot) = phaseTimer;
  // Tests that need another height overwrite y after this call.
  Enemies(kY, slot) = 100 * 1024;
}
