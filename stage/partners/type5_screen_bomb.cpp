// Type 5: a blast ring where each kill of its shots happened; its special
// is a bomb over the whole screen that erases every bullet and wears every
// enemy down.
#include "core/asset_tables.h"
#include "core/fixed_math.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/partners/partner_common.h"
#include "stage/partners/partner_table.h"
#include "stage/world_state.h"

namespace partner {
namespace {

constexpr int kCost = 128;
constexpr int kSafeFrames = 180;
constexpr int kBombHalf = 192;  // pixels; it shrinks by one a frame

// The ring takes the slot after the ship, the bomb the next.
constexpr int kRingOffset = 1;
constexpr int kBombOffset = 2;
constexpr PartnerSpec kRows[] = {
    {.slotOffset = kRingOffset, .kind = kBlastRing, .row = 19, .half = 64, .damage = 1,
     .score = 64, .moveAngle = 0},
    {.slotOffset = kBombOffset, .kind = kScreenBomb, .row = 19, .half = 64, .damage = 1,
     .score = 64, .moveAngle = 0},
};

// The ring opens where the enemy died, three times its size.
void RingAtKill(ObjectPool& players, int ship, int enemy) {
  const int ring = ship + kRingOffset;
  P(players, kX, ring) = EnemyPool.f[kX][enemy];
  P(players, kY, ring) = EnemyPool.f[kY][enemy];
  P(players, kState, ring) = 2;
  P(players, kPhaseTimer, ring) = 0;
  P(players, kHalfWidth, ring) = 3 * EnemyPool.f[kHalfWidth][enemy];
  P(players, kSpecialWait, ring) = P(players, kHalfWidth, ring) / 16;
  P(players, kScale, ring) = P(players, kHalfWidth, ring) * 1024;
  P(players, kAlpha, ring) = 0;
}

void DropScreenBomb(ObjectPool& players, int ship, bool pressed) {
  const int bomb = ship + kBombOffset;
  if (!pressed || !HasNotes(kCost) || !Free(players, bomb)) return;
  CurrentGame.invulnTimer = kSafeFrames;
  TakePosition(players, bomb, ship);
  P(players, kState, bomb) = 2;
  P(players, kPhaseTimer, bomb) = 0;
  P(players, kAlpha, bomb) = 0;
  P(players, kHalfWidth, bomb) = kBombHalf;
  P(players, kSpecialWait, bomb) = kBombHalf;
  P(players, kScale, bomb) = kBombHalf * 2048;
  SpendNotes(kCost);
  UsedSpecial = 1;
}

// The ring fades in, then shrinks the faster the bigger the enemy was.
void BlastRing(ObjectPool& players, int slot) {
  int32_t& t = P(players, kPhaseTimer, slot);
  t += 1;
  int32_t& alpha = P(players, kAlpha, slot);
  if (t < 16) alpha = alpha + 14 < 255 ? alpha + 14 : 255;
  if (t > 16) {
    P(players, kHalfWidth, slot) -= 1 + P(players, kSpecialWait, slot);
    alpha -= 12;
  }
  P(players, kScale, slot) = P(players, kHalfWidth, slot) * 1024;
  if (P(players, kHalfWidth, slot) < 0) P(players, kState, slot) = 0;
}

void EraseAllBullets() {
  for (int b = 0; b < BulletPool.count; ++b) {
    if (BulletPool.f[kState][b] == kBulletFree) continue;
    BulletPool.f[kState][b] = kBulletVanishing;
    BulletPool.f[kAnimFrame][b] = 0;
    BulletPool.f[kAnimCounter][b] = 0;
    BulletPool.f[BulletField::kPhaseTimer][b] = 0;
  }
}

void WearDownEnemies() {
  for (int e = 0; e < EnemyPool.count; ++e) {
    if (EnemyPool.f[kState][e] == kEnemyAlive && EnemyPool.f[EnemyField::kHealth][e] > 0) {
      EnemyPool.f[EnemyField::kHealth][e] -= 1;
    }
  }
}

// Twelve explosions in a ring around one random point, and the screen
// shakes.
void Blast() {
  const int r1 = NextRandom();
  const int r2 = NextRandom();
  for (int k = 0; k < 12; ++k) {
    SpawnEffect(kEffectExplosion, (85 * k) % 1024, ((r1 % 400) - 200) * 1024, (r2 % 400) * 1024,
                160, 0, 0);
  }
  PlaySoundEffect(kSoundBlast1);
  ShakeTimer = 60;
  ShakeX = NextRandom() + 1024;
  ShakeY = NextRandom() + 1024;
  ShakeVelX = NextRandom() + 2048;
  ShakeVelY = NextRandom() + 2048;
}

// From its second frame on the bomb erases and wears down every frame; it
// blasts every eighth frame until it has shrunk away.
void ScreenBomb(ObjectPool& players, int slot) {
  int32_t& t = P(players, kPhaseTimer, slot);
  t += 1;
  if (t >= 2) {
    EraseAllBullets();
    WearDownEnemies();
  }
  int32_t& alpha = P(players, kAlpha, slot);
  if (t < 16) alpha = alpha + 16 < 200 ? alpha + 16 : 200;
  if (t > 16) P(players, kHalfWidth, slot) -= 1;
  P(players, kScale, slot) = P(players, kHalfWidth, slot) * 2048;
  if (t % 8 == 0) Blast();
  if (P(players, kHalfWidth, slot) < 0) P(players, kState, slot) = 0;
}

constexpr KindBehaviour kKinds[] = {
    {.kind = kBlastRing, .update = BlastRing},
    {.kind = kScreenBomb, .update = ScreenBomb},
};

}  // namespace

constinit const CharacterPartners kScreenBombPartners = {
    .rows = kRows,
    .special = DropScreenBomb,
    .kinds = kKinds,
    .onEnemyKilled = RingAtKill};

}  // namespace partner
