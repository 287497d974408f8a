// Children: missiles and drones that live and die on their own.
#include "core/enemy_sprite_rows.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/parts.h"
#include "stage/enemies/pool_math.h"
#include "stage/world_state.h"

using namespace EnemyField;

namespace {
constexpr int kFirstChildSlot = 128;
}  // namespace

int SpawnChild(int speed, int x, int y, int angle, EnemyKind child, int health, int ignoreMap) {
  if (SpawnRefusedAt(x, y, ignoreMap)) return kSpawnRefused;
  ObjectPool& e = EnemyPool;
  int slot = kFirstChildSlot;
  while (slot < e.count && e.f[kState][slot] != kEnemyFree) ++slot;
  if (slot >= e.count) return kSpawnRefused;

  ResetSlot(e, slot);
  const int a = WrapAngle(angle);
  e.f[kState][slot] = kEnemyPlaced;
  e.f[kMoveAngle][slot] = a;
  e.f[kDrawAngle][slot] = a;
  e.f[kSpeed][slot] = speed;
  e.f[kX][slot] = x;
  e.f[kY][slot] = y;
  e.f[kVx][slot] = speed * Cos(a);
  e.f[kVy][slot] = speed * Sin(a);
  e.f[kHalfWidth][slot] = 16;
  e.f[kHalfHeight][slot] = 16;
  e.f[kHealth][slot] = health;
  e.f[kMaxHealth][slot] = health;
  e.f[kLayer][slot] = 4;
  e.f[kContactClass][slot] = 10;
  e.f[kKind][slot] = child;
  e.f[kImageRow][slot] = kRowDrone + (child - kFirstChildKind);
  e.f[kDeathSound][slot] = kSoundBlast2;
  e.f[kScoreValue][slot] = 1000;
  return slot;
}
