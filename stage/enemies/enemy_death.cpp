// Death sequences of ordinary enemies and bosses, and group bookkeeping.
#include "platform/kit.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

using enum EnemyField;

namespace {
// Positions are 1024 units to the pixel, so a ground wreck is freed once its y passes (480 +
// margin) * 1024.
constexpr int kFieldBottom = 480;  // pixels

// r mod n, with an empty range giving 0 instead of a division by zero.
int ModOrZero(int r, int n) { return n > 0 ? r % n : 0; }

// Throws a ring of 16 debris at speed 256 and restarts the enemy's own death sound.
void DeathBurst(int slot) {
  EffectRing(kEffectDebris, 16, Enemies(kX, slot), Enemies(kY, slot), 256);
  RestartSound(SoundEffect(Enemies(kDeathSound, slot)));
}

// Debris thrown from a random point of the body: draws a, d, p, b.
void Debris(int slot) {
  const int a = NextRandom() % 1024;
  // A half width of 0 makes the offset 0, so the debris starts at the centre.
  const int d = ModOrZero(NextRandom(), Enemies(kHalfWidth, slot));
  const int p = NextRandom();
  const int b = NextRandom();
  SpawnEffect(kEffectDebris, b % 1024, Enemies(kX, slot) + Cos(a) * d * 8,
              Enemies(kY, slot) + Sin(a) * d * 8, p % 8, 0, 0);
}

// A big explosion at a random point of the body: draws a, d.
void BodyExplosion(int slot) {
  const int a = NextRandom() % 1024;
  const int d = ModOrZero(NextRandom(), Enemies(kHalfWidth, slot));
  SpawnEffect(kEffectBigExplosion, 0, Enemies(kX, slot) + Cos(a) * d * 8,
              Enemies(kY, slot) + Sin(a) * d * 8, 0, 0, 0);
}

// One of the three crackle sounds, now and then: draw r.
void Crackle() {
  // Only on r 0..2, 3 chances in 8, all three blast sounds stop and kSoundBlast1 + r restarts, so
  // these crackles do not overlap.
  const int r = NextRandom() % 8;
  if (r > 2) return;
  for (int effect = kSoundBlast1; effect <= kSoundBlast3; ++effect)
    StopSound(SoundEffectTable[effect]);
  RestartSound(SoundEffect(kSoundBlast1 + r));
}

bool SameGroup(int slot, int other) {
  const int group = Enemies(kGroup, slot);
  // Group 0 means "no group": such an enemy stands for itself alone.
  if (group == 0) return other == slot;
  return Enemies(kGroup, other) == group;
}

void BossExplosionAt(int slot) {
  // The explosion lands on an even offset in -hw..hw-2 by -hh..hh-2, in pixels times 1024 (hw 32
  // gives -32..30), with a blast sound 1 time in 4 and a 20-frame shake whose velocities fall in
  // 2048..4094.
  const int hw = Enemies(kHalfWidth, slot);
  const int hh = Enemies(kHalfHeight, slot);
  const int a = NextRandom();
  const int b = NextRandom();
  SpawnEffect(kEffectBigExplosion, 0, Enemies(kX, slot) + (ModOrZero(a, hw) * 2 - hw) * 1024,
              Enemies(kY, slot) + (ModOrZero(b, hh) * 2 - hh) * 1024, 0, 0, 0);
  if (NextRandom() % 4 == 1) RestartSound(kSoundBlast3);
  ShakeTimer = 20;
  ShakeX = NextRandom() % 1024;
  ShakeY = NextRandom() % 1024;
  ShakeVelX = NextRandom() % 1024 * 2 + 2048;
  ShakeVelY = NextRandom() % 1024 * 2 + 2048;
}

// The giant flash takes any free ordinary effect slot directly.
void GiantFlash(int slot) {
  // Gives the scale, row 11 and additive blend that SpawnEffect gives a giant flash; when no
  // ordinary slot is in state 0, no flash is made.
  for (int i = 0; i < EffectPool.count - kBannerSlots; ++i) {
    if (Effects(kState, i) != 0) continue;
    ResetSlot(EffectPool, i);
    Effects.Set(i, {{kState, kEffectWaiting},
                    {kX, Enemies(kX, slot)},
                    {kY, Enemies(kY, slot)},
                    {kKind, kEffectGiantFlash},
                    {EffectField::kPhaseTimer, 0},
                    {kSpeed, 0},
                    {kScale, 262140},
                    {EffectField::kImageRow, 11},
                    {EffectField::kBlend, 1}});
    return;
  }
}
}  // namespace

// One frame of an ordinary enemy's death, counted from 1 in kDeathTimer: modes 1..3 fly, fading by
// 2 a frame, and are freed at duration + 1; modes 4..6 ride the layer's scroll and are freed below
// the field, with modes 2 and 5 killing their group on frame 1 and freeing it at the end.
void EnemyDeathStep(int slot, int duration, int margin, int blast, int mode) {
  const bool air = mode >= 1 && mode <= 3;
  const bool ground = mode >= 4 && mode <= 6;
  if (air) Enemies(kAlpha, slot) = Clamp(Enemies(kAlpha, slot) - 2, 0, 1 << 30);
  const int t = ++Enemies(kDeathTimer, slot);

  // blast 0 or 1 opens with a big explosion and any other value with debris; blast 3 swaps the
  // odd-frame debris for a body explosion every tenth frame, and blast 1 skips the closing burst.
  if (t == 1) {
    SpawnEffect(blast <= 1 ? kEffectBigExplosion : kEffectDebris, 0, Enemies(kX, slot),
                Enemies(kY, slot), 0, 0, 0);
  }
  if (ground) {
    Enemies(kX, slot) += Layers(kVx, CurrentLayer);
    Enemies(kY, slot) += Layers(kVy, CurrentLayer);
  }
  if (t == 1) {
    RestartSound(SoundEffect(Enemies(kDeathSound, slot)));
    if (mode == 2 || mode == 5) KillGroup(slot);
  }
  // Example: duration 60 throws debris on frames 1, 3, ..., 59, 30 pieces in all.
  if (t < duration) {
    if (t % 2 == 1 && blast != 3) Debris(slot);
    if (blast == 3 && t % 10 == 0) BodyExplosion(slot);
    if (t % 2 == 1) Crackle();
  }
  if (t > duration && air) {
    if (blast != 1) DeathBurst(slot);
    Enemies(kState, slot) = kEnemyFree;
    if (mode == 2) {
      FreeGroup(slot);
    } else {
      Enemies(kAlpha, slot) = 0;
      Enemies(kGroup, slot) = 0;
    }
  }
  if (ground) {
    if (t == duration && blast != 1) DeathBurst(slot);
    if (Enemies(kY, slot) > (kFieldBottom + margin) * 1024) {
      Enemies(kState, slot) = kEnemyFree;
      if (mode == 5) FreeGroup(slot);
    }
  }
}

// The boss timeline: on frame 1 its group and every other alive enemy start dying and the bullets
// are cancelled; body explosions fall on frames 1, 9, ..., 177 (23 in all), the giant flash on
// 150, debris rings of 16, 24 and 32 on 180, 210 and 240, a fade by 4 a frame after 180, and the
// group is freed with StageResult 2 after 360.
void BossDeathStep(int slot) {
  const int before = Enemies(kDeathTimer, slot)++;
  const int t = before + 1;
  if (before == 0) {
    SpawnEffect(kEffectBigExplosion, 0, Enemies(kX, slot), Enemies(kY, slot), 0, 0, 0);
    RestartSound(kSoundBlast4);
    KillGroup(slot);
    CancelBullets(5, false, false);
    for (int i = 0; i < EnemyPool.count; ++i) {
      if (Enemies(kState, i) == kEnemyAlive) Enemies(kState, i) = kEnemyDying;
    }
  }
  if (t == 150) {
    GiantFlash(slot);
    RestartSound(kSoundBlast5);
  }
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  if (t == 180) EffectRing(kEffectDebris, 16, x, y, 128);
  if (t == 210) EffectRing(kEffectDebris, 24, x, y, 256);
  if (t == 240) EffectRing(kEffectDebris, 32, x, y, 512);
  if (t == 180 || t == 210 || t == 240) RestartSound(kSoundBlast5);
  if (t > 180) Enemies(kAlpha, slot) = Clamp(Enemies(kAlpha, slot) - 4, 0, 1 << 30);
  if (t > 360) {
    FreeGroup(slot);
    StageResult = 2;
  }
  if (t < 180 && t % 8 == 1) BossExplosionAt(slot);
}

// Only alive members change: each becomes dying with score 0 and its first three list entries
// cleared; group 0 reaches slot alone.
void KillGroup(int slot) {
  for (int i = 0; i < EnemyPool.count; ++i) {
    if (!SameGroup(slot, i) || Enemies(kState, i) != kEnemyAlive) continue;
    Enemies(kState, i) = kEnemyDying;
    Enemies(kScoreValue, i) = 0;
    for (int k = 0; k < 3; ++k) EnemyPool.list(i, k) = 0;
  }
}

// Unlike KillGroup, this frees members in any state and clears their group; group 0 frees slot
// alone.
void FreeGroup(int slot) {
  const int group = Enemies(kGroup, slot);
  for (int i = 0; i < EnemyPool.count; ++i) {
    if (group == 0 ? i != slot : Enemies(kGroup, i) != group) continue;
    Enemies(kState, i) = kEnemyFree;
    Enemies(kGroup, i) = 0;
  }
}
