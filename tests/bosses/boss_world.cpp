/*
 * Drives the enemy side of the stage one frame at a time for boss tests: a spawn-list entry is
 * queued with its Y set to minus the current layer's Y so it is due at once, a frame places it,
 * and the lookups then find bosses and parts by kind. The frame counter, spawn list and pools are
 * shared globals, so these helpers act on whatever world the fixture set up.
 */
#include "tests/bosses/boss_world.h"

#include "stage/enemies/bullets.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/pools.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

using enum EnemyField;

void BossWorld::SetUp() {
  EnemyWorld::SetUp();
  // State 0 keeps the ship out of reach of the bullets, as the header says.
  Players(kState, 0) = 0;
}

int ArriveByCode(int code, int kind, int xPixels) {
  SpawnCode[SpawnCount] = code;
  // Pixel positions are stored times 1024, so 10 pixels become 10240.
  SpawnX[SpawnCount] = xPixels * 1024;
  SpawnY[SpawnCount] = -Layers(kY, CurrentLayer);
  SpawnParam[SpawnCount] = 0;
  SpawnCount += 1;
  // The new enemy exists only after this frame runs, so the lookup must follow it.
  Frame();
  return FindKind(kind);
}

void Frame() {
  RunFrameCounter += 1;
  UpdateEnemies(Players);
  UpdateBullets(Players);
  UpdateEffects();
}

int FramesUntil(const std::function<bool()>& done, int limit) {
  for (int n = 1; n <= limit; ++n) {
    Frame();
    if (done()) return n;
  }
  return -1;
}

void Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

void Kill(int slot) {
  // Health -1, the dying state and a zeroed timer make the death sequence start from its first
  // frame.
  Enemies(kHealth, slot) = -1;
  Enemies(kState, slot) = kEnemyDying;
  Enemies(kDeathTimer, slot) = 0;
}

int Count(int kind) { return LiveOfKind(EnemyPool, kind); }

int FindKind(int kind) {
  for (int i = 0; i < EnemyPool.count; ++i) {
    if (Enemies(kState, i) != 0 && Enemies(kKind, i) == kind) return i;
  }
  return -1;
}

int BulletsOfKind(int kind) { return LiveOfKind(BulletPool, kind); }
