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

int SpawnChild(int speed, int x, int y, int angle, EnemyKind child, int health, int ignoreMap) {
  if (SpawnRefusedAt(x, y, ignoreMap)) return kSpawnRefused;
  int slot = kFirstChildSlot;
  while (slot < EnemyPool.count && Enemies(kState, slot) != kEnemyFree) ++slot;
  if (slot >= EnemyPool.count) return kSpawnRefused;

  ResetSlot(EnemyPool, slot);
  const int a = WrapAngle(angle);
  Enemies(kState, slot) = kEnemyPlaced;
  Enemies(kMoveAngle, slot) = a;
  Enemies(kDrawAngle, slot) = a;
  Enemies(kSpeed, slot) = speed;
  Enemies(kX, slot) = x;
  Enemies(kY, slot) = y;
  Enemies(kVx, slot) = speed * Cos(a);
  Enemies(kVy, slot) = speed * Sin(a);
  Enemies(kHalfWidth, slot) = 16;
  Enemies(kHalfHeight, slot) = 16;
  Enemies(kHealth, slot) = health;
  Enemies(kMaxHealth, slot) = health;
  Enemies(kLayer, slot) = 4;
  Enemies(kContactClass, slot) = 10;
  Enemies(kKind, slot) = child;
  Enemies(kImageRow, slot) = kRowDrone + (child - kFirstChildKind);
  Enemies(kDeathSound, slot) = kSoundBlast2;
  Enemies(kScoreValue, slot) = 1000;
  return slot;
}
