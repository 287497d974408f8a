/*
 * Per-slot helpers shared by the bullet kinds' programs, each reading and writing fields of one
 * bullet-pool slot. Programs change kSpeed or kMoveAngle first and then call Recompute, so the
 * sweep's position step uses a matching kVx and kVy.
 */
#include "stage/enemies/bullet_program.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/pools.h"

namespace bullet {

void Recompute(int slot) {
  Bullets(kVx, slot) = Bullets(kSpeed, slot) * Cos(Bullets(kMoveAngle, slot));
  Bullets(kVy, slot) = Bullets(kSpeed, slot) * Sin(Bullets(kMoveAngle, slot));
}

void Spin(int slot, int step) {
  Bullets(kDrawAngle, slot) = WrapAngle(Bullets(kDrawAngle, slot) + step);
}

void AddSpeed(int slot, int step, int lo, int hi) {
  Bullets(kSpeed, slot) = Clamp(Bullets(kSpeed, slot) + step, lo, hi);
}

void TurnToward(int slot, int target, int limit) {
  const int d = Clamp(AngleDiff(WrapAngle(target), Bullets(kMoveAngle, slot)), -limit, limit);
  Bullets(kMoveAngle, slot) = WrapAngle(Bullets(kMoveAngle, slot) + d);
}

int Aim(int slot) { return AimFrom(Bullets(kX, slot), Bullets(kY, slot)); }

int TakeParity(int slot) {
  // The low bit of the spawn speed doubles as a flag: speed 33 returns 1 and leaves 32, while
  // speed 32 returns 0 and stays unchanged.
  const int p = Bullets(kSpeed, slot) & 1;
  Bullets(kSpeed, slot) -= p;
  return p;
}

void Look(int slot, int row, int scale, int blend) {
  Bullets(kImageRow, slot) = row;
  Bullets(kScale, slot) = scale;
  Bullets(kBlend, slot) = blend;
}

void Vanish(int slot) {
  Bullets(kState, slot) = kBulletVanishing;
  Bullets(kPhaseTimer, slot) = 0;
  Bullets(kAnimFrame, slot) = 0;
  Bullets(kAnimCounter, slot) = 0;
  Bullets(kVx, slot) = 0;
  Bullets(kVy, slot) = 0;
}

void VolleySound(int lastSlot, SoundEffect effect) {
  if (lastSlot != kSpawnRefused) RestartSound(effect);
}

}  // namespace bullet
