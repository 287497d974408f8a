// Effects: explosions, debris, sparks, flares and muzzle flashes.
#include "stage/enemies/effects.h"

#include <cmath>

#include "platform/kit.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"
#include "stage/world_state.h"

using enum EffectField;

namespace {
// Angles run 0..1023 for a full turn; this turns one angle unit into radians for DrawImageRotated.
constexpr double kRadiansPerUnit = 2.0 * M_PI / 1024.0;
// Kinds from 32 up are banners: UpdateEffects hands them to UpdateBanner and DrawEffects skips
// them.
constexpr int kFirstBannerType = 32;
constexpr int kBlankRow = 64;  // the one-pixel picture of finished effects

// The last kBannerSlots slots are kept for banners, so ordinary spawning and drawing stop short of
// them.
int OrdinarySlots() { return EffectPool.count - kBannerSlots; }

void Finish(int slot) { Effects(kState, slot) = kEffectFinished; }

// Animation through frames 0..last; past the last frame the effect ends.
void AnimateOnce(int slot, int period, int last) {
  StepAnimation(EffectPool, slot, period);
  // Ends on the step where the frame first passes last, so with last 15 frames 0..15 are shown.
  if (Effects(kAnimFrame, slot) > last) Finish(slot);
}

// Clamping keeps repeated fades at 0 rather than going negative, and caps rises at hi.
void AddAlpha(int slot, int step, int hi) {
  Effects(kAlpha, slot) = Clamp(Effects(kAlpha, slot) + step, 0, hi);
}

// Flare trails fan out by this fixed shuffle of 0..15.
constexpr int kTrailJitter[16] = {4, 13, 1, 10, 6, 3, 14, 11, 9, 2, 0, 8, 5, 12, 15, 7};

// A flare slows by 1 each step, and for its first ten frames it drops a trail whose angle offset
// is an even value from -16 to +14 and whose speed is 256..736, both read from kTrailJitter at
// neighbouring positions.
void FlareStep(int slot) {
  Effects(kImageRow, slot) = 0;
  Effects(kSpeed, slot) -= 1;
  if (Effects(kAnimFrame, slot) < 10) {
    // Example: slot 3 at frame 20 gives t 23, so index 7 (value 11) offsets the angle by 6 and
    // index 8 (value 9) gives speed (9 + 8) * 32 = 544; the slot term keeps flares on the same
    // frame apart.
    const int t = slot + RunFrameCounter;
    SpawnEffect(kEffectTrail, Effects(kMoveAngle, slot) + 2 * kTrailJitter[t % 16] - 16,
                Effects(kX, slot), Effects(kY, slot), (kTrailJitter[(t + 1) % 16] + 8) * 32, 0, 0);
  }
  AnimateOnce(slot, 1, 15);
}

// Sizes map to 16.16 start scales of about 2x, 4x, 6x and 10x; any other size gives 65535, just
// under 1x.
int FlashStartScale(int size) {
  switch (size) {
    case 0: return 131070;
    case 1: return 262140;
    case 2: return 393210;
    case 3: return 655350;
    default: return 65535;
  }
}

// On its first running step the flash turns the spawn speed into a start scale, then shrinks
// linearly toward 1x over 64 frames while its alpha rises by 4 a frame; it stays on the owner's
// muzzle point and ends after frame 64 or once the owner is dying.
void MuzzleFlashStep(int slot) {
  if (Effects(kEffectAge, slot) == 0) {
    Effects(kAlpha, slot) = 0;
    Effects(kFlashStartScale, slot) = FlashStartScale(Effects(kSpeed, slot));
    Effects(kFlashFrames, slot) = 64;
    // Zero speed makes Move add nothing, so the flash sits exactly on the muzzle point set below.
    Effects(kSpeed, slot) = 0;
  }
  const int age = ++Effects(kEffectAge, slot);
  const int start = Effects(kFlashStartScale, slot);
  // Example: size 1 starts at 262140 and loses (262140 - 65536) / 64 = 3071 a frame, reaching
  // 65596 at age 64.
  Effects(kScale, slot) = start - age * ((start - 65536) / 64);
  AddAlpha(slot, 4, 255);
  // A parent that is not a valid slot falls back to enemy slot 0.
  const int owner = ValidSlot(Effects(kParent, slot)) ? Effects(kParent, slot) : 0;
  Effects(kX, slot) = Enemies(EnemyField::kMuzzleX, owner);
  Effects(kY, slot) = Enemies(EnemyField::kMuzzleY, owner);
  if (age > 64 || Enemies(kState, owner) == kEnemyDying) Finish(slot);
}

// A big explosion throws debris of three sorts toward its centre.
void ThrowDebris(int slot) {
  // v picks the sort: 0 gives slow debris (speed 0..3), 1 a fast spark (256..511), 2 a flare, and
  // 3..7 debris, both at 0..63.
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
  const int x = Effects(kX, slot) + d * Cos(a) * 8;
  const int y = Effects(kY, slot) + d * Sin(a) * 8;
  SpawnEffect(type, AngleTo(Effects(kX, slot), Effects(kY, slot), x, y), x, y, speed, 0, 0);
}

// Runs before Move each frame; kinds with no case here only move.
void TypeStep(int slot) {
  switch (Effects(kKind, slot)) {
    case kEffectDebris:
      StepAnimation(EffectPool, slot, 2);
      Effects(kSpeed, slot) -= 1;
      Effects(kScale, slot) += 1024;
      if (Effects(kAnimFrame, slot) >= 9) AddAlpha(slot, -12, 255);
      if (Effects(kAnimFrame, slot) > 15) Finish(slot);
      break;
    case kEffectExplosion:
      Effects(kSpeed, slot) -= 1;
      AnimateOnce(slot, 2, 15);
      break;
    case kEffectSpark: {
      // The scale loss grows by 4 each frame (4, 8, 12, ...), so from the reset scale of 0x10000 a
      // spark lasts about 181 steps while its frame loops through 0..3.
      const int age = Effects(kEffectAge, slot)++;
      Effects(kSpeed, slot) -= 3;
      Effects(kScale, slot) = Clamp(Effects(kScale, slot) - (4 * age + 4), 0, 65535);
      StepAnimation(EffectPool, slot, 2);
      if (Effects(kAnimFrame, slot) > 3) Effects(kAnimFrame, slot) = 0;
      if (Effects(kScale, slot) < 4) Finish(slot);
      break;
    }
    case kEffectFlare:
      FlareStep(slot);
      break;
    case kEffectMuzzleFlash:
      MuzzleFlashStep(slot);
      break;
    case kEffectBigExplosion: {
      // Scale starts near half size, (1 + 32) * 1024, and grows by 1/64 a frame; debris is thrown
      // on frames 4, 8, ..., 28, seven times in all, and the explosion ends after frame 64.
      const int age = ++Effects(kEffectAge, slot);
      Effects(kScale, slot) = (age + 32) * 1024;
      AddAlpha(slot, -8, 255);
      if (age % 4 == 0 && age < 30) ThrowDebris(slot);
      if (age > 64) Finish(slot);
      break;
    }
    case kEffectTrail:
      Effects(kImageRow, slot) = 7;
      Effects(kSpeed, slot) -= 8;
      AnimateOnce(slot, 4, 7);
      break;
    case kEffectGiantFlash:
      Effects(kEffectAge, slot) += 1;
      AddAlpha(slot, -1, 256);
      // From 262140 the scale reaches 0 after about 188 steps, but the flash lasts until its
      // alpha, falling by 1 a step, drops below 4.
      Effects(kScale, slot) = Clamp(Effects(kScale, slot) - 1400, 0, 262140);
      if (Effects(kAlpha, slot) < 4) Finish(slot);
      break;
    case kEffectFade:
      Effects(kEffectAge, slot) += 1;
      Effects(kAlpha, slot) -= 8;
      if (Effects(kAlpha, slot) < 4) Finish(slot);
      break;
    case kEffectSpecialFlash: {
      // Scale runs from 5/8x on the first step to 29/8x on the last; the flash ends after age 24,
      // 25 steps in all.
      const int age = Effects(kEffectAge, slot)++;
      Effects(kScale, slot) = (age + 5) * 8192;
      Effects(kAlpha, slot) -= 12;
      if (age >= 24) Finish(slot);
      break;
    }
    default:
      break;
  }
}

// Speed is clamped before use so the kinds that decelerate stop at rest instead of reversing;
// velocity is recomputed from speed and move angle every frame, so a change to either takes effect
// on the same frame.
void Move(int slot) {
  Effects(kSpeed, slot) = Clamp(Effects(kSpeed, slot), 0, 16384);
  Effects(kVx, slot) = Effects(kSpeed, slot) * Cos(Effects(kMoveAngle, slot)) / 8;
  Effects(kVy, slot) = Effects(kSpeed, slot) * Sin(Effects(kMoveAngle, slot)) / 8;
  Effects(kX, slot) += Effects(kVx, slot);
  Effects(kY, slot) += Effects(kVy, slot);
}

// Only additive blending and the default alpha blend use the effect's alpha; blends 2 and 3 draw
// at 255.
void SetBlendFor(int slot) {
  switch (Effects(kBlend, slot)) {
    case 1: SetBlendMode(kBlendAdd, Effects(kAlpha, slot)); break;
    case 2: SetBlendMode(kBlendSub, 255); break;
    case 3: SetBlendMode(kBlendMul, 255); break;
    default: SetBlendMode(kBlendAlpha, Effects(kAlpha, slot)); break;
  }
}
}  // namespace

// Takes the first free ordinary slot from 0 and never a banner slot; owner goes to both kOwner and
// kParent, and the effect waits delay frames before it runs, its row being the type unless a case
// below overrides it.
void SpawnEffect(int type, int angle, int x, int y, int speed, int delay, int owner) {
  int slot = 0;
  while (slot < OrdinarySlots() && Effects(kState, slot) != kEffectFree) ++slot;
  if (slot >= OrdinarySlots()) return;

  ResetSlot(EffectPool, slot);
  const int a = WrapAngle(angle);
  Effects.Set(slot, {{kState, kEffectWaiting},
                     {kX, x},
                     {kY, y},
                     {kKind, type},
                     {kImageRow, type},
                     {kMoveAngle, a},
                     {kDrawAngle, a},
                     {kSpeed, speed},
                     {kPhaseTimer, delay},
                     {kOwner, owner},
                     {kParent, owner},
                     {kVx, speed * Cos(a)},
                     {kVy, speed * Sin(a)}});
  switch (type) {
    case kEffectDebris:
      Effects(kBlend, slot) = 0;
      // Debris gets a random 16.16 scale of (768..2303) * 64, about 0.75x to 2.25x.
      Effects(kScale, slot) = (NextRandom() % 1536 + 768) * 64;
      break;
    case kEffectMuzzleFlash:
      Effects(kBlend, slot) = 1;
      Effects(kAlpha, slot) = 0;
      break;
    case kEffectBigExplosion:
    case kEffectTrail: Effects(kBlend, slot) = 1; break;
    case kEffectGiantFlash:
      Effects(kScale, slot) = 262140;
      Effects(kImageRow, slot) = 11;
      Effects(kBlend, slot) = 1;
      break;
    case kEffectFade:
      Effects(kBlend, slot) = 0;
      // A fade is drawn a quarter turn off the angle it moves along.
      Effects(kDrawAngle, slot) = WrapAngle(angle + 256);
      break;
    case kEffectSpecialFlash:
      Effects(kBlend, slot) = 1;
      Effects(kImageRow, slot) = 10;
      Effects(kScale, slot) = 0x3fff;
      break;
    default: Effects(kBlend, slot) = 0; break;
  }
}

void EffectRing(int type, int count, int x, int y, int speed) {
  // The step is truncated: count 24 gives 42, so the last effect sits at 966 and leaves a wider
  // gap before 1024.
  for (int k = 0; k < count; ++k) SpawnEffect(type, 1024 / count * k, x, y, speed, 0, 0);
}

void UpdateEffects() {
  for (int slot = 0; slot < EffectPool.count; ++slot) {
    // The countdown runs before the test, so delay 0 starts running on the first update and delay
    // d on update d + 1.
    if (Effects(kState, slot) == kEffectWaiting && --Effects(kPhaseTimer, slot) < 0) {
      Effects(kState, slot) = kEffectRunning;
      Effects(kPhaseTimer, slot) = 0;
      Effects(kEffectAge, slot) = 0;
      Effects(kBannerClock, slot) = 0;
    }
    if (Effects(kState, slot) == kEffectRunning) {
      if (Effects(kKind, slot) < kFirstBannerType) {
        TypeStep(slot);
        Move(slot);
      } else {
        UpdateBanner(slot);
      }
    }
    // A slot finished during this frame's step is freed here and given the blank picture, so it
    // never shows a stale cell.
    if (Effects(kState, slot) == kEffectFinished) {
      Effects(kState, slot) = kEffectFree;
      Effects(kImage, slot) = SpriteCell(EffectSpriteTable, 128, kBlankRow, 0);
      continue;
    }
    if (Effects(kState, slot) == kEffectFree) continue;
    const bool banner = Effects(kKind, slot) >= kFirstBannerType;
    // Banners take cells from SystemMessageImages, 16 wide; ordinary effects take them from
    // EffectSpriteTable, 128 wide.
    Effects(kImage, slot) = banner ? SpriteCell(SystemMessageImages, 16, Effects(kImageRow, slot),
                                                Effects(kAnimFrame, slot))
                                   : SpriteCell(EffectSpriteTable, 128, Effects(kImageRow, slot),
                                                Effects(kAnimFrame, slot));
  }
}

void DrawEffects() {
  for (int slot = 0; slot < OrdinarySlots(); ++slot) {
    const int state = Effects(kState, slot);
    // Skips slots in state 0 or 4 and banner kinds; blending is reset after each draw so the next
    // one starts from none.
    if (state == 0 || state == 4 || Effects(kKind, slot) >= kFirstBannerType) continue;
    SetBlendFor(slot);
    DrawImageRotated(ScreenX(Effects(kX, slot)), ScreenY(Effects(kY, slot)),
                     Effects(kScale, slot) / 65536.0, Effects(kDrawAngle, slot) * kRadiansPerUnit,
                     Effects(kImage, slot), 1, Effects(kMirror, slot) == 1 ? 1 : 0);
    SetBlendMode(kBlendNone, 255);
  }
}
