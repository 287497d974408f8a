// Type 5: a blast ring where each kill of its shots happened; its special
// is a bomb over the whole screen that erases every bullet and wears every
// enemy down.
#include "core/asset_tables.h"
#include "core/fixed_math.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/partners/partner_common.h"
#include "stage/partners/partner_table.h"
#include "stage/pools.h"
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
void RingAtKill(PlayerView players, int ship, int enemy) {
  const int ring = ship + kRingOffset;
  players(kX, ring) = Enemies(kX, enemy);
  players(kY, ring) = Enemies(kY, enemy);
  players(kState, ring) = 2;
  players(kPhaseTimer, ring) = 0;
  players(kHalfWidth, ring) = 3 * Enemies(kHalfWidth, enemy);
  players(kSpecialWait, ring) = players(kHalfWidth, ring) / 16;
  players(kScale, ring) = players(kHalfWidth, ring) * 1024;
  players(kAlpha, ring) = 0;
}

void DropScreenBomb(PlayerView players, int ship, bool pressed) {
  const int bomb = ship + kBombOffset;
  if (!pressed || !HasNotes(kCost) || !Free(players, bomb)) return;
  CurrentGame.invulnTimer = kSafeFrames;
  TakePosition(players, bomb, ship);
  players(kState, bomb) = 2;
  players(kPhaseTimer, bomb) = 0;
  players(kAlpha, bomb) = 0;
  players(kHalfWidth, bomb) = kBombHalf;
  players(kSpecialWait, bomb) = kBombHalf;
  players(kScale, bomb) = kBombHalf * 2048;
  SpendNotes(kCost);
  UsedSpecial = 1;
}

// The ring fades in, then shrinks the faster the bigger the enemy was.
void BlastRing(PlayerView players, int slot) {
  int32_t& t = players(kPhaseTimer, slot);
  t += 1;
  int32_t& alpha = players(kAlpha, slot);
  if (t < 16) alpha = alpha + 14 < 255 ? alpha + 14 : 255;
  if (t > 16) {
    players(kHalfWidth, slot) -= 1 + players(kSpecialWait, slot);
    alpha -= 12;
  }
  players(kScale, slot) = players(kHalfWidth, slot) * 1024;
  if (players(kHalfWidth, slot) < 0) players(kState, slot) = 0;
}

void EraseAllBullets() {
  for (int b = 0; b < BulletPool.count; ++b) {
    if (Bullets(kState, b) == kBulletFree) continue;
    Bullets(kState, b) = kBulletVanishing;
    Bullets(kAnimFrame, b) = 0;
    Bullets(kAnimCounter, b) = 0;
    Bullets(BulletField::kPhaseTimer, b) = 0;
  }
}

void WearDownEnemies() {
  for (int e = 0; e < EnemyPool.count; ++e) {
    if (Enemies(kState, e) == kEnemyAlive && Enemies(EnemyField::kHealth, e) > 0) {
      Enemies(EnemyField::kHealth, e) -= 1;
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
void ScreenBomb(PlayerView players, int slot) {
  int32_t& t = players(kPhaseTimer, slot);
  t += 1;
  if (t >= 2) {
    EraseAllBullets();
    WearDownEnemies();
  }
  int32_t& alpha = players(kAlpha, slot);
  if (t < 16) alpha = alpha + 16 < 200 ? alpha + 16 : 200;
  if (t > 16) players(kHalfWidth, slot) -= 1;
  players(kScale, slot) = players(kHalfWidth, slot) * 2048;
  if (t % 8 == 0) Blast();
  if (players(kHalfWidth, slot) < 0) players(kState, slot) = 0;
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
