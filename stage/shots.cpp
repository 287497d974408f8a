/*
 * Runs the player's shots through launching, flying and spark states each frame, frees them when
 * spent, and resolves hits on enemies. UpdateShots dispatches on each slot's state. Fly moves a
 * shot, decays its score value, frees it off the field and calls HitEnemies. HitWith strikes the
 * first hittable overlapping enemy: Strike deducts damage, may spawn effects, awards points unless
 * invulnTimer is set, and calls Kill once health drops below zero. Kill scores the enemy, drops
 * items and tells the partners. Partners reach the same path through the PlayerView overload, with
 * k = 1.
 */
#include <cstdlib>

#include "core/asset_tables.h"
#include "core/fixed_math.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/partners.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/shots_items.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

namespace {

// Set on the enemy on every strike and again on a kill.
constexpr int kFlashOnHit = 64;

void SetShotImage(int slot) {
  const int row = Shots(ShotField::kImageRow, slot);
  const int frame = Shots(kAnimFrame, slot);
  // Rows outside 0..15 or frames outside the sprite columns draw image 0.
  Shots(kImage, slot) = row >= 0 && row < 16 && frame >= 0 && frame < kSpriteColumns
                            ? SpriteAt(ShotSpriteTable, row, frame)
                            : 0;
}

// Spawn starts the timer at 0, so this runs three times. On the first two calls a non-blast shot's
// drawn angle may flip by 512 at random. On the third the shot turns flying, with frame 1 and its
// true angle.
void Launch(int slot) {
  Shots(kDrawAngle, slot) = Shots(kMoveAngle, slot);
  if (Shots(kKind, slot) != kShotBlast) {
    Shots(ShotField::kSide, slot) = NextRandom() % 2;
    if (Shots(ShotField::kSide, slot) == 1)
      Shots(kDrawAngle, slot) = WrapAngle(Shots(kMoveAngle, slot) + 512);
  }
  Shots(ShotField::kPhaseTimer, slot) += 1;
  if (Shots(ShotField::kPhaseTimer, slot) > 2) {
    Shots(kState, slot) = kShotFlying;
    Shots(ShotField::kPhaseTimer, slot) = 0;
    Shots(kAnimFrame, slot) = 1;
    Shots(kDrawAngle, slot) = Shots(kMoveAngle, slot);
    Shots(ShotField::kSide, slot) = 0;
  }
}

bool OutsideField(int slot) {
  const int64_t x = Shots(kX, slot);
  const int64_t y = Shots(kY, slot);
  // The field has a 128-pixel margin left, right and below, and none above MapTop. Values are
  // 1/1024 pixels, widened so the scaling cannot overflow.
  return x < (int64_t(MapLeft) - 128) * 1024 || x > (int64_t(MapRight) + 128) * 1024 ||
         y < int64_t(MapTop) * 1024 || y > (int64_t(MapBottom) + 128) * 1024;
}

void Fly(int slot, PlayerView players) {
  int32_t& value = Shots(ShotField::kScoreValue, slot);
  // Example: an initial value of 72 loses 4 a frame, reaching 0 after 18 frames. Later hits
  // therefore pay less.
  value -= 1 + Shots(ShotField::kInitialScore, slot) / 24;
  if (value < 0) value = 0;
  if (Shots(kKind, slot) == kShotBlast) {
    Shots(ShotField::kPhaseTimer, slot) += 1;
    Shots(kHalfWidth, slot) = 64;
    Shots(kHalfHeight, slot) = 64;
    // The blast follows the active ship and is freed once its frame passes 4.
    Shots(kX, slot) = players(kX, ActivePlayer);
    Shots(kY, slot) = players(kY, ActivePlayer) - 48 * 1024;
    StepAnimation(ShotPool, slot, 1);
    if (Shots(kAnimFrame, slot) > 4) Shots(kState, slot) = kShotFree;
  } else {
    Shots(kAnimFrame, slot) += 1;
    // Flying frames cycle 1, 2, 3.
    if (Shots(kAnimFrame, slot) > 3) Shots(kAnimFrame, slot) = 1;
    Shots(kDrawAngle, slot) = Shots(kMoveAngle, slot);
  }
  Shots(kX, slot) += Shots(kVx, slot);
  Shots(kY, slot) += Shots(kVy, slot);
  if (OutsideField(slot)) Shots(kState, slot) = kShotFree;
  // A shot that just left the field still strikes what it reached.
  if (HitEnemies(Shots, slot, players) == 1) {
    const int row = Shots(ShotField::kImageRow, slot);
    // Rows 4 to 7, 10 and 13 switch to spark image row 15, all others to 14.
    Shots(ShotField::kImageRow, slot) = (row >= 4 && row <= 7) || row == 10 || row == 13 ? 15 : 14;
    Shots(kState, slot) = kShotSpark;
    Shots(kAnimFrame, slot) = 0;
    Shots(kAnimCounter, slot) = 0;
  }
}

void Spark(int slot) {
  // Fades by 4 alpha and turns 16 each frame, then frees the slot after frame 7.
  Shots(kAlpha, slot) -= 4;
  if (Shots(kAlpha, slot) < 0) Shots(kAlpha, slot) = 0;
  Shots(kDrawAngle, slot) = WrapAngle(Shots(kDrawAngle, slot) - 16);
  StepAnimation(ShotPool, slot, 1);
  if (Shots(kAnimFrame, slot) > 7) Shots(kState, slot) = kShotFree;
}

// What strikes enemies is a shot or a partner (a PlayerPool slot): their
// pools keep the damage and the score value in fields of the same names.
template <typename Striker>
bool Overlaps(Striker pool, int o, int e) {
  // Box test with half sizes in pixels and positions in 1/1024 pixels. The test is strict, so
  // boxes that only touch do not hit.
  const int64_t dx = std::llabs(int64_t(pool(kX, o)) - Enemies(kX, e));
  const int64_t dy = std::llabs(int64_t(pool(kY, o)) - Enemies(kY, e));
  return dx < (int64_t(pool(kHalfWidth, o)) + Enemies(kHalfWidth, e)) * 1024 &&
         dy < (int64_t(pool(kHalfHeight, o)) + Enemies(kHalfHeight, e)) * 1024;
}

template <typename Striker>
bool Hittable(Striker pool, int o, int e) {
  // Skips any enemy not alive, contact class 1, or whose lower edge is at or above MapTop.
  if (Enemies(kState, e) != kEnemyAlive || Enemies(EnemyField::kContactClass, e) == 1) return false;
  if (int64_t(Enemies(kY, e)) + int64_t(Enemies(kHalfHeight, e)) * 1024 <= int64_t(MapTop) * 1024)
    return false;
  // Ground enemies hide under cover tiles; air enemies never do.
  if (Enemies(EnemyField::kLayer, e) <= 3 && CoverAt(pool(kX, o), pool(kY, o)) == 1) return false;
  return Overlaps(pool, o, e);
}

int FirstFreeItemSlot() {
  for (int i = 0; i < ItemPool.count; ++i) {
    if (Items(kState, i) == kItemFree) return i;
  }
  return -1;
}

// With no free item slot the drop is lost.
void DropItem(int u, int e) {
  const int i = FirstFreeItemSlot();
  if (i < 0) return;
  // A braced list runs its values in order: the x draw comes first.
  SetFallingItem(i, {.kind = u,
                     .imageRow = u - 1,
                     .x = Enemies(kX, e),
                     .y = Enemies(kY, e),
                     .halfSize = 16,
                     .vx = 2 * NextRandom() - 1024,
                     .vy = -2 * NextRandom()});
  if (u == kItemPowerUp) {
    // Power beyond the top level turns into notes.
    const bool full = CurrentGame.power >= 7;
    Items(ItemField::kImageRow, i) = full ? 0 : 2;
    Items(kKind, i) = full ? kItemBigNote : kItemPowerUp;
  }
}

// Nothing drops while specialTimer runs. Kinds go 2, 1, 0, so notes spawn before big notes before
// power-ups. During invulnTimer only power-ups drop. EnemyPool.list gives how many of each kind.
void DropItems(int e) {
  if (CurrentGame.specialTimer != 0) return;
  for (int u = 2; u >= 0; --u) {
    if (u != kItemPowerUp && CurrentGame.invulnTimer != 0) continue;
    const int count = EnemyPool.list(e, u);
    for (int n = 0; n < count; ++n) DropItem(u, e);
  }
}

void Kill(int e, PlayerView players) {
  Enemies(kState, e) = kEnemyDying;
  Enemies(PartField::kDyingWait, e) = 0;
  Enemies(EnemyField::kDeathTimer, e) = 0;
  // Passes through AddScore, so the enemy's value is scaled by the shot-power divisor.
  AddScore(kScoreEnemy, Enemies(EnemyField::kScoreValue, e));
  Enemies(EnemyField::kHitFlash, e) = kFlashOnHit;
  DropItems(e);
  PartnersSeeEnemyKilled(players, ActivePlayer, e);
}

template <typename Striker>
void Strike(Striker pool, int o, PlayerView players, int k, int e) {
  using Field = typename Striker::FieldName;
  PlaySoundEffect(kSoundHit);
  Enemies(EnemyField::kHealth, e) -= pool(Field::kDamage, o);
  Enemies(EnemyField::kHitFlash, e) = kFlashOnHit;
  const int x = pool(kX, o);
  const int y = pool(kY, o);
  // With k = 0 a spark comes 1 in 8 strikes and a flare 1 in 32. With k = 1 the odds are 1 in 64
  // and 1 in 288.
  if (NextRandom() % (56 * k + 8) == 0) {
    const int r2 = NextRandom();
    const int r3 = NextRandom();
    SpawnEffect(kEffectSpark, r3 % 512, x, y, (r2 % 32) * 8 + 256, 0, 0);
  }
  if (NextRandom() % (256 * k + 32) == 0) {
    SpawnEffect(kEffectFlare, AngleTo(Enemies(kX, e), Enemies(kY, e), x, y), x, y, 0, 0, 0);
  }
  if (CurrentGame.invulnTimer == 0) {
    // Pays the striker's current, decayed score value into the shoot-in column.
    GainPoints(ScaledPoints(pool(Field::kScoreValue, o)), kStatShootIn);
  }
  // Health of exactly 0 survives, so only a value below zero kills.
  if (Enemies(EnemyField::kHealth, e) < 0) Kill(e, players);
}

// k is 0 for a shot, 1 for a partner: partners throw fewer sparks and flares.
template <typename Striker>
int HitWith(Striker pool, int slot, PlayerView players, int k) {
  // Only the first hittable enemy in slot order is struck, once per call.
  for (int e = 0; e < EnemyPool.count; ++e) {
    if (!Hittable(pool, slot, e)) continue;
    Strike(pool, slot, players, k, e);
    return 1;
  }
  return 0;
}

}  // namespace

int HitEnemies(ShotView shots, int slot, PlayerView players) {
  return HitWith(shots, slot, players, 0);
}

int HitEnemies(PlayerView partners, int slot) { return HitWith(partners, slot, partners, 1); }

// A shot that Fly frees in this frame still gets its image refreshed.
void UpdateShots(PlayerView players) {
  for (int slot = 0; slot < ShotPool.count; ++slot) {
    switch (Shots(kState, slot)) {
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
