#include "stage/enemies/enemy_engine.h"

#include <cstdlib>

#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/pool_math.h"
#include "stage/player.h"
#include "stage/world_state.h"

using namespace EnemyField;

namespace {
constexpr int kKeptFields[] = {kX, kY, kState, kKind, kGroup, kSpawnParam, kImage};

bool Kept(int field) {
  if (field >= kParts && field < kParts + 256) return true;
  for (int kept : kKeptFields) {
    if (field == kept) return true;
  }
  return false;
}

void TestContact(ObjectPool& players, int slot) {
  const ObjectPool& e = EnemyPool;
  if (ShipUntouchable(players, ActivePlayer) || CurrentGame.invulnTimer != 0 ||
      CurrentGame.gameOverCount != 0)
    return;
  if (e.f[kState][slot] != kEnemyAlive || e.f[kContactClass][slot] <= 8) return;
  const int p = ActivePlayer;
  const int64_t dx = std::llabs(int64_t(e.f[kX][slot]) - players.f[kX][p]);
  const int64_t dy = std::llabs(int64_t(e.f[kY][slot]) - players.f[kY][p]);
  if (dx < int64_t(players.f[kHalfWidth][p] + e.f[kHalfWidth][slot]) * 1024 &&
      dy < int64_t(players.f[kHalfHeight][p] + e.f[kHalfHeight][slot]) * 1024) {
    PlayerHit(players, p);
  }
}

// A kind nobody wrote a script for leaves at once, without score or drops.
void RunKind(int slot) {
  if (KindScript script = FindKindScript(EnemyPool.f[kKind][slot])) {
    script(slot);
  } else {
    EnemyPool.f[kState][slot] = kEnemyFree;
  }
}
}  // namespace

void ResetSlot(ObjectPool& pool, int slot) {
  for (int field = 0; field < ObjectPool::kFields; ++field) {
    if (!Kept(field)) pool.f[field][slot] = 0;
  }
  pool.f[kHalfWidth][slot] = 32;
  pool.f[kHalfHeight][slot] = 32;
  pool.f[kLayer][slot] = 4;
  pool.f[kContactClass][slot] = 1;
  pool.f[kScale][slot] = 0x10000;
  pool.f[kAlpha][slot] = 255;
}

void UpdateEnemies(ObjectPool& players) {
  PlaceFromMap();
  ObjectPool& e = EnemyPool;
  for (int slot = 0; slot < e.count; ++slot) {
    if (e.f[kState][slot] != kEnemyFree) {
      if (e.f[kHitFlash][slot] > 0) e.f[kHitFlash][slot] -= 1;
      RunKind(slot);
    }
    e.f[kImage][slot] = SpriteCell(EnemySpriteTable, 256, e.f[kImageRow][slot], e.f[kAnimFrame][slot]);
    TestContact(players, slot);
  }
}

int NewGroup(int slot) {
  EnemyPool.groupCounter += 1;
  EnemyPool.f[kGroup][slot] = EnemyPool.groupCounter;
  return EnemyPool.groupCounter;
}

int PlayerX() { return PlayerPool.f[kX][ActivePlayer]; }
int PlayerY() { return PlayerPool.f[kY][ActivePlayer]; }
int AimFrom(int x, int y) { return AngleTo(PlayerX(), PlayerY(), x, y); }

int PlayerWithin(int radius, int x, int y) {
  const int64_t dx = x / 1024 - PlayerX() / 1024;
  const int64_t dy = y / 1024 - PlayerY() / 1024;
  return dx * dx + dy * dy < int64_t(radius) * radius ? 1 : 0;
}

int FireHeld() { return CurrentGame.specialTimer > 0 && RunFrameCounter % 4 != 0 ? 1 : 0; }

void MuzzleFlash(int slot, int speed) {
  SpawnEffect(kEffectMuzzleFlash, 0, EnemyPool.f[kMuzzleX][slot], EnemyPool.f[kMuzzleY][slot],
              speed, speed, slot);
}
