// Effects: explosions, debris, sparks, flares and muzzle flashes.
#include "stage/enemies/effects.h"

#include <cmath>

#include "platform/kit.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/pool_math.h"
#include "stage/world_state.h"

using namespace EffectField;

namespace {
constexpr double kRadiansPerUnit = 2.0 * M_PI / 1024.0;
constexpr int kFirstBannerType = 32;
constexpr int kBlankRow = 64;  // the one-pixel picture of finished effects

inline int32_t& F(int field, int slot) { return EffectPool.f[field][slot]; }

int OrdinarySlots() { return EffectPool.count - kBannerSlots; }

void Finish(int slot) { F(kState, slot) = kEffectFinished; }

// Animation through frames 0..last; past the last frame the effect ends.
void AnimateOnce(int slot, int period, int last) {
  StepAnimation(EffectPool, slot, period);
  if (F(kAnimFrame, slot) > last) Finish(slot);
}

void AddAlpha(int slot, int step, int hi) {
  F(kAlpha, slot) = Clamp(F(kAlpha, slot) + step, 0, hi);
}

// Flare trails fan out by this fixed shuffle of 0..15.
constexpr int kTrailJitter[16] = {4, 13, 1, 10, 6, 3, 14, 11, 9, 2, 0, 8, 5, 12, 15, 7};

void FlareStep(int slot) {
  F(kImageRow, slot) = 0;
  F(kSpeed, slot) -= 1;
  if (F(kAnimFrame, slot) < 10) {
    const int t = slot + RunFrameCounter;
    SpawnEffect(kEffectTrail, F(kMoveAngle, slot) + 2 * kTrailJitter[t % 16] - 16, F(kX, slot),
                F(kY, slot), (kTrailJitter[(t + 1) % 16] + 8) * 32, 0, 0);
  }
  AnimateOnce(slot, 1, 15);
}

int FlashStartScale(int size) {
  switch (size) {
    case 0: return 131070;
    case 1: return 262140;
    case 2: return 393210;
    case 3: return 655350;
    default: return 65535;
  }
}

void MuzzleFlashStep(int slot) {
  if (F(kEffectAge, slot) == 0) {
    F(kAlpha, slot) = 0;
    F(kFlashStartScale, slot) = FlashStartScale(F(kSpeed, slot));
    F(kFlashFrames, slot) = 64;
    F(kSpeed, slot) = 0;
  }
  const int age = ++F(kEffectAge, slot);
  const int start = F(kFlashStartScale, slot);
  F(kScale, slot) = start - age * ((start - 65536) / 64);
  AddAlpha(slot, 4, 255);
  const int owner = ValidSlot(F(kParent, slot)) ? F(kParent, slot) : 0;
  F(kX, slot) = EnemyPool.f[EnemyField::kMuzzleX][owner];
  F(kY, slot) = EnemyPool.f[EnemyField::kMuzzleY][owner];
  if (age > 64 || EnemyPool.f[kState][owner] == kEnemyDying) Finish(slot);
}

// A big explosion throws debris of three sorts toward its centre.
void ThrowDebris(int slot) {
  const int v = NextRandom() % 8;
  int type = kEffectDebris;
  int speed;
  if (v == 0) {
    speed = NextRandom() % 4;
  } else if (v == 1) {
    speed = NextRandom() % 256 + 256;
    type = kEffectSpark;
  } else {
    type = v == 2 ? kEffectFlare : kEffectDebris;
    speed = NextRandom() % 64;
  }
  const int a = NextRandom() % 1024;
  const int d = NextRandom() % 64;
  const int x = F(kX, slot) + d * Cos(a) * 8;
  const int y = F(kY, slot) + d * Sin(a) * 8;
  SpawnEffect(type, AngleTo(F(kX, slot), F(kY, slot), x, y), x, y, speed, 0, 0);
}

void TypeStep(int slot) {
  switch (F(kKind, slot)) {
    case kEffectDebris:
      StepAnimation(EffectPool, slot, 2);
      F(kSpeed, slot) -= 1;
      F(kScale, slot) += 1024;
      if (F(kAnimFrame, slot) >= 9) AddAlpha(slot, -12, 255);
      if (F(kAnimFrame, slot) > 15) Finish(slot);
      break;
    case kEffectExplosion:
      F(kSpeed, slot) -= 1;
      AnimateOnce(slot, 2, 15);
      break;
    case kEffectSpark: {
      const int age = F(kEffectAge, slot)++;
      F(kSpeed, slot) -= 3;
      F(kScale, slot) = Clamp(F(kScale, slot) - (4 * age + 4), 0, 65535);
      StepAnimation(EffectPool, slot, 2);
      if (F(kAnimFrame, slot) > 3) F(kAnimFrame, slot) = 0;
      if (F(kScale, slot) < 4) Finish(slot);
      break;
    }
    case kEffectFlare:
      FlareStep(slot);
      break;
    case kEffectMuzzleFlash:
      MuzzleFlashStep(slot);
      break;
    case kEffectBigExplosion: {
      const int age = ++F(kEffectAge, slot);
      F(kScale, slot) = (age + 32) * 1024;
      AddAlpha(slot, -8, 255);
      if (age % 4 == 0 && age < 30) ThrowDebris(slot);
      if (age > 64) Finish(slot);
      break;
    }
    case kEffectTrail:
      F(kImageRow, slot) = 7;
      F(kSpeed, slot) -= 8;
      AnimateOnce(slot, 4, 7);
      break;
    case kEffectGiantFlash:
      F(kEffectAge, slot) += 1;
      AddAlpha(slot, -1, 256);
      F(kScale, slot) = Clamp(F(kScale, slot) - 1400, 0, 262140);
      if (F(kAlpha, slot) < 4) Finish(slot);
      break;
    case kEffectFade:
      F(kEffectAge, slot) += 1;
      F(kAlpha, slot) -= 8;
      if (F(kAlpha, slot) < 4) Finish(slot);
      break;
    case kEffectSpecialFlash: {
      const int age = F(kEffectAge, slot)++;
      F(kScale, slot) = (age + 5) * 8192;
      F(kAlpha, slot) -= 12;
      if (age >= 24) Finish(slot);
      break;
    }
    default:
      break;
  }
}

void Move(int slot) {
  F(kSpeed, slot) = Clamp(F(kSpeed, slot), 0, 16384);
  F(kVx, slot) = F(kSpeed, slot) * Cos(F(kMoveAngle, slot)) / 8;
  F(kVy, slot) = F(kSpeed, slot) * Sin(F(kMoveAngle, slot)) / 8;
  F(kX, slot) += F(kVx, slot);
  F(kY, slot) += F(kVy, slot);
}

void SetBlendFor(int slot) {
  switch (F(kBlend, slot)) {
    case 1: SetBlendMode(kBlendAdd, F(kAlpha, slot)); break;
    case 2: SetBlendMode(kBlendSub, 255); break;
    case 3: SetBlendMode(kBlendMul, 255); break;
    default: SetBlendMode(kBlendAlpha, F(kAlpha, slot)); break;
  }
}
}  // namespace

void SpawnEffect(int type, int angle, int x, int y, int speed, int delay, int owner) {
  int slot = 0;
  while (slot < OrdinarySlots() && F(kState, slot) != kEffectFree) ++slot;
  if (slot >= OrdinarySlots()) return;

  ResetSlot(EffectPool, slot);
  const int a = WrapAngle(angle);
  F(kState, slot) = kEffectWaiting;
  F(kX, slot) = x;
  F(kY, slot) = y;
  F(kKind, slot) = type;
  F(kImageRow, slot) = type;
  F(kMoveAngle, slot) = a;
  F(kDrawAngle, slot) = a;
  F(kSpeed, slot) = speed;
  F(kPhaseTimer, slot) = delay;
  F(kOwner, slot) = owner;
  F(kParent, slot) = owner;
  F(kVx, slot) = speed * Cos(a);
  F(kVy, slot) = speed * Sin(a);
  switch (type) {
    case kEffectDebris:
      F(kBlend, slot) = 0;
      F(kScale, slot) = (NextRandom() % 1536 + 768) * 64;
      break;
    case kEffectMuzzleFlash:
      F(kBlend, slot) = 1;
      F(kAlpha, slot) = 0;
      break;
    case kEffectBigExplosion:
    case kEffectTrail:
      F(kBlend, slot) = 1;
      break;
    case kEffectGiantFlash:
      F(kScale, slot) = 262140;
      F(kImageRow, slot) = 11;
      F(kBlend, slot) = 1;
      break;
    case kEffectFade:
      F(kBlend, slot) = 0;
      F(kDrawAngle, slot) = WrapAngle(angle + 256);
      break;
    case kEffectSpecialFlash:
      F(kBlend, slot) = 1;
      F(kImageRow, slot) = 10;
      F(kScale, slot) = 0x3fff;
      break;
    default:
      F(kBlend, slot) = 0;
      break;
  }
}

void EffectRing(int type, int count, int x, int y, int speed) {
  for (int k = 0; k < count; ++k) SpawnEffect(type, 1024 / count * k, x, y, speed, 0, 0);
}

void UpdateEffects() {
  for (int slot = 0; slot < EffectPool.count; ++slot) {
    if (F(kState, slot) == kEffectWaiting && --F(kPhaseTimer, slot) < 0) {
      F(kState, slot) = kEffectRunning;
      F(kPhaseTimer, slot) = 0;
      F(kEffectAge, slot) = 0;
      F(kBannerClock, slot) = 0;
    }
    if (F(kState, slot) == kEffectRunning) {
      if (F(kKind, slot) < kFirstBannerType) {
        TypeStep(slot);
        Move(slot);
      } else {
        UpdateBanner(slot);
      }
    }
    if (F(kState, slot) == kEffectFinished) {
      F(kState, slot) = kEffectFree;
      F(kImage, slot) = SpriteCell(EffectSpriteTable, 128, kBlankRow, 0);
      continue;
    }
    if (F(kState, slot) == kEffectFree) continue;
    const bool banner = F(kKind, slot) >= kFirstBannerType;
    F(kImage, slot) = banner ? SpriteCell(SystemMessageImages, 16, F(kImageRow, slot), F(kAnimFrame, slot))
                             : SpriteCell(EffectSpriteTable, 128, F(kImageRow, slot), F(kAnimFrame, slot));
  }
}

void DrawEffects() {
  for (int slot = 0; slot < OrdinarySlots(); ++slot) {
    const int state = F(kState, slot);
    if (state == 0 || state == 4 || F(kKind, slot) >= kFirstBannerType) continue;
    SetBlendFor(slot);
    DrawImageRotated(ScreenX(F(kX, slot)), ScreenY(F(kY, slot)), F(kScale, slot) / 65536.0,
                     F(kDrawAngle, slot) * kRadiansPerUnit, F(kImage, slot), 1,
                     F(kMirror, slot) == 1 ? 1 : 0);
    SetBlendMode(kBlendNone, 255);
  }
}
