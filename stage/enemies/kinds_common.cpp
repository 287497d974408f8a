/*
 * Carries out the steps that enemy kind scripts share on a slot of the Enemies pool: starting from
 * a kind's constants, ticking the firing clock, placing the muzzle, turning and moving in position
 * units (kPx per pixel), checking bounds and the parent, and running one dying frame. InitKind
 * runs once when a kind is placed. The other steps run each frame, in the order each script picks.
 */
#include "stage/enemies/kinds_common.h"

#include "core/fixed_math.h"
#include "stage/enemies/boss_common.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"
#include "stage/stage_map.h"

using enum EnemyField;

// ResetSlot comes first so the values below land in a cleared slot. The three drop counts go into
// the pool's list entries 0..2, not into named fields.
void InitKind(int slot, const KindConstants& k) {
  ResetSlot(EnemyPool, slot);
  for (int i = 0; i < 3; ++i) EnemyPool.list(slot, i) = k.drops[i];
  Enemies.Set(slot, {{kHealth, k.health},
                     {kMaxHealth, k.health},
                     {kScoreValue, k.score},
                     {kHalfWidth, k.halfWidth},
                     {kHalfHeight, k.halfHeight},
                     {kLayer, k.layer},
                     {kContactClass, k.contactClass},
                     {kImageRow, k.imageRow},
                     {kDeathSound, k.deathSound},
                     {kState, kEnemyAlive},
                     {kPhase, 0},
                     {kPhaseTimer, 0}});
}

void EnterFromAbove(int slot, int pixelsAbove) {
  Enemies(kY, slot) = -pixelsAbove * kPx;
  Enemies(kHomeX, slot) = Enemies(kX, slot);
  // Sign(-x) points back toward x 0, so a slot placed right of x 0 steers left and one placed left
  // of it steers right.
  Enemies(kSteerX, slot) = Sign(-Enemies(kX, slot));
  Enemies(kMoveAngle, slot) = 256;
  Enemies(kDrawAngle, slot) = 0;
}

void AdvanceFireClock(int slot, int step, int modulus) {
  if (FireHeld()) return;
  // A held frame leaves the clock alone, so volleys pick up where the cycle stopped. For example
  // 1023 + 2 with modulus 1024 gives 1.
  Enemies(kFireClock, slot) = (Enemies(kFireClock, slot) + step) % modulus;
}

void SetMuzzle(int slot, int dxPixels, int dyPixels) {
  Enemies(kMuzzleX, slot) = Enemies(kX, slot) + dxPixels * kPx;
  Enemies(kMuzzleY, slot) = Enemies(kY, slot) + dyPixels * kPx;
}

void VolleySound(int lastSpawn, SoundEffect sound) {
  // Only the last spawn is checked. If earlier bullets spawned but the last one was refused, the
  // volley stays silent.
  if (lastSpawn != kSpawnRefused) RestartSound(sound);
}

void StartChain(int bullet, int length) {
  if (bullet != kSpawnRefused) MakeChainHead(bullet, length);
}

void TurnToward(int slot, int target, int maxStep) {
  // The AngleDiff result is clamped to ±maxStep. Turning from 256 toward 300 with maxStep 16 gives
  // 272.
  const int d = Clamp(AngleDiff(WrapAngle(target), Enemies(kMoveAngle, slot)), -maxStep, maxStep);
  Enemies(kMoveAngle, slot) = WrapAngle(Enemies(kMoveAngle, slot) + d);
}

void Move(int slot) {
  Enemies(kX, slot) += Enemies(kVx, slot);
  Enemies(kY, slot) += Enemies(kVy, slot);
}

void VelocityFromAngle(int slot) {
  Enemies(kVx, slot) = Enemies(kSpeed, slot) * Cos(Enemies(kMoveAngle, slot));
  Enemies(kVy, slot) = Enemies(kSpeed, slot) * Sin(Enemies(kMoveAngle, slot));
}

void RideGround(int slot) {
  Enemies(kX, slot) += Layers(kVx, CurrentLayer);
  Enemies(kY, slot) += Layers(kVy, CurrentLayer);
}

void CycleAnimation(int slot, int period, int lastFrame) {
  StepAnimation(EnemyPool, slot, period);
  if (Enemies(kAnimFrame, slot) > lastFrame) Enemies(kAnimFrame, slot) = 0;
}

int OffsetX(int x, int angle, int pixels) { return x + SpeedUnits(pixels) * Cos(angle); }
int OffsetY(int y, int angle, int pixels) { return y + SpeedUnits(pixels) * Sin(angle); }

int FieldBottom(int marginPixels) { return (MapBottom + marginPixels) * kPx; }
int FieldTop(int marginPixels) { return (MapTop - marginPixels) * kPx; }

bool OutsideField(int slot, int marginPixels) {
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  return x < (MapLeft - marginPixels) * kPx || x > (MapRight + marginPixels) * kPx ||
         y < FieldTop(marginPixels) || y > FieldBottom(marginPixels);
}

int ParentState(int slot) {
  const int parent = Enemies(kParent, slot);
  // A parent slot that is not valid reads as free, so a slot with no parent counts as gone.
  return ValidSlot(parent) ? Enemies(kState, parent) : kEnemyFree;
}

bool ParentGone(int slot) { return ParentState(slot) == kEnemyFree; }

void FadeAndDie(int slot, int fade, const DeathConstants& d) {
  Enemies(kAlpha, slot) = Clamp(Enemies(kAlpha, slot) - fade, 0, 1 << 30);
  EnemyDeathStep(slot, d.duration, d.margin, d.blast, d.mode);
}

void WreckAndDie(int slot, int wreckFrame, const DeathConstants& d) {
  Enemies(kLayer, slot) = 1;
  Enemies(kAnimFrame, slot) = wreckFrame;
  EnemyDeathStep(slot, d.duration, d.margin, d.blast, d.mode);
}

void ChainSegmentDeath(int slot, const DeathConstants& d) {
  if (Enemies(kDeathTimer, slot) == 0) {
    // This runs only on the first dying frame. A segment 3 from the tip waits (10 - 3) x 12 = 84
    // frames. Setting the death timer to 1 here means EnemyDeathStep is first called with a timer
    // that is not 0.
    Enemies(PartField::kDyingWait, slot) = (10 - Enemies(PartField::kToTip, slot)) * 12;
    Enemies(kDeathTimer, slot) = 1;
  }
  if (Enemies(PartField::kDyingWait, slot) > 0) {
    Enemies(PartField::kDyingWait, slot) -= 1;
    return;
  }
  EnemyDeathStep(slot, d.duration, d.margin, d.blast, d.mode);
}
