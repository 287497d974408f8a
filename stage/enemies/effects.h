// Effects: explosions, debris, sparks, flares, muzzle flashes, the boss's
// giant flash and the warning banners in the reserved last 32 slots.
#pragma once

enum EffectType : int {
  kEffectDebris = 0,
  kEffectExplosion = 1,
  kEffectSpark = 5,
  kEffectFlare = 7,
  kEffectMuzzleFlash = 9,
  kEffectBigExplosion = 10,
  kEffectTrail = 11,
  kEffectGiantFlash = 12,
  kEffectFade = 13,
  kEffectSpecialFlash = 14,
  kBannerStripe = 41,
  kBannerText = 42,
  kBannerBigText = 43,
};

// Does nothing (and draws no random value) when no ordinary slot is free.
void SpawnEffect(int type, int angle, int x, int y, int speed, int delay, int owner);
// count effects at angles 0, 1024/count, ... (truncated steps) from (x, y).
void EffectRing(int type, int count, int x, int y, int speed);
// A reset banner slot in state 2; slot 0, untouched, when all 32 are busy.
int SpawnBanner();
// Variant 1: the stripes; variant 2: the three texts (frame picks the
// stage's boss picture).
void BossWarning(int variant, int frame);

void UpdateEffects();
// One frame of a running banner (types 41..43); UpdateEffects calls it.
void UpdateBanner(int slot);
void DrawEffects();
void DrawBanners();
