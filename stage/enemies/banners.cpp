// The boss warning: stripes running along the top and bottom, and three
// texts that close in from both sides, in the effect slots kept for them.
#include <algorithm>
#include <cmath>

#include "platform/kit.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"
#include "stage/world_state.h"

using enum EffectField;

namespace {
// Angles run 1024 units to the full turn, so 256 units is a quarter turn. This converts the stored
// draw angle to radians for DrawImageRotated.
constexpr double kRadiansPerUnit = 2.0 * M_PI / 1024.0;
// Positions are kept in 1/1024 pixel, as the division by 1024 when drawing shows, so 4096 moves a
// stripe 4 pixels a frame.
constexpr int kStripeSpeed = 4096;
// Both are counted on kBannerClock. A text is forced into its fade-out at frame 300 and its slot
// is freed at frame 420, whatever phase it has reached.
constexpr int kTextFadeStart = 300;
constexpr int kTextEnd = 420;

// A stripe starts transparent at scale 1.0 (0x10000 over 65536). x and y arrive already in 1/1024
// pixel, and vx is its signed step per frame.
void Stripe(int x, int y, int vx, int mirror) {
  const int slot = SpawnBanner();
  Effects.Set(slot, {{kKind, kBannerStripe},
                     {kX, x},
                     {kY, y},
                     {kScale, 0x10000},
                     {kAlpha, 0},
                     {kImageRow, 0},
                     {kVx, vx},
                     {kMirror, mirror}});
}

// y is given in pixels and stored times 1024. x 0 lands on the screen centre because drawing adds
// 320. delay is how many frames phase 0 waits with alpha 0. Fade level 128 sets how far apart the
// closing copies begin.
void Text(int type, int y, int scale, int row, int delay, int frame) {
  const int slot = SpawnBanner();
  Effects.Set(slot, {{kKind, type},
                     {kX, 0},
                     {kY, y * 1024},
                     {kScale, scale},
                     {kAlpha, 0},
                     {kImageRow, row},
                     {kFadeLevel, 128},
                     {kPhaseTimer, delay},
                     {kAnimFrame, frame}});
}

// Keeps alpha and fade level inside 0..255, the range SetBlendMode receives, however many steps
// pile up.
void AddClamped(EffectView::Name field, int slot, int step) {
  Effects(field, slot) = Clamp(Effects(field, slot) + step, 0, 255);
}

// Alpha climbs 4 a frame until clock 360, so it is full after 64 frames. It holds at exactly 360
// and falls 4 a frame afterwards. The slot is freed once the clock passes 480. The image frame
// flips between 0 and 1 every 16 frames.
void StripeStep(int slot) {
  const int clock = Effects(kBannerClock, slot);
  Effects(kBlend, slot) = 0;
  if (clock < 360) AddClamped(kAlpha, slot, 4);
  if (clock > 360) AddClamped(kAlpha, slot, -4);
  if (clock > 480) {
    Effects(kState, slot) = kEffectFree;
    return;
  }
  Effects(kAnimFrame, slot) = clock / 16 % 2;
  // The three stripes of a row start 320 pixels apart, 960 in all. So a stripe passing 360 pixels
  // off centre jumps 960 to the far end. For example, moving left at 4 pixels a frame, x -361
  // becomes 599.
  Effects(kX, slot) += Effects(kVx, slot);
  // Three stripes a row apart make an endless band.
  if (Effects(kVx, slot) < 0 && Effects(kX, slot) < -360 * 1024) Effects(kX, slot) += 960 * 1024;
  if (Effects(kVx, slot) > 0 && Effects(kX, slot) > 360 * 1024) Effects(kX, slot) -= 960 * 1024;
}

// Phase 0 counts the delay down, phase 1 fades in and phase 2 fades out. Clock 300 forces phase 2
// from whichever phase is running.
void TextStep(int slot, bool big) {
  const int clock = Effects(kBannerClock, slot);
  if (clock == kTextFadeStart) Effects(kPhase, slot) = 2;
  if (clock == kTextEnd) {
    Effects(kState, slot) = kEffectFree;
    return;
  }
  switch (Effects(kPhase, slot)) {
    case 0:
      Effects(kAlpha, slot) = 0;
      if (--Effects(kPhaseTimer, slot) < 0) {
        Effects(kPhase, slot) = 1;
        if (big) Effects(kFadeLevel, slot) = 0;
      }
      break;
    case 1:
      // Both kinds settle after 64 frames. Small text goes from 128 to 255 at 2 a frame. The big
      // one restarts from 0 and climbs 4 a frame, and 256 is clamped to 255.
      AddClamped(kFadeLevel, slot, big ? 4 : 2);
      AddClamped(kAlpha, slot, big ? 16 : 4);
      if (big) {
        // The big text shrinks from 0x40000 (4.0) by 3072 a frame and snaps to 0x10000 after 63
        // frames. From then on each step lands at 62464, under 68608, so it snaps back and stays
        // at 1.0.
        Effects(kScale, slot) -= 3072;
        if (Effects(kScale, slot) < 68608) Effects(kScale, slot) = 0x10000;
      }
      break;
    case 2:
      AddClamped(kFadeLevel, slot, -2);
      AddClamped(kAlpha, slot, -4);
      // Only a scale of at least 63896 grows, which a settled 0x10000 meets. Each frame adds 1640,
      // up to 0x80000 (8.0).
      if (big && Effects(kScale, slot) >= 63896)
        Effects(kScale, slot) = std::min(Effects(kScale, slot) + 1640, 0x80000);
      break;
  }
  // The final cap keeps every phase at or below 8.0.
  if (Effects(kScale, slot) > 0x80000) Effects(kScale, slot) = 0x80000;
}

// The image is flipped only when kMirror is exactly 1; any other value draws it unflipped. Callers
// pass x in screen pixels, while y goes through ScreenY.
void DrawBannerImage(int slot, int x, double scale) {
  DrawImageRotated(x, ScreenY(Effects(kY, slot)), scale,
                   Effects(kDrawAngle, slot) * kRadiansPerUnit, Effects(kImage, slot), 1,
                   Effects(kMirror, slot) == 1 ? 1 : 0);
}

// Before a text settles it is drawn as five pairs of copies closing in.
void DrawTextBanner(int slot) {
  // Turns 1/1024 units into pixels, adds the screen shake and centres on 320.
  const int x = Effects(kX, slot) / 1024 + ShakeX / 1024 + 320;
  // closing shrinks as the fade level rises. It is 128 for a fresh small text and 1 at level 255.
  const int closing = 256 - Effects(kFadeLevel, slot);
  // The fade level clamps at 255, so above 254 the text has settled and is drawn once at its own
  // alpha.
  if (Effects(kFadeLevel, slot) > 254) {
    SetBlendMode(kBlendAlpha, Effects(kAlpha, slot));
    DrawBannerImage(slot, x, Effects(kScale, slot) / 65536.0);
    return;
  }
  const bool big = Effects(kKind, slot) == kBannerBigText;
  // The big text's copies add light rather than blend over what lies behind.
  SetBlendMode(big ? kBlendAdd : kBlendAlpha, Effects(kAlpha, slot));
  // Copy i sits closing*i*1.5 pixels to either side. At fade level 128 the first pair is 192
  // pixels out and the fifth 960. For the big text, closing*i is also added to the scale, so the
  // outer copies draw larger.
  for (int i = 1; i <= 5; ++i) {
    const int spread = closing * i * 24 / 16;
    const double scale =
        big ? (Effects(kScale, slot) + closing * i) / 65536.0 : Effects(kScale, slot) / 65536.0;
    DrawBannerImage(slot, x - spread, scale);
    DrawBannerImage(slot, x + spread, scale);
  }
}

// kBlend picks the mode. The subtractive and multiplicative modes ignore alpha and use 255.
// StripeStep zeroes kBlend every frame, so stripes take the alpha branch.
void SetBlendFor(int slot) {
  switch (Effects(kBlend, slot)) {
    case 1: SetBlendMode(kBlendAdd, Effects(kAlpha, slot)); break;
    case 2: SetBlendMode(kBlendSub, 255); break;
    case 3: SetBlendMode(kBlendMul, 255); break;
    default: SetBlendMode(kBlendAlpha, Effects(kAlpha, slot)); break;
  }
}
}  // namespace

// Searches only the last kBannerSlots of the effect pool and skips negative indices when the pool
// is smaller. The first free slot is reset, marked running and given kind 0 for the caller to set.
// When none is free it returns 0.
int SpawnBanner() {
  for (int slot = EffectPool.count - kBannerSlots; slot < EffectPool.count; ++slot) {
    if (slot < 0 || Effects(kState, slot) != kEffectFree) continue;
    ResetSlot(EffectPool, slot);
    Effects(kState, slot) = kEffectRunning;
    Effects(kKind, slot) = 0;
    return slot;
  }
  return 0;
}

// Variant 1 lays six stripes, starting 320, 640 and 960 pixels off centre. Three run left along y
// 32 and three run right, mirrored, along y 448. Variant 2 adds three texts that appear 60, 120
// and 180 frames later; the middle one is big and starts at 4x. Other variants add nothing.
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
  // The clock advances before the step, so the first step sees 1. The checks against 300, 360, 420
  // and 480 therefore count frames since the spawn.
  Effects(kBannerClock, slot) += 1;
  switch (Effects(kKind, slot)) {
    case kBannerStripe: StripeStep(slot); break;
    case kBannerText: TextStep(slot, false); break;
    case kBannerBigText: TextStep(slot, true); break;
    default: break;
  }
}

void DrawBanners() {
  for (int slot = EffectPool.count - kBannerSlots; slot < EffectPool.count; ++slot) {
    // Negative indices read as state 0. States 0 and 4 are skipped, and every other state is
    // drawn.
    const int state = slot < 0 ? 0 : Effects(kState, slot);
    if (state == 0 || state == 4) continue;
    SetBlendFor(slot);
    switch (Effects(kKind, slot)) {
      case kBannerStripe:
        DrawBannerImage(slot, Effects(kX, slot) / 1024 + ShakeX / 1024 + 320,
                        Effects(kScale, slot) / 65536.0);
        break;
      case kBannerText:
      case kBannerBigText:
        DrawTextBanner(slot);
        break;
      default:
        break;
    }
    // Blend and brightness are reset after each slot, so the next slot and later drawing start
    // from the plain state.
    SetBlendMode(kBlendNone, 255);
    SetDrawBrightness(255, 255, 255);
  }
}
