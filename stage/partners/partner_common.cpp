#include "stage/partners/partner_common.h"

#include <cstdlib>

#include "core/asset_tables.h"
#include "core/fixed_math.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/shots_items.h"
#include "stage/world_state.h"

namespace partner {
namespace {

constexpr int kFlashOnContact = 64;

// The burst of light that opens a special attack: the first free effect
// slot below the banners, or none.
void SpecialFlash(const ObjectPool& players, int ship) {
  for (int e = 0; e <= EffectPool.count - 1 - kBannerSlots; ++e) {
    if (EffectPool.f[kState][e] != kEffectFree) continue;
    ResetSlot(EffectPool, e);
    EffectPool.f[kState][e] = kEffectWaiting;
    EffectPool.f[kX][e] = players.f[kX][ship];
    EffectPool.f[kY][e] = players.f[kY][ship];
    EffectPool.f[kKind][e] = kEffectSpecialFlash;
    EffectPool.f[kMoveAngle][e] = 0;
    EffectPool.f[kDrawAngle][e] = 0;
    EffectPool.f[kSpeed][e] = 0;
    EffectPool.f[EffectField::kPhaseTimer][e] = 0;
    EffectPool.f[EffectField::kOwner][e] = 0;  // the player's, not an enemy's
    EffectPool.f[kVx][e] = 0;
    EffectPool.f[kVy][e] = 0;
    EffectPool.f[EffectField::kParent][e] = 0;
    EffectPool.f[EffectField::kBlend][e] = 1;
    EffectPool.f[EffectField::kImageRow][e] = 10;
    EffectPool.f[kScale][e] = 0x3FFF;
    return;
  }
}

}  // namespace

void CommonDefaults(ObjectPool& players, int slot, int type) {
  P(players, kCharType, slot) = type;
  P(players, kHealth, slot) = 3;
  P(players, kMoveAngle, slot) = 768;
  P(players, kDrawAngle, slot) = 0;
  RestartAnimation(players, slot, 0, 0);
  P(players, kSide, slot) = 0;
  P(players, kAlpha, slot) = 255;
  P(players, kScale, slot) = 0xFFFF;
}

bool HasNotes(int n) { return CurrentGame.noteStock >= n; }

void SpendNotes(int n) { CurrentGame.noteStock -= n; }

bool Free(ObjectPool& players, int slot) { return P(players, kState, slot) == 0; }

void OpenSpecial(ObjectPool& players, int ship, SoundEffect sound) {
  SpecialFlash(players, ship);
  PlaySoundEffect(sound);
}

void TakePosition(ObjectPool& players, int slot, int from) {
  P(players, kX, slot) = P(players, kX, from);
  P(players, kY, slot) = P(players, kY, from);
}

void FollowHistory(ObjectPool& players, int slot, int source, int behind) {
  const int i = (players.historyCursor + behind) % ObjectPool::kHistoryLength;
  P(players, kX, slot) = players.historyX[source][i];
  P(players, kY, slot) = players.historyY[source][i];
}

void FollowShipPath(ObjectPool& players, int slot, int behind) {
  StepPingPong(players, slot);
  FollowHistory(players, slot, ActivePlayer, behind);
}

void Turn(ObjectPool& players, int slot, int step) {
  P(players, kDrawAngle, slot) = WrapAngle(P(players, kDrawAngle, slot) + step);
}

void SizeFromScale(ObjectPool& players, int slot) {
  P(players, kHalfWidth, slot) = P(players, kScale, slot) / 1024;
  P(players, kHalfHeight, slot) = P(players, kScale, slot) / 1024;
}

void Contact(ObjectPool& players, int slot) {
  if (HitEnemies(players, slot, players, 1) == 1) P(players, kHitFlash, slot) = kFlashOnContact;
}

void Fade(ObjectPool& players, int slot) {
  if (P(players, kHitFlash, slot) > 0) P(players, kHitFlash, slot) -= 1;
}

bool Near(ObjectPool& players, int slot, int other) {
  return std::abs(P(players, kX, slot) - P(players, kX, other)) <= 16 * 1024 &&
         std::abs(P(players, kY, slot) - P(players, kY, other)) <= 16 * 1024;
}

void LeaveAtTop(ObjectPool& players, int slot) {
  if (P(players, kY, slot) < -256 * 1024) P(players, kState, slot) = 0;
}

void ParkPartner(ObjectPool& players, int slot) {
  P(players, kX, slot) = 0;
  P(players, kY, slot) = 480 * 1024;
  RestartAnimation(players, slot, 0, 1);
  P(players, kMoveAngle, slot) = 768;
  P(players, kDrawAngle, slot) = 0;
}

void ParkFollowers(ObjectPool& players, int ship, int firstSlot, int lastSlot) {
  FillShipHistory(players, ship);
  for (int slot = firstSlot; slot <= lastSlot; ++slot) ParkPartner(players, slot);
}

}  // namespace partner
