// Children: missiles and drones that live and die on their own.
#include "core/enemy_sprite_rows.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/parts.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"
#include "stage/world_state.h"

using enum EnemyField;

namespace {
constexpr int kFirstChildSlot = 128;
}  // namespace

// Refusals come first: the position checks shared with SpawnBullet, then a scan that starts at
// kFirstChildSlot, so a child never takes slots 0..127, and gives kSpawnRefused when no slot up to
// EnemyPool.count is free.
int SpawnChild(int speed, int x, int y, int angle, EnemyKind child, int health, int ignoreMap) {
  if (SpawnRefusedAt(x, y, ignoreMap)) return kSpawnRefused;
  int slot = kFirstChildSlot;
  while (slot < EnemyPool.count && Enemies(kState, slot) != kEnemyFree) ++slot;
  if (slot >= EnemyPool.count) return kSpawnRefused;

  ResetSlot(EnemyPool, slot);
  const int a = WrapAngle(angle);
  // The image row counts from kRowDrone by the kind's distance from kFirstChildKind
  // (kFirstChildKind + 2 gets kRowDrone + 2), and health fills both kHealth and kMaxHealth so the
  // gauge starts full.
  Enemies.Set(slot, {{kState, kEnemyPlaced},
                     {kMoveAngle, a},
                     {kDrawAngle, a},
                     {kSpeed, speed},
                     {kX, x},
                     {kY, y},
                     {kVx, speed * Cos(a)},
                     {kVy, speed * Sin(a)},
                     {kHalfWidth, 16},
                     {kHalfHeight, 16},
                     {kHealth, health},
                     {kMaxHealth, health},
                     {kLayer, 4},
                     {kContactClass, 10},
                     {kKind, child},
                     {kImageRow, kRowDrone + (child - kFirstChildKind)},
                     {kDeathSound, kSoundBlast2},
                     {kScoreValue, 1000}});
  return slot;
}
