// Type 7: no partners in flight until its special opens a field around the
// ship that turns the enemy bullets it covers into shots of the player's,
// each aimed at the nearest enemy. It costs no notes.
#include <cstdlib>

#include "core/fixed_math.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/partners/partner_common.h"
#include "stage/partners/partner_table.h"
#include "stage/shots_items.h"
#include "stage/world_state.h"

namespace partner {
namespace {

constexpr int kFieldSound = 21;
constexpr int kGrowFrames = 15;  // it grows and converts on every fourth frame
constexpr int kFadeAfter = 16;
constexpr int kLastFrame = 64;

constexpr PartnerSpec kRows[] = {
    {.slotOffset = 1, .kind = kConvertingField, .row = 20, .damage = 1, .score = 64,
     .moveAngle = 0, .alpha = 0, .scale = 0, .blend = 1},
};
constexpr int kFieldOffset = 1;

void OpenField(ObjectPool& players, int ship, bool pressed) {
  const int field = ship + kFieldOffset;
  if (!pressed || !Free(players, field)) return;
  OpenSpecial(players, ship, kFieldSound);
  StartField(players, field, ship);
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
void ConvertBullet(ObjectPool& players, int slot, int b) {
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
  S.f[kDrawAngle][s] = P(players, kMoveAngle, slot);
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

void ConvertBullets(ObjectPool& players, int slot) {
  for (int b = 0; b < BulletPool.count; ++b) {
    if (BulletPool.f[kState][b] == kBulletFree || !TouchesBullet(players, slot, b)) continue;
    ConvertBullet(players, slot, b);
  }
}

void ConvertingField(ObjectPool& players, int slot) {
  TakePosition(players, slot, ActivePlayer);
  int32_t& t = P(players, kPhaseTimer, slot);
  t += 1;
  Turn(players, slot, 16);
  int32_t& alpha = P(players, kAlpha, slot);
  int32_t& half = P(players, kHalfWidth, slot);
  if (t == kGrowFrames) alpha = 128;
  if (t <= kGrowFrames) {
    half = half + 12 < 128 ? half + 12 : 128;
    if (t % 4 == 1) ConvertBullets(players, slot);
  }
  if (t > kFadeAfter) {
    alpha = alpha - 2 > 0 ? alpha - 2 : 0;
    half = half - 4 > 0 ? half - 4 : 0;
  }
  P(players, kScale, slot) = half * 1024;
  if (t > kLastFrame) P(players, kState, slot) = 0;
}

constexpr KindBehaviour kKinds[] = {{.kind = kConvertingField, .update = ConvertingField}};

}  // namespace

constinit const CharacterPartners kConvertingFieldPartners = {
    .rows = kRows, .special = OpenField, .kinds = kKinds};

}  // namespace partner
