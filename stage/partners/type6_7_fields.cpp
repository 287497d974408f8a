// Types 6 and 7: no partners in flight until the special opens a field
// around the ship, which costs no notes. Type 6's field pushes the enemy
// bullets it covers away; type 7's turns them into shots of the player's,
// each aimed at the nearest enemy.
#include <cstdlib>

#include "core/fixed_math.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/partners/partner_common.h"
#include "stage/partners/partner_table.h"
#include "stage/pools.h"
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
int OpenField(PlayerView players, int ship, bool pressed, SoundEffect sound) {
  const int field = ship + kFieldOffset;
  if (!pressed || !Free(players, field)) return -1;
  OpenSpecial(players, ship, sound);
  TakePosition(players, field, ship);
  players(kState, field) = 2;
  players(kPhaseTimer, field) = 0;
  players(kBlend, field) = 1;
  players(kHalfWidth, field) = 8;
  return field;
}

// Runs act(b) for every enemy bullet b the field's circle touches.
template <typename Act>
void ForEachBulletInside(PlayerView players, int field, Act act) {
  for (int b = 0; b < BulletPool.count; ++b) {
    if (Bullets(kState, b) == kBulletFree) continue;
    if (CircleHit(players(kX, field), players(kY, field), players(kHalfWidth, field),
                  Bullets(kX, b), Bullets(kY, b), Bullets(kHalfWidth, b)) != 1) {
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

void OpenRepellingField(PlayerView players, int ship, bool pressed) {
  const int field = OpenField(players, ship, pressed, kSoundRepel);
  if (field < 0) return;
  players(kAlpha, field) = 0;
  players(kHalfHeight, field) = 8;
  players(kScale, field) = 8 * 1024;
  UsedSpecial = 1;
}

// Each bullet inside is pushed 6 pixels out from the field's centre.
void RepelBullets(PlayerView players, int field) {
  ForEachBulletInside(players, field, [&](int b) {
    const int a = AngleTo(Bullets(kX, b), Bullets(kY, b), players(kX, field), players(kY, field));
    Bullets(kX, b) += CosTable[a] * 48;
    Bullets(kY, b) += SinTable[a] * 48;
  });
}

void RepellingField(PlayerView players, int slot) {
  TakePosition(players, slot, ActivePlayer);
  int32_t& t = players(kPhaseTimer, slot);
  t += 1;
  Turn(players, slot, 16);
  int32_t& alpha = players(kAlpha, slot);
  if (t < kRepelFrames) {
    alpha = alpha + 32 < 200 ? alpha + 32 : 200;
    const int half = players(kHalfWidth, slot) + 4 < 96 ? players(kHalfWidth, slot) + 4 : 96;
    players(kHalfWidth, slot) = half;
    players(kHalfHeight, slot) = half;
    if (t == 46) alpha -= 128;
    RepelBullets(players, slot);
  }
  if (t > kRepelFrames) alpha -= 4;
  players(kScale, slot) = players(kHalfWidth, slot) * 1024;
  if (t > kRepellingLastFrame) players(kState, slot) = 0;
}

// Type 7: the converting field grows for 15 frames, converting on every
// fourth, and shrinks from frame 17 until frame 64.
constexpr PartnerSpec kConvertingRows[] = {Field(kConvertingField, 1)};
constexpr int kConvertFrames = 15;
constexpr int kShrinkAfter = 16;
constexpr int kConvertingLastFrame = 64;

void OpenConvertingField(PlayerView players, int ship, bool pressed) {
  const int field = OpenField(players, ship, pressed, kSoundConvert);
  if (field < 0) return;
  players(kAlpha, field) = 256;
  players(kScale, field) = 0x2000;
  UsedSpecial = 1;
}

// The alive enemy closest by |dx| + |dy| within 2000 pixels on both axes, or
// -1; the first of equals wins.
int NearestEnemy(int x, int y) {
  constexpr int64_t kReach = 2000 * 1024;
  int best = -1;
  int64_t bestDistance = 0;
  for (int e = 0; e < EnemyPool.count; ++e) {
    if (Enemies(kState, e) != kEnemyAlive) continue;
    const int64_t dx = std::llabs(int64_t(Enemies(kX, e)) - x);
    const int64_t dy = std::llabs(int64_t(Enemies(kY, e)) - y);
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
    if (Shots(kState, s) == kShotFree) return s;
  }
  return -1;
}

// The bullet vanishes, and a shot leaves its place toward the nearest enemy
// (straight up when there is none), if a shot slot is free.
void ConvertBullet(PlayerView players, int field, int b) {
  Bullets(kState, b) = kBulletVanishing;
  Bullets(kAnimFrame, b) = 0;
  Bullets(kAnimCounter, b) = 0;
  const int bx = Bullets(kX, b);
  const int by = Bullets(kY, b);
  const int e = NearestEnemy(bx, by);
  const int a = e < 0 ? 768 : AngleTo(Enemies(kX, e), Enemies(kY, e), bx, by);
  const int s = FirstFreeShot();
  if (s < 0) return;
  Shots(kState, s) = kShotLaunching;
  Shots(kKind, s) = kShotNormal;
  Shots(ShotField::kImageRow, s) = 13;
  Shots(kMoveAngle, s) = WrapAngle(a);
  Shots(kDrawAngle, s) = players(kMoveAngle, field);
  Shots(ShotField::kDamage, s) = 4 * CurrentGame.shotPowerSetting + 48;
  Shots(kX, s) = bx;
  Shots(kY, s) = by;
  Shots(kVx, s) = CosTable[a] * 80;
  Shots(kVy, s) = SinTable[a] * 80;
  Shots(kSpeed, s) = 80;
  Shots(kAnimFrame, s) = 0;
  Shots(kAnimCounter, s) = 0;
  Shots(ShotField::kPhaseTimer, s) = 0;
  Shots(ShotField::kScoreValue, s) = 128;
  Shots(ShotField::kInitialScore, s) = 128;
  Shots(kAlpha, s) = 255;
  Shots(kScale, s) = 0xFFFF;
  Shots(kHalfWidth, s) = 8;
  Shots(kHalfHeight, s) = 8;
  Shots(ShotField::kBlend, s) = 0;
}

void ConvertingField(PlayerView players, int slot) {
  TakePosition(players, slot, ActivePlayer);
  int32_t& t = players(kPhaseTimer, slot);
  t += 1;
  Turn(players, slot, 16);
  int32_t& alpha = players(kAlpha, slot);
  int32_t& half = players(kHalfWidth, slot);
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
  players(kScale, slot) = half * 1024;
  if (t > kConvertingLastFrame) players(kState, slot) = 0;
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
