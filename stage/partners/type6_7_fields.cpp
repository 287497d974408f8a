// Types 6 and 7: no partners in flight until the special opens a field
// around the ship, which costs no notes. Type 6's field pushes the enemy
// bullets it covers away; type 7's turns them into shots of the player's,
// each aimed at the nearest enemy.
#include <cstdlib>

#include "core/fixed_math.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/partners/partner_common.h"
#include "stage/partners/partner_table.h"
#include "stage/shots_items.h"
#include "stage/world_state.h"

namespace partner {
namespace {

// The field takes the slot after the ship.
constexpr int kFieldOffset = 1;
constexpr PartnerSpec Field(PlayerKind kind, int damage) {
  return {.slotOffset = kFieldOffset, .kind = kind, .row = 20, .damage = damage, .score = 64,
          .moveAngle = 0, .alpha = 0, .scale = 0, .blend = 1};
}

// The field's slot, opened at the ship with the special's flash and sound,
// small and blended; -1 when the button is up or the field is still out.
int OpenField(ObjectPool& players, int ship, bool pressed, SoundEffect sound) {
  const int field = ship + kFieldOffset;
  if (!pressed || !Free(players, field)) return -1;
  OpenSpecial(players, ship, sound);
  TakePosition(players, field, ship);
  P(players, kState, field) = 2;
  P(players, kPhaseTimer, field) = 0;
  P(players, kBlend, field) = 1;
  P(players, kHalfWidth, field) = 8;
  return field;
}

// Runs act(b) for every enemy bullet b the field's circle touches.
template <typename Act>
void ForEachBulletInside(ObjectPool& players, int field, Act act) {
  for (int b = 0; b < BulletPool.count; ++b) {
    if (BulletPool.f[kState][b] == kBulletFree) continue;
    if (CircleHit(P(players, kX, field), P(players, kY, field), P(players, kHalfWidth, field),
                  BulletPool.f[kX][b], BulletPool.f[kY][b], BulletPool.f[kHalfWidth][b]) != 1) {
      continue;
    }
    act(b);
  }
}

// Type 6: the repelling field grows for 48 frames, pushing bullets out, and
// fades until frame 80.
constexpr PartnerSpec kRepellingRows[] = {Field(kRepellingField, 8)};
constexpr int kRepelFrames = 48;
constexpr int kRepellingLastFrame = 80;

void OpenRepellingField(ObjectPool& players, int ship, bool pressed) {
  const int field = OpenField(players, ship, pressed, kSoundRepel);
  if (field < 0) return;
  P(players, kAlpha, field) = 0;
  P(players, kHalfHeight, field) = 8;
  P(players, kScale, field) = 8 * 1024;
  UsedSpecial = 1;
}

// Each bullet inside is pushed 6 pixels out from the field's centre.
void RepelBullets(ObjectPool& players, int field) {
  ForEachBulletInside(players, field, [&](int b) {
    const int a = AngleTo(BulletPool.f[kX][b], BulletPool.f[kY][b], P(players, kX, field),
                          P(players, kY, field));
    BulletPool.f[kX][b] += CosTable[a] * 48;
    BulletPool.f[kY][b] += SinTable[a] * 48;
  });
}

void RepellingField(ObjectPool& players, int slot) {
  TakePosition(players, slot, ActivePlayer);
  int32_t& t = P(players, kPhaseTimer, slot);
  t += 1;
  Turn(players, slot, 16);
  int32_t& alpha = P(players, kAlpha, slot);
  if (t < kRepelFrames) {
    alpha = alpha + 32 < 200 ? alpha + 32 : 200;
    const int half = P(players, kHalfWidth, slot) + 4 < 96 ? P(players, kHalfWidth, slot) + 4 : 96;
    P(players, kHalfWidth, slot) = half;
    P(players, kHalfHeight, slot) = half;
    if (t == 46) alpha -= 128;
    RepelBullets(players, slot);
  }
  if (t > kRepelFrames) alpha -= 4;
  P(players, kScale, slot) = P(players, kHalfWidth, slot) * 1024;
  if (t > kRepellingLastFrame) P(players, kState, slot) = 0;
}

// Type 7: the converting field grows for 15 frames, converting on every
// fourth, and shrinks from frame 17 until frame 64.
constexpr PartnerSpec kConvertingRows[] = {Field(kConvertingField, 1)};
constexpr int kConvertFrames = 15;
constexpr int kShrinkAfter = 16;
constexpr int kConvertingLastFrame = 64;

void OpenConvertingField(ObjectPool& players, int ship, bool pressed) {
  const int field = OpenField(players, ship, pressed, kSoundConvert);
  if (field < 0) return;
  P(players, kAlpha, field) = 256;
  P(players, kScale, field) = 0x2000;
  UsedSpecial = 1;
}

// The alive enemy closest by |dx| + |dy| within 2000 pixels on both axes, or
// -1; the first of equals wins.
int NearestEnemy(int x, int y) {
  constexpr int64_t kReach = 2000 * 1024;
  int best = -1;
  int64_t bestDistance = 0;
  for (int e = 0; e < EnemyPool.count; ++e) {
    if (EnemyPool.f[kState][e] != kEnemyAlive) continue;
    const int64_t dx = std::llabs(int64_t(EnemyPool.f[kX][e]) - x);
    const int64_t dy = std::llabs(int64_t(EnemyPool.f[kY][e]) - y);
    if (dx >= kReach || dy >= kReach) continue;
    if (best < 0 || dx + dy < bestDistance) {
      best = e;
      bestDistance = dx + dy;
    }
  }
  return best;
}

int FirstFreeShot() {
  for (int s = 0; s < ShotPool.count; ++s) {
    if (ShotPool.f[kState][s] == kShotFree) return s;
  }
  return -1;
}

// The bullet vanishes, and a shot leaves its place toward the nearest enemy
// (straight up when there is none), if a shot slot is free.
void ConvertBullet(ObjectPool& players, int field, int b) {
  BulletPool.f[kState][b] = kBulletVanishing;
  BulletPool.f[kAnimFrame][b] = 0;
  BulletPool.f[kAnimCounter][b] = 0;
  const int bx = BulletPool.f[kX][b];
  const int by = BulletPool.f[kY][b];
  const int e = NearestEnemy(bx, by);
  const int a = e < 0 ? 768 : AngleTo(EnemyPool.f[kX][e], EnemyPool.f[kY][e], bx, by);
  const int s = FirstFreeShot();
  if (s < 0) return;
  ObjectPool& S = ShotPool;
  S.f[kState][s] = kShotLaunching;
  S.f[kKind][s] = kShotNormal;
  S.f[ShotField::kImageRow][s] = 13;
  S.f[kMoveAngle][s] = WrapAngle(a);
  S.f[kDrawAngle][s] = P(players, kMoveAngle, field);
  S.f[ShotField::kDamage][s] = 4 * CurrentGame.shotPowerSetting + 48;
  S.f[kX][s] = bx;
  S.f[kY][s] = by;
  S.f[kVx][s] = CosTable[a] * 80;
  S.f[kVy][s] = SinTable[a] * 80;
  S.f[kSpeed][s] = 80;
  S.f[kAnimFrame][s] = 0;
  S.f[kAnimCounter][s] = 0;
  S.f[ShotField::kPhaseTimer][s] = 0;
  S.f[ShotField::kScoreValue][s] = 128;
  S.f[ShotField::kInitialScore][s] = 128;
  S.f[kAlpha][s] = 255;
  S.f[kScale][s] = 0xFFFF;
  S.f[kHalfWidth][s] = 8;
  S.f[kHalfHeight][s] = 8;
  S.f[ShotField::kBlend][s] = 0;
}

void ConvertingField(ObjectPool& players, int slot) {
  TakePosition(players, slot, ActivePlayer);
  int32_t& t = P(players, kPhaseTimer, slot);
  t += 1;
  Turn(players, slot, 16);
  int32_t& alpha = P(players, kAlpha, slot);
  int32_t& half = P(players, kHalfWidth, slot);
  if (t == kConvertFrames) alpha = 128;
  if (t <= kConvertFrames) {
    half = half + 12 < 128 ? half + 12 : 128;
    if (t % 4 == 1) {
      ForEachBulletInside(players, slot, [&](int b) { ConvertBullet(players, slot, b); });
    }
  }
  if (t > kShrinkAfter) {
    alpha = alpha - 2 > 0 ? alpha - 2 : 0;
    half = half - 4 > 0 ? half - 4 : 0;
  }
  P(players, kScale, slot) = half * 1024;
  if (t > kConvertingLastFrame) P(players, kState, slot) = 0;
}

constexpr KindBehaviour kRepellingKinds[] = {{.kind = kRepellingField, .update = RepellingField}};
constexpr KindBehaviour kConvertingKinds[] = {
    {.kind = kConvertingField, .update = ConvertingField}};

}  // namespace

constinit const CharacterPartners kRepellingFieldPartners = {
    .rows = kRepellingRows, .special = OpenRepellingField, .kinds = kRepellingKinds};
constinit const CharacterPartners kConvertingFieldPartners = {
    .rows = kConvertingRows, .special = OpenConvertingField, .kinds = kConvertingKinds};

}  // namespace partner
