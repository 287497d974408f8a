// Motion helpers the kind scripts build their flight from.
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/pool_math.h"
#include "stage/world_state.h"

using namespace EnemyField;

namespace {
// The side found in the previous call sets this call's push, so steering
// lags one frame behind the target.
void Steer(int slot, int maxSpeed, int target, int accel, int posField, int velField,
           int sideField) {
  ObjectPool& e = EnemyPool;
  const int v = e.f[velField][slot] + accel * e.f[sideField][slot];
  e.f[velField][slot] = Clamp(v, -maxSpeed, maxSpeed);
  const int64_t gap = int64_t(target) - e.f[posField][slot];
  e.f[sideField][slot] = (gap > 0) - (gap < 0);
}
}  // namespace

void SteerX(int slot, int maxSpeed, int targetX, int accel) {
  Steer(slot, maxSpeed, targetX, accel, kX, kVx, kSteerX);
}

void SteerY(int slot, int maxSpeed, int targetY, int accel) {
  Steer(slot, maxSpeed, targetY, accel, kY, kVy, kSteerY);
}

void PlaceOnArm(int slot, int baseAngle, int armLength, int side, int pivotTurn,
                int pivotDistance, int armTurn, int drawTurn) {
  ObjectPool& e = EnemyPool;
  const int parent = e.f[kParent][slot];
  if (!ValidSlot(parent)) return;
  e.f[kMoveAngle][slot] = WrapAngle(baseAngle + e.f[kTurnRate][slot]);
  e.f[kDrawAngle][slot] = WrapAngle(e.f[kMoveAngle][slot] + drawTurn);

  const int pivotAngle = e.f[kMoveAngle][parent] - side * pivotTurn;
  e.f[kHomeX][slot] = pivotDistance * Cos(pivotAngle) + e.f[kX][parent];
  e.f[kHomeY][slot] = pivotDistance * Sin(pivotAngle) + e.f[kY][parent];

  const int armAngle = e.f[kMoveAngle][slot] - side * armTurn;
  e.f[kX][slot] = armLength * Cos(armAngle) + e.f[kHomeX][slot];
  e.f[kY][slot] = e.f[kHomeY][slot] + armLength * Sin(armAngle);
}
