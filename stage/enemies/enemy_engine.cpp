/*
 * Runs the enemy pool each frame: placing new enemies from the map, counting down hit flashes,
 * running each kind's script, refreshing every slot's sprite cell and testing the active player
 * against each enemy's box. ResetSlot clears a slot in any pool for reuse, keeping position,
 * identity, group, image and the 256 part fields, and the enemy and effect spawners call it before
 * writing their own fields. The small helpers read the active player's position for aiming, range
 * checks and muzzle flashes.
 */
#include "stage/enemies/enemy_engine.h"

#include <cstdlib>

#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/pool_math.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/world_state.h"

using enum EnemyField;

namespace {
constexpr EnemyView::Name kKeptFields[] = {kX, kY, kState, kKind, kGroup, kSpawnParam, kImage};

// Fields kParts..kParts + 255 and the listed fields survive a reset.
bool Kept(int field) {
  const int parts = static_cast<int>(kParts);
  if (field >= parts && field < parts + 256) return true;
  for (EnemyView::Name kept : kKeptFields) {
    if (field == kept.index()) return true;
  }
  return false;
}

// Contact is a box overlap in position units; it is skipped while the ship cannot be hit, while
// invulnerable or after game over, and for enemies whose contact class is 8 or less (children use
// 10, so they hurt).
void TestContact(PlayerView players, int slot) {
  if (ShipUntouchable(players, ActivePlayer) || CurrentGame.invulnTimer != 0 ||
      CurrentGame.gameOverCount != 0)
    return;
  if (Enemies(kState, slot) != kEnemyAlive || Enemies(kContactClass, slot) <= 8) return;
  const int p = ActivePlayer;
  const int64_t dx = std::llabs(int64_t(Enemies(kX, slot)) - players(kX, p));
  const int64_t dy = std::llabs(int64_t(Enemies(kY, slot)) - players(kY, p));
  // Example: player half width 4 and enemy half width 16 touch when the x gap is under 20 * 1024;
  // the 64-bit sums keep the gaps and products from overflowing.
  if (dx < int64_t(players(kHalfWidth, p) + Enemies(kHalfWidth, slot)) * 1024 &&
      dy < int64_t(players(kHalfHeight, p) + Enemies(kHalfHeight, slot)) * 1024) {
    PlayerHit(players, p);
  }
}

// A kind nobody wrote a script for leaves at once, without score or drops.
void RunKind(int slot) {
  if (KindScript script = FindKindScript(Enemies(kKind, slot))) {
    script(slot);
  } else {
    Enemies(kState, slot) = kEnemyFree;
  }
}
}  // namespace

void ResetSlot(ObjectPool& pool, int slot) {
  for (int field = 0; field < ObjectPool::kFields; ++field) {
    if (!Kept(field)) pool.f[field][slot] = 0;
  }
  // Effect slots take the same reset: the layer and contact class it sets
  // mean nothing to them.
  EnemyView(pool).Set(slot, {{kHalfWidth, 32},
                             {kHalfHeight, 32},
                             {kLayer, 4},
                             {kContactClass, 1},
                             {kScale, 0x10000},
                             {kAlpha, 255}});
}

void UpdateEnemies(PlayerView players) {
  PlaceFromMap();
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    if (Enemies(kState, slot) != kEnemyFree) {
      if (Enemies(kHitFlash, slot) > 0) Enemies(kHitFlash, slot) -= 1;
      RunKind(slot);
    }
    // Every slot's cell is refreshed, free ones included.
    Enemies(kImage, slot) =
        SpriteCell(EnemySpriteTable, 256, Enemies(kImageRow, slot), Enemies(kAnimFrame, slot));
    TestContact(players, slot);
  }
}

// The counter rises before use, so group ids start at 1 and 0 keeps meaning "no group".
int NewGroup(int slot) {
  EnemyPool.groupCounter += 1;
  Enemies(kGroup, slot) = EnemyPool.groupCounter;
  return EnemyPool.groupCounter;
}

int PlayerX() { return Players(kX, ActivePlayer); }
int PlayerY() { return Players(kY, ActivePlayer); }
int AimFrom(int x, int y) { return AngleTo(PlayerX(), PlayerY(), x, y); }

// Compares in whole pixels with a strict test: radius 10 and an offset of (6, 8) gives 100, which
// is not inside.
int PlayerWithin(int radius, int x, int y) {
  const int64_t dx = x / 1024 - PlayerX() / 1024;
  const int64_t dy = y / 1024 - PlayerY() / 1024;
  return dx * dx + dy * dy < int64_t(radius) * radius ? 1 : 0;
}

// 1 on three frames in every four while the special timer runs.
int FireHeld() { return CurrentGame.specialTimer > 0 && RunFrameCounter % 4 != 0 ? 1 : 0; }

// The size is passed as both speed and delay: MuzzleFlashStep reads speed as the size, and the
// flash waits that many frames before it runs.
void MuzzleFlash(int slot, int speed) {
  SpawnEffect(kEffectMuzzleFlash, 0, Enemies(kMuzzleX, slot), Enemies(kMuzzleY, slot), speed, speed,
              slot);
}
