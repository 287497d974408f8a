// Type 8: four followers on a trail behind the ship and an ornament beside
// the last; its special sends the ship round the followers to gather them,
// hitting what it passes, before they fall in behind it again. It costs no
// notes.
#include "core/asset_tables.h"
#include "core/fixed_math.h"
#include "stage/enemies/effects.h"
#include "stage/partners/partner_common.h"
#include "stage/partners/partner_table.h"
#include "stage/shots_items.h"
#include "stage/world_state.h"

namespace partner {
namespace {

constexpr int kFollowers = 4;
constexpr int kGatherFrames = 64;  // the ship's specialWait when it sets out
constexpr int kRestFrames = 20;    // specialWait after the gather: no new one until it ran out

// The gather steps of a follower.
enum GatherState : int { kTrailing = 0, kCalled = 1, kGathered = 2 };

// The ship is slot 8; the followers are slots 0..3 and the ornament slot 4.
constexpr PartnerSpec Follower(int slotOffset) {
  return {.slotOffset = slotOffset, .kind = kGatherFollower, .state = 2, .row = 24, .damage = 1,
          .score = 64, .moveAngle = 0, .index = kIndexIsSlot};
}
constexpr PartnerSpec kRows[] = {
    Follower(-8),
    Follower(-7),
    Follower(-6),
    Follower(-5),
    {.slotOffset = -4, .kind = kOrnament, .state = 2, .row = 26, .damage = 1, .moveAngle = 0,
     .blend = 1},
};

int FollowerSlot(int ship, int i) { return ship - 8 + i; }

// The followers fly in on the ship's trail.
void ParkTrail(PlayerView players, int ship) {
  ParkFollowers(players, ship, FollowerSlot(ship, 0), FollowerSlot(ship, kFollowers - 1));
}

void StartGather(PlayerView players, int ship, bool pressed) {
  if (!pressed || players(kSpecialWait, ship) != 0) return;
  OpenSpecial(players, ship, kSoundGather);
  for (int i = 0; i < kFollowers; ++i) players(kGatherState, FollowerSlot(ship, i)) = kCalled;
  RestartAnimation(players, ship, 3, 1);
  players(kSpecialWait, ship) = kGatherFrames;
  players(kGatherIndex, ship) = 0;
  players(kKind, ship) = kGatheringShip;
  UsedSpecial = 1;
}

// Trailing, a follower keeps 16 moves per place behind its parent. Called,
// it waits where it is until the ship reaches it, then hides on the ship
// until the ship is back to its own kind.
void GatherFollower(PlayerView players, int slot) {
  StepPingPong(players, slot);
  const int ship = ActivePlayer;
  switch (players(kGatherState, slot)) {
    case kTrailing:
      FollowHistory(players, slot, players(kParent, slot), (7 - players(kIndex, slot)) * 16);
      break;
    case kCalled:
      if (Near(players, slot, ship)) {
        players(kGatherState, slot) = kGathered;
        players(kAlpha, slot) = 0;
      }
      break;
    case kGathered:
      TakePosition(players, slot, ship);
      if (players(kKind, ship) == kShipKind) {
        players(kGatherState, slot) = kTrailing;
        players(kAlpha, slot) = 255;
      }
      break;
    default:
      break;
  }
}

// The ship is itself again, and the trail starts afresh from where it is.
void FinishGather(PlayerView players, int ship) {
  players(kKind, ship) = kShipKind;
  players(kDrawAngle, ship) = 0;
  RestartAnimation(players, ship, 0, 1);
  players(kHalfWidth, ship) = 8;
  players(kHalfHeight, ship) = 8;
  players(kSpecialWait, ship) = kRestFrames;
  FillShipHistory(players, ship);
  for (int i = 0; i < kFollowers; ++i) TakePosition(players, FollowerSlot(ship, i), ship);
}

// The ship flies to the followers in turn (slots 0..3), big and hitting
// what it touches, leaving a trail of fading pictures.
void GatheringShip(PlayerView players, int ship) {
  players(kSpinClock, ship) += 1;
  players(kHalfWidth, ship) = 48;
  players(kHalfHeight, ship) = 48;
  RestartAnimation(players, ship, 3, 1);
  players(kBlend, ship) = HitEnemies(players, ship) == 1 ? 1 : 0;
  SpawnEffect(kEffectFade, players(kMoveAngle, ship), players(kX, ship), players(kY, ship), 0, 0,
              0);
  const int target = Clamp(players(kGatherIndex, ship), 0, kFollowers - 1);
  if (Near(players, ship, target)) {
    players(kGatherIndex, ship) += 1;
    if (players(kGatherIndex, ship) != kFollowers) PlaySoundEffect(kSoundGather);
    if (players(kGatherIndex, ship) >= kFollowers) FinishGather(players, ship);
    return;
  }
  const int angle =
      AngleTo(players(kX, target), players(kY, target), players(kX, ship), players(kY, ship));
  players(kMoveAngle, ship) = angle;
  players(kDrawAngle, ship) = WrapAngle(angle + 256);
  players(kVx, ship) = CosTable[angle] * 128;
  players(kVy, ship) = SinTable[angle] * 128;
  players(kX, ship) += players(kVx, ship);
  players(kY, ship) += players(kVy, ship);
}

// Spins and pulses beside the last follower.
void Ornament(PlayerView players, int slot) {
  int32_t& spin = players(kSpinClock, slot);
  spin = (spin + 32) % 1024;
  Turn(players, slot, 8);
  players(kScale, slot) = (CosTable[WrapAngle(spin)] + 512) * 128;
  TakePosition(players, slot, FollowerSlot(ActivePlayer, kFollowers - 1));
}

constexpr KindBehaviour kKinds[] = {
    {.kind = kGatherFollower, .update = GatherFollower},
    // The ship's picture stays the one it had when the special fired.
    {.kind = kGatheringShip, .update = GatheringShip, .keepsImage = true},
    {.kind = kOrnament, .update = Ornament},
};

}  // namespace

constinit const CharacterPartners kGatherPartners = {
    .rows = kRows,
    .special = StartGather,
    .kinds = kKinds,
    .placeAtStageStart = ParkTrail};

}  // namespace partner
