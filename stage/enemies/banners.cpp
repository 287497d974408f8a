// The boss warning: stripes running along the top and bottom, and three
// texts that close in from both sides, in the effect slots kept for them.
#include <algorithm>
#include <cmath>

#include "platform/kit.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/pool_math.h"
#include "stage/world_state.h"

using namespace EffectField;

namespace {
constexpr double kRadiansPerUnit = 2.0 * M_PI / 1024.0;
constexpr int kStripeSpeed = 4096;
constexpr int kTextFadeStart = 300;
constexpr int kTextEnd = 420;

inline int32_t& F(int field, int slot) { return EffectPool.f[field][slot]; }

void Stripe(int x, int y, int vx, int mirror) {
  const int slot = SpawnBanner();
  F(kKind, slot) = kBannerStripe;
  F(kX, slot) = x;
  F(kY, slot) = y;
  F(kScale, slot) = 0x10000;
  F(kAlpha, slot) = 0;
  F(kImageRow, slot) = 0;
  F(kVx, slot) = vx;
  F(kMirror, slot) = mirror;
}

void Text(int type, int y, int scale, int row, int delay, int frame) {
  const int slot = SpawnBanner();
  F(kKind, slot) = type;
  F(kX, slot) = 0;
  F(kY, slot) = y * 1024;
  F(kScale, slot) = scale;
  F(kAlpha, slot) = 0;
  F(kImageRow, slot) = row;
  F(kFadeLevel, slot) = 128;
  F(kPhaseTimer, slot) = delay;
  F(kAnimFrame, slot) = frame;
}

void AddClamped(int field, int slot, int step) {
  F(field, slot) = Clamp(F(field, slot) + step, 0, 255);
}

void StripeStep(int slot) {
  const int clock = F(kBannerClock, slot);
  F(kBlend, slot) = 0;
  if (clock < 360) AddClamped(kAlpha, slot, 4);
  if (clock > 360) AddClamped(kAlpha, slot, -4);
  if (clock > 480) {
    F(kState, slot) = kEffectFree;
    return;
  }
  F(kAnimFrame, slot) = clock / 16 % 2;
  F(kX, slot) += F(kVx, slot);
  // Three stripes a row apart make an endless band.
  if (F(kVx, slot) < 0 && F(kX, slot) < -360 * 1024) F(kX, slot) += 960 * 1024;
  if (F(kVx, slot) > 0 && F(kX, slot) > 360 * 1024) F(kX, slot) -= 960 * 1024;
}

void TextStep(int slot, bool big) {
  const int clock = F(kBannerClock, slot);
  if (clock == kTextFadeStart) F(kPhase, slot) = 2;
  if (clock == kTextEnd) {
    F(kState, slot) = kEffectFree;
    return;
  }
  switch (F(kPhase, slot)) {
    case 0:
      F(kAlpha, slot) = 0;
      if (--F(kPhaseTimer, slot) < 0) {
        F(kPhase, slot) = 1;
        if (big) F(kFadeLevel, slot) = 0;
      }
      break;
    case 1:
      AddClamped(kFadeLevel, slot, big ? 4 : 2);
      AddClamped(kAlpha, slot, big ? 16 : 4);
      if (big) {
        F(kScale, slot) -= 3072;
        if (F(kScale, slot) < 68608) F(kScale, slot) = 0x10000;
      }
      break;
    case 2:
      AddClamped(kFadeLevel, slot, -2);
      AddClamped(kAlpha, slot, -4);
      if (big && F(kScale, slot) >= 63896) F(kScale, slot) = std::min(F(kScale, slot) + 1640, 0x80000);
      break;
  }
  if (F(kScale, slot) > 0x80000) F(kScale, slot) = 0x80000;
}

void DrawBannerImage(int slot, int x, double scale) {
  DrawImageRotated(x, ScreenY(F(kY, slot)), scale, F(kDrawAngle, slot) * kRadiansPerUnit,
                   F(kImage, slot), 1, F(kMirror, slot) == 1 ? 1 : 0);
}

// Before a text settles it is drawn as five pairs of copies closing in.
void DrawTextBanner(int slot) {
  const int x = F(kX, slot) / 1024 + ShakeX / 1024 + 320;
  const int closing = 256 - F(kFadeLevel, slot);
  if (F(kFadeLevel, slot) > 254) {
    SetBlendMode(kBlendAlpha, F(kAlpha, slot));
    DrawBannerImage(slot, x, F(kScale, slot) / 65536.0);
    return;
  }
  const bool big = F(kKind, slot) == kBannerBigText;
  SetBlendMode(big ? kBlendAdd : kBlendAlpha, F(kAlpha, slot));
  for (int i = 1; i <= 5; ++i) {
    const int spread = closing * i * 24 / 16;
    const double scale = big ? (F(kScale, slot) + closing * i) / 65536.0 : F(kScale, slot) / 65536.0;
    DrawBannerImage(slot, x - spread, scale);
    DrawBannerImage(slot, x + spread, scale);
  }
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

int SpawnBanner() {
  for (int slot = EffectPool.count - kBannerSlots; slot < EffectPool.count; ++slot) {
    if (slot < 0 || F(kState, slot) != kEffectFree) continue;
    ResetSlot(EffectPool, slot);
    F(kState, slot) = kEffectRunning;
    F(kKind, slot) = 0;
    return slot;
  }
  return 0;
}

void BossWarning(int variant, int frame) {
  if (variant == 1) {
    for (int k = 1; k <= 3; ++k) {
      Stripe(0x50000 * k, 32 * 1024, -kStripeSpeed, 0);
      Stripe(-0x50000 * k, 448 * 1024, kStripeSpeed, 1);
    }
  } else if (variant == 2) {
    Text(kBannerText, 112, 0x10000, 12, 60, frame);
    Text(kBannerBigText, 240, 0x40000, 13, 120, frame);
    Text(kBannerText, 368, 0x10000, 1, 180, 0);
  }
}

void UpdateBanner(int slot) {
  F(kBannerClock, slot) += 1;
  switch (F(kKind, slot)) {
    case kBannerStripe: StripeStep(slot); break;
    case kBannerText: TextStep(slot, false); break;
    case kBannerBigText: TextStep(slot, true); break;
    default: break;
  }
}

void DrawBanners() {
  for (int slot = EffectPool.count - kBannerSlots; slot < EffectPool.count; ++slot) {
    const int state = slot < 0 ? 0 : F(kState, slot);
    if (state == 0 || state == 4) continue;
    SetBlendFor(slot);
    switch (F(kKind, slot)) {
      case kBannerStripe:
        DrawBannerImage(slot, F(kX, slot) / 1024 + ShakeX / 1024 + 320, F(kScale, slot) / 65536.0);
        break;
      case kBannerText:
      case kBannerBigText:
        DrawTextBanner(slot);
        break;
      default:
        break;
    }
    SetBlendMode(kBlendNone, 255);
    SetDrawBrightness(255, 255, 255);
  }
}
