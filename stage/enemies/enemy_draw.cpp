// Enemies on screen: ground layers below the cover tiles, air above, and
// the optional health gauges.
#include <cmath>
#include <cstdint>

#include "core/config.h"
#include "core/enemy_kinds.h"
#include "platform/kit.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"
#include "stage/world_state.h"

using enum EnemyField;

namespace {
// Angles run 0..1023 for a full turn; this turns one angle unit into radians.
constexpr double kRadiansPerUnit = 2.0 * M_PI / 1024.0;
constexpr EnemyKind kGaugelessKind = kKindLastBossSatelliteTail;  // the last boss's tiny joints

void DrawEnemy(int slot, bool flashes) {
  // kHitFlash drops by 1 on each UpdateEnemies call, so the tint shows only while it stays above
  // 61.
  const bool flash = flashes && Enemies(kHitFlash, slot) > 61;
  SetBlendMode(kBlendAlpha, Enemies(kAlpha, slot));
  if (flash) SetDrawBrightness(255, 200, 200);
  DrawImageRotated(ScreenX(Enemies(kX, slot)), ScreenY(Enemies(kY, slot)),
                   Enemies(kScale, slot) / 65536.0, Enemies(kDrawAngle, slot) * kRadiansPerUnit,
                   Enemies(kImage, slot), 1, Enemies(kMirror, slot) == 1 ? 1 : 0);
  if (flash) SetDrawBrightness(255, 255, 255);
}

void DrawLayers(int lowest, int highest, bool flashes) {
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    const int state = Enemies(kState, slot);
    const int layer = Enemies(kLayer, slot);
    // Layer bounds are inclusive; slots in state 0 or 4 are skipped.
    if (state == 0 || state == 4 || layer < lowest || layer > highest) continue;
    DrawEnemy(slot, flashes);
  }
}

int ClampColour(int v) { return Clamp(v, 0, 255); }
}  // namespace

// Pass 0 draws layers 1..3, with layer 1 never tinted, and any other pass draws layer 4; gauges
// follow only on pass 1 with the gauge option on, for alive enemies above layer 1 whose hit flash
// is still above 30.
void DrawEnemies(int pass) {
  if (pass == 0) {
    DrawLayers(1, 1, false);  // wrecks never flash
    DrawLayers(2, 3, true);
  } else {
    DrawLayers(4, 4, true);
  }
  SetBlendMode(kBlendNone, 255);
  if (pass != 1 || ConfigRecord[kEnemyGaugeOn] != 1) return;
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    if (Enemies(kState, slot) == kEnemyAlive && Enemies(kHitFlash, slot) > 30 &&
        Enemies(kLayer, slot) > 1 && Enemies(kKind, slot) != kGaugelessKind) {
      DrawEnemyGauge(slot);
    }
  }
}

void DrawEnemyGauge(int slot) {
  const int64_t health = Enemies(kHealth, slot);
  const int64_t maxHealth = Enemies(kMaxHealth, slot);
  if (health <= 10 || Enemies(kContactClass, slot) <= 1 || Enemies(kState, slot) != kEnemyAlive)
    return;
  if (maxHealth <= 0) return;  // no full health to measure against
  const int sx = ScreenX(Enemies(kX, slot));
  const int sy = ScreenY(Enemies(kY, slot));
  DrawImage(sx, sy, GaugeImages.barFrame, 1);
  // f is 256 at full health; the colour runs green at full (red 0, green 255), orange at half
  // (255, 128) and red at a quarter (255, 0).
  const int f = int(health * 256 / maxHealth);
  SetDrawBrightness(ClampColour(1020 - 4 * f), ClampColour(2 * f - 128), 0);
  // Dividing by maxHealth + 1 keeps the bar under 64 pixels: at full health 100 it is 6400 / 101 =
  // 63 wide.
  DrawImageStretched(sx + 2, sy + 2, sx + 2 + int(health * 64 / (maxHealth + 1)), sy + 6,
                     GaugeImages.bar, 1);
  SetDrawBrightness(255, 255, 255);
}
