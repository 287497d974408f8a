// Motion helpers the kind scripts build their flight from.
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"
#include "stage/world_state.h"

using enum EnemyField;

namespace {
// The side found in the previous call sets this call's push, so steering
// lags one frame behind the target.
void Steer(int slot, int maxSpeed, int target, int accel, PoolField posField, PoolField velField,
           EnemyField sideField) {
  // The push uses the side stored by the previous call, so a fresh slot with side 0 gets none;
  // e.g. velocity 100, accel 64, side -1 gives 36.
  const int v = Enemies(velField, slot) + accel * Enemies(sideField, slot);
  Enemies(velField, slot) = Clamp(v, -maxSpeed, maxSpeed);
  // Taken in 64 bits so that target minus position cannot overflow int.
  const int64_t gap = int64_t(target) - Enemies(posField, slot);
  // The next call pushes by this sign; a target already reached stores 0, so that call only
  // clamps.
  Enemies(sideField, slot) = (gap > 0) - (gap < 0);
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
  const int parent = Enemies(kParent, slot);
  if (!ValidSlot(parent)) return;
  Enemies(kMoveAngle, slot) = WrapAngle(baseAngle + Enemies(kTurnRate, slot));
  Enemies(kDrawAngle, slot) = WrapAngle(Enemies(kMoveAngle, slot) + drawTurn);

  // The pivot lies pivotDistance from the parent along the parent's heading turned by side times
  // pivotTurn, and the part then hangs armLength beyond the pivot.
  const int pivotAngle = Enemies(kMoveAngle, parent) - side * pivotTurn;
  Enemies(kHomeX, slot) = pivotDistance * Cos(pivotAngle) + Enemies(kX, parent);
  Enemies(kHomeY, slot) = pivotDistance * Sin(pivotAngle) + Enemies(kY, parent);

  const int armAngle = Enemies(kMoveAngle, slot) - side * armTurn;
  Enemies(kX, slot) = armLength * Cos(armAngle) + Enemies(kHomeX, slot);
  Enemies(kY, slot) = Enemies(kHomeY, slot) + armLength * Sin(armAngle);
}
