/*
 * Holds the helpers shared by the per-type partner behaviours in namespace partner. They cover the
 * starting fields of a partner slot, checking and spending notes, the flash and sound that open a
 * special, and copying positions from another slot or from the ship's history. They also turn,
 * size hit boxes from scale, count down contact flashes, free slots that leave the top, and park
 * partners off screen. All of them act on the PlayerView given and on the shared game state.
 */
#include "stage/partners/partner_common.h"

#include <cstdlib>

#include "core/asset_tables.h"
#include "core/fixed_math.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/pools.h"
#include "stage/shots_items.h"
#include "stage/world_state.h"

namespace partner {
namespace {

// Contact sets kHitFlash to this, and Fade takes one off it per frame.
constexpr int kFlashOnContact = 64;

// The burst of light that opens a special attack: the first free effect
// slot below the banners, or none.
void SpecialFlash(PlayerView players, int ship) {
  for (int e = 0; e <= EffectPool.count - 1 - kBannerSlots; ++e) {
    if (Effects(kState, e) != kEffectFree) continue;
    ResetSlot(EffectPool, e);
    Effects(kState, e) = kEffectWaiting;
    Effects(kX, e) = players(kX, ship);
    Effects(kY, e) = players(kY, ship);
    Effects(kKind, e) = kEffectSpecialFlash;
    Effects(kMoveAngle, e) = 0;
    Effects(kDrawAngle, e) = 0;
    Effects(kSpeed, e) = 0;
    Effects(EffectField::kPhaseTimer, e) = 0;
    Effects(EffectField::kOwner, e) = 0;  // the player's, not an enemy's
    Effects(kVx, e) = 0;
    Effects(kVy, e) = 0;
    Effects(EffectField::kParent, e) = 0;
    Effects(EffectField::kBlend, e) = 1;
    Effects(EffectField::kImageRow, e) = 10;
    Effects(kScale, e) = 0x3FFF;
    return;
  }
}

}  // namespace

void CommonDefaults(PlayerView players, int slot, int type) {
  players(kCharType, slot) = type;
  players(kHealth, slot) = 3;
  players(kMoveAngle, slot) = 768;
  players(kDrawAngle, slot) = 0;
  RestartAnimation(players, slot, 0, 0);
  players(kSide, slot) = 0;
  players(kAlpha, slot) = 255;
  players(kScale, slot) = 0xFFFF;
}

// Checks that at least n notes remain, for specials with a fixed cost.
bool HasNotes(int n) { return CurrentGame.noteStock >= n; }

void SpendNotes(int n) { CurrentGame.noteStock -= n; }

// kState 0 marks an unused slot.
bool Free(PlayerView players, int slot) { return players(kState, slot) == 0; }

// Shows the flash at the ship, if an effect slot is free, and plays the sound.
void OpenSpecial(PlayerView players, int ship, SoundEffect sound) {
  SpecialFlash(players, ship);
  PlaySoundEffect(sound);
}

void TakePosition(PlayerView players, int slot, int from) {
  players(kX, slot) = players(kX, from);
  players(kY, slot) = players(kY, from);
}

void FollowHistory(PlayerView players, int slot, int source, int behind) {
  // Reads the ring buffer of `source`'s past positions at an offset of `behind` from
  // historyCursor, wrapping at kHistoryLength.
  const int i = (players->historyCursor + behind) % ObjectPool::kHistoryLength;
  players(kX, slot) = players->historyX[source][i];
  players(kY, slot) = players->historyY[source][i];
}

void FollowShipPath(PlayerView players, int slot, int behind) {
  StepPingPong(players, slot);
  FollowHistory(players, slot, ActivePlayer, behind);
}

void Turn(PlayerView players, int slot, int step) {
  players(kDrawAngle, slot) = WrapAngle(players(kDrawAngle, slot) + step);
}

// Dividing by 1024 turns a scale into a half size, for example 0xC000 gives 48.
void SizeFromScale(PlayerView players, int slot) {
  players(kHalfWidth, slot) = players(kScale, slot) / 1024;
  players(kHalfHeight, slot) = players(kScale, slot) / 1024;
}

void Contact(PlayerView players, int slot) {
  if (HitEnemies(players, slot) == 1) players(kHitFlash, slot) = kFlashOnContact;
}

void Fade(PlayerView players, int slot) {
  if (players(kHitFlash, slot) > 0) players(kHitFlash, slot) -= 1;
}

bool Near(PlayerView players, int slot, int other) {
  // Tests a square of 16 pixels on each axis, not a circle.
  return std::abs(players(kX, slot) - players(kX, other)) <= 16 * 1024 &&
         std::abs(players(kY, slot) - players(kY, other)) <= 16 * 1024;
}

void LeaveAtTop(PlayerView players, int slot) {
  // Frees the slot once it is more than 256 pixels above the top.
  if (players(kY, slot) < -256 * 1024) players(kState, slot) = 0;
}

void ParkPartner(PlayerView players, int slot) {
  players(kX, slot) = 0;
  // Moves the slot to x 0 and y 480 pixels, with its angles and animation reset.
  players(kY, slot) = 480 * 1024;
  RestartAnimation(players, slot, 0, 1);
  players(kMoveAngle, slot) = 768;
  players(kDrawAngle, slot) = 0;
}

void ParkFollowers(PlayerView players, int ship, int firstSlot, int lastSlot) {
  // Refills the ship's history first, then parks every slot from firstSlot to lastSlot inclusive.
  FillShipHistory(players, ship);
  for (int slot = firstSlot; slot <= lastSlot; ++slot) ParkPartner(players, slot);
}

}  // namespace partner
