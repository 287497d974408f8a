#include "stage/enemies/kinds_common.h"

#include "core/fixed_math.h"
#include "stage/enemies/boss_common.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/pool_math.h"
#include "stage/stage_map.h"

using namespace EnemyField;

void InitKind(int slot, const KindConstants& k) {
  ObjectPool& e = EnemyPool;
  ResetSlot(e, slot);
  EF(kHealth, slot) = k.health;
  EF(kMaxHealth, slot) = k.health;
  EF(kScoreValue, slot) = k.score;
  for (int i = 0; i < 3; ++i) e.list(slot, i) = k.drops[i];
  EF(kHalfWidth, slot) = k.halfWidth;
  EF(kHalfHeight, slot) = k.halfHeight;
  EF(kLayer, slot) = k.layer;
  EF(kContactClass, slot) = k.contactClass;
  EF(kImageRow, slot) = k.imageRow;
  EF(kDeathSound, slot) = k.deathSound;
  EF(kState, slot) = kEnemyAlive;
  EF(kPhase, slot) = 0;
  EF(kPhaseTimer, slot) = 0;
}

void EnterFromAbove(int slot, int pixelsAbove) {
  EF(kY, slot) = -pixelsAbove * kPx;
  EF(kHomeX, slot) = EF(kX, slot);
  EF(kSteerX, slot) = Sign(-EF(kX, slot));
  EF(kMoveAngle, slot) = 256;
  EF(kDrawAngle, slot) = 0;
}

void AdvanceFireClock(int slot, int step, int modulus) {
  if (FireHeld()) return;
  EF(kFireClock, slot) = (EF(kFireClock, slot) + step) % modulus;
}

void SetMuzzle(int slot, int dxPixels, int dyPixels) {
  EF(kMuzzleX, slot) = EF(kX, slot) + dxPixels * kPx;
  EF(kMuzzleY, slot) = EF(kY, slot) + dyPixels * kPx;
}

void VolleySound(int lastSpawn, SoundEffect sound) {
  if (lastSpawn != kSpawnRefused) RestartSound(sound);
}

void StartChain(int bullet, int length) {
  if (bullet != kSpawnRefused) MakeChainHead(bullet, length);
}

void TurnToward(int slot, int target, int maxStep) {
  const int d = Clamp(AngleDiff(WrapAngle(target), EF(kMoveAngle, slot)), -maxStep, maxStep);
  EF(kMoveAngle, slot) = WrapAngle(EF(kMoveAngle, slot) + d);
}

void Move(int slot) {
  EF(kX, slot) += EF(kVx, slot);
  EF(kY, slot) += EF(kVy, slot);
}

void VelocityFromAngle(int slot) {
  EF(kVx, slot) = EF(kSpeed, slot) * Cos(EF(kMoveAngle, slot));
  EF(kVy, slot) = EF(kSpeed, slot) * Sin(EF(kMoveAngle, slot));
}

void RideGround(int slot) {
  EF(kX, slot) += LayerPool.f[kVx][CurrentLayer];
  EF(kY, slot) += LayerPool.f[kVy][CurrentLayer];
}

void CycleAnimation(int slot, int period, int lastFrame) {
  StepAnimation(EnemyPool, slot, period);
  if (EF(kAnimFrame, slot) > lastFrame) EF(kAnimFrame, slot) = 0;
}

int OffsetX(int x, int angle, int pixels) { return x + SpeedUnits(pixels) * Cos(angle); }
int OffsetY(int y, int angle, int pixels) { return y + SpeedUnits(pixels) * Sin(angle); }

int FieldBottom(int marginPixels) { return (MapBottom + marginPixels) * kPx; }
int FieldTop(int marginPixels) { return (MapTop - marginPixels) * kPx; }

bool OutsideField(int slot, int marginPixels) {
  const int x = EF(kX, slot);
  const int y = EF(kY, slot);
  return x < (MapLeft - marginPixels) * kPx || x > (MapRight + marginPixels) * kPx ||
         y < FieldTop(marginPixels) || y > FieldBottom(marginPixels);
}

int ParentState(int slot) {
  const int parent = EF(kParent, slot);
  return ValidSlot(parent) ? EF(kState, parent) : kEnemyFree;
}

bool ParentGone(int slot) { return ParentState(slot) == kEnemyFree; }

void FadeAndDie(int slot, int fade, const DeathConstants& d) {
  EF(kAlpha, slot) = Clamp(EF(kAlpha, slot) - fade, 0, 1 << 30);
  EnemyDeathStep(slot, d.duration, d.margin, d.blast, d.mode);
}

void WreckAndDie(int slot, int wreckFrame, const DeathConstants& d) {
  EF(kLayer, slot) = 1;
  EF(kAnimFrame, slot) = wreckFrame;
  EnemyDeathStep(slot, d.duration, d.margin, d.blast, d.mode);
}

void ChainSegmentDeath(int slot, const DeathConstants& d) {
  if (EF(kDeathTimer, slot) == 0) {
    EF(PartField::kDyingWait, slot) = (10 - EF(PartField::kToTip, slot)) * 12;
    EF(kDeathTimer, slot) = 1;
  }
  if (EF(PartField::kDyingWait, slot) > 0) {
    EF(PartField::kDyingWait, slot) -= 1;
    return;
  }
  EnemyDeathStep(slot, d.duration, d.margin, d.blast, d.mode);
}
