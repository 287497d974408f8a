#include <cstdlib>

#include "core/asset_tables.h"
#include "core/fixed_math.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/partners.h"
#include "stage/player.h"
#include "stage/shots_items.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

namespace {

constexpr int kFlashOnHit = 64;

int32_t& S(int field, int slot) { return ShotPool.f[field][slot]; }

void SetShotImage(int slot) {
  const int row = S(ShotField::kImageRow, slot);
  const int frame = S(kAnimFrame, slot);
  S(kImage, slot) = row >= 0 && row < 16 && frame >= 0 && frame < kSpriteColumns
                        ? SpriteAt(ShotSpriteTable, row, frame)
                        : 0;
}

void Launch(int slot) {
  S(kDrawAngle, slot) = S(kMoveAngle, slot);
  if (S(kKind, slot) != kShotBlast) {
    S(ShotField::kSide, slot) = NextRandom() % 2;
    if (S(ShotField::kSide, slot) == 1) S(kDrawAngle, slot) = WrapAngle(S(kMoveAngle, slot) + 512);
  }
  S(ShotField::kPhaseTimer, slot) += 1;
  if (S(ShotField::kPhaseTimer, slot) > 2) {
    S(kState, slot) = kShotFlying;
    S(ShotField::kPhaseTimer, slot) = 0;
    S(kAnimFrame, slot) = 1;
    S(kDrawAngle, slot) = S(kMoveAngle, slot);
    S(ShotField::kSide, slot) = 0;
  }
}

bool OutsideField(int slot) {
  const int64_t x = S(kX, slot);
  const int64_t y = S(kY, slot);
  return x < (int64_t(MapLeft) - 128) * 1024 || x > (int64_t(MapRight) + 128) * 1024 ||
         y < int64_t(MapTop) * 1024 || y > (int64_t(MapBottom) + 128) * 1024;
}

void Fly(int slot, ObjectPool& players) {
  int32_t& value = S(ShotField::kScoreValue, slot);
  value -= 1 + S(ShotField::kInitialScore, slot) / 24;
  if (value < 0) value = 0;
  if (S(kKind, slot) == kShotBlast) {
    S(ShotField::kPhaseTimer, slot) += 1;
    S(kHalfWidth, slot) = 64;
    S(kHalfHeight, slot) = 64;
    S(kX, slot) = players.f[kX][ActivePlayer];
    S(kY, slot) = players.f[kY][ActivePlayer] - 48 * 1024;
    StepAnimation(ShotPool, slot, 1);
    if (S(kAnimFrame, slot) > 4) S(kState, slot) = kShotFree;
  } else {
    S(kAnimFrame, slot) += 1;
    if (S(kAnimFrame, slot) > 3) S(kAnimFrame, slot) = 1;
    S(kDrawAngle, slot) = S(kMoveAngle, slot);
  }
  S(kX, slot) += S(kVx, slot);
  S(kY, slot) += S(kVy, slot);
  if (OutsideField(slot)) S(kState, slot) = kShotFree;
  // A shot that just left the field still strikes what it reached.
  if (HitEnemies(ShotPool, slot, players, 0) == 1) {
    const int row = S(ShotField::kImageRow, slot);
    S(ShotField::kImageRow, slot) = (row >= 4 && row <= 7) || row == 10 || row == 13 ? 15 : 14;
    S(kState, slot) = kShotSpark;
    S(kAnimFrame, slot) = 0;
    S(kAnimCounter, slot) = 0;
  }
}

void Spark(int slot) {
  S(kAlpha, slot) -= 4;
  if (S(kAlpha, slot) < 0) S(kAlpha, slot) = 0;
  S(kDrawAngle, slot) = WrapAngle(S(kDrawAngle, slot) - 16);
  StepAnimation(ShotPool, slot, 1);
  if (S(kAnimFrame, slot) > 7) S(kState, slot) = kShotFree;
}

bool Overlaps(ObjectPool& pool, int o, int e) {
  const int64_t dx = std::llabs(int64_t(pool.f[kX][o]) - EnemyPool.f[kX][e]);
  const int64_t dy = std::llabs(int64_t(pool.f[kY][o]) - EnemyPool.f[kY][e]);
  return dx < (int64_t(pool.f[kHalfWidth][o]) + EnemyPool.f[kHalfWidth][e]) * 1024 &&
         dy < (int64_t(pool.f[kHalfHeight][o]) + EnemyPool.f[kHalfHeight][e]) * 1024;
}

bool Hittable(ObjectPool& pool, int o, int e) {
  const ObjectPool& E = EnemyPool;
  if (E.f[kState][e] != kEnemyAlive || E.f[EnemyField::kContactClass][e] == 1) return false;
  if (int64_t(E.f[kY][e]) + int64_t(E.f[kHalfHeight][e]) * 1024 <= int64_t(MapTop) * 1024)
    return false;
  // Ground enemies hide under cover tiles; air enemies never do.
  if (E.f[EnemyField::kLayer][e] <= 3 && CoverAt(pool.f[kX][o], pool.f[kY][o]) == 1) return false;
  return Overlaps(pool, o, e);
}

int FirstFreeItemSlot() {
  for (int i = 0; i < ItemPool.count; ++i) {
    if (ItemPool.f[kState][i] == kItemFree) return i;
  }
  return -1;
}

void DropItem(int u, int e) {
  const int i = FirstFreeItemSlot();
  if (i < 0) return;
  ObjectPool& I = ItemPool;
  I.f[kState][i] = kItemFalling;
  I.f[kKind][i] = u;
  I.f[ItemField::kImageRow][i] = u - 1;
  I.f[ItemField::kAge][i] = 0;
  I.f[kSpeed][i] = 0;
  I.f[kAnimFrame][i] = 0;
  I.f[kAnimCounter][i] = 0;
  I.f[kMoveAngle][i] = 0;
  I.f[kDrawAngle][i] = 0;
  I.f[kScale][i] = 0x10000;
  I.f[kAlpha][i] = 255;
  I.f[kHalfWidth][i] = 16;
  I.f[kHalfHeight][i] = 16;
  I.f[kX][i] = EnemyPool.f[kX][e];
  I.f[kY][i] = EnemyPool.f[kY][e];
  I.f[kVx][i] = 2 * NextRandom() - 1024;
  I.f[kVy][i] = -2 * NextRandom();
  if (u == kItemPowerUp) {
    // Power beyond the top level turns into notes.
    const bool full = CurrentGame.power >= 7;
    I.f[ItemField::kImageRow][i] = full ? 0 : 2;
    I.f[kKind][i] = full ? kItemBigNote : kItemPowerUp;
  }
}

void DropItems(int e) {
  if (CurrentGame.specialTimer != 0) return;
  for (int u = 2; u >= 0; --u) {
    if (u != kItemPowerUp && CurrentGame.invulnTimer != 0) continue;
    const int count = EnemyPool.list(e, u);
    for (int n = 0; n < count; ++n) DropItem(u, e);
  }
}

void Kill(int e, ObjectPool& players) {
  ObjectPool& E = EnemyPool;
  E.f[kState][e] = kEnemyDying;
  E.f[PartField::kDyingWait][e] = 0;
  E.f[EnemyField::kDeathTimer][e] = 0;
  AddScore(kScoreEnemy, E.f[EnemyField::kScoreValue][e]);
  E.f[EnemyField::kHitFlash][e] = kFlashOnHit;
  DropItems(e);
  PartnersSeeEnemyKilled(players, ActivePlayer, e);
}

void Strike(ObjectPool& pool, int o, ObjectPool& players, int k, int e) {
  PlaySoundEffect(kSoundHit);
  EnemyPool.f[EnemyField::kHealth][e] -= pool.f[ShotField::kDamage][o];
  EnemyPool.f[EnemyField::kHitFlash][e] = kFlashOnHit;
  const int x = pool.f[kX][o];
  const int y = pool.f[kY][o];
  if (NextRandom() % (56 * k + 8) == 0) {
    const int r2 = NextRandom();
    const int r3 = NextRandom();
    SpawnEffect(kEffectSpark, r3 % 512, x, y, (r2 % 32) * 8 + 256, 0, 0);
  }
  if (NextRandom() % (256 * k + 32) == 0) {
    SpawnEffect(kEffectFlare, AngleTo(EnemyPool.f[kX][e], EnemyPool.f[kY][e], x, y), x, y, 0, 0,
                0);
  }
  if (CurrentGame.invulnTimer == 0) {
    GainPoints(ScaledPoints(pool.f[ShotField::kScoreValue][o]), kStatShootIn);
  }
  if (EnemyPool.f[EnemyField::kHealth][e] < 0) Kill(e, players);
}

}  // namespace

int HitEnemies(ObjectPool& pool, int slot, ObjectPool& players, int k) {
  for (int e = 0; e < EnemyPool.count; ++e) {
    if (!Hittable(pool, slot, e)) continue;
    Strike(pool, slot, players, k, e);
    return 1;
  }
  return 0;
}

void UpdateShots(ObjectPool& players) {
  for (int slot = 0; slot < ShotPool.count; ++slot) {
    switch (S(kState, slot)) {
      case kShotLaunching:
        Launch(slot);
        SetShotImage(slot);
        break;
      case kShotFlying:
        Fly(slot, players);
        SetShotImage(slot);
        break;
      case kShotSpark:
        Spark(slot);
        SetShotImage(slot);
        break;
      default:
        break;
    }
  }
}
