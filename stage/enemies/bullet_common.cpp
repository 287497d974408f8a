#include "stage/enemies/bullet_program.h"
#include "stage/enemies/enemy_engine.h"

namespace bullet {

void Recompute(int slot) {
  F(kVx, slot) = F(kSpeed, slot) * Cos(F(kMoveAngle, slot));
  F(kVy, slot) = F(kSpeed, slot) * Sin(F(kMoveAngle, slot));
}

void Spin(int slot, int step) { F(kDrawAngle, slot) = WrapAngle(F(kDrawAngle, slot) + step); }

void AddSpeed(int slot, int step, int lo, int hi) {
  F(kSpeed, slot) = Clamp(F(kSpeed, slot) + step, lo, hi);
}

void TurnToward(int slot, int target, int limit) {
  const int d = Clamp(AngleDiff(WrapAngle(target), F(kMoveAngle, slot)), -limit, limit);
  F(kMoveAngle, slot) = WrapAngle(F(kMoveAngle, slot) + d);
}

int Aim(int slot) { return AimFrom(F(kX, slot), F(kY, slot)); }

int TakeParity(int slot) {
  const int p = F(kSpeed, slot) & 1;
  F(kSpeed, slot) -= p;
  return p;
}

void Look(int slot, int row, int scale, int blend) {
  F(kImageRow, slot) = row;
  F(kScale, slot) = scale;
  F(kBlend, slot) = blend;
}

void Vanish(int slot) {
  F(kState, slot) = kBulletVanishing;
  F(kPhaseTimer, slot) = 0;
  F(kAnimFrame, slot) = 0;
  F(kAnimCounter, slot) = 0;
  F(kVx, slot) = 0;
  F(kVy, slot) = 0;
}

void VolleySound(int lastSlot, SoundEffect effect) {
  if (lastSlot != kSpawnRefused) RestartSound(effect);
}

}  // namespace bullet
