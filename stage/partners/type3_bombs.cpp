// Type 3: a follower close behind the ship; its special sends two growing
// bombs up the field, one from the ship and one from the follower.
#include "stage/partners/partner_common.h"
#include "stage/partners/partner_table.h"
#include "stage/world_state.h"

namespace partner {
namespace {

constexpr int kCost = 64;
constexpr int kFollowerBehind = 112;  // 16 moves behind the ship

// The ship is slot 4.
constexpr PartnerSpec Bomb(int slotOffset, int parentOffset) {
  return {.slotOffset = slotOffset, .kind = kBomb, .row = 17, .half = 128, .damage = 2,
          .score = 64, .parentOffset = parentOffset};
}
constexpr PartnerSpec kRows[] = {
    {.slotOffset = -1, .kind = kShortFollower, .state = 2, .row = 9, .half = 8},
    Bomb(-2, 0),
    Bomb(-3, -1),
};
constexpr int kFollowerOffset = -1;
constexpr int kShipBombOffset = -2;
constexpr int kFollowerBombOffset = -3;

// The follower flies in behind the ship; the ship's bomb waits with it.
void ParkFollowerAndBomb(PlayerView players, int ship) {
  ParkFollowers(players, ship, ship + kShipBombOffset, ship + kFollowerOffset);
}

void Launch(PlayerView players, int bomb, int from) {
  players(kState, bomb) = 2;
  TakePosition(players, bomb, from);
  players(kVy, bomb) = 1024;
  players(kPhaseTimer, bomb) = 0;
  players(kScale, bomb) = 0x8000;
}

// Fires only when both bombs are back.
void DropBombs(PlayerView players, int ship, bool pressed) {
  const int shipBomb = ship + kShipBombOffset;
  const int followerBomb = ship + kFollowerBombOffset;
  if (!pressed || !HasNotes(kCost) || !Free(players, shipBomb) || !Free(players, followerBomb)) {
    return;
  }
  OpenSpecial(players, ship, kSoundSpecial);
  Launch(players, shipBomb, ship);
  Launch(players, followerBomb, ship + kFollowerOffset);
  SpendNotes(kCost);
  UsedSpecial = 1;
}

// The follower's point on the path is kept as its anchor too.
void Follower(PlayerView players, int slot) {
  FollowShipPath(players, slot, kFollowerBehind);
  players(kAnchorX, slot) = players(kX, slot);
  players(kAnchorY, slot) = players(kY, slot);
  GameOverExplosion(players, slot);
}

// A bomb speeds up and grows as it climbs.
void FlyingBomb(PlayerView players, int slot) {
  Fade(players, slot);
  players(kScale, slot) += 0x400;
  players(kVy, slot) -= 96;
  SizeFromScale(players, slot);
  players(kY, slot) += players(kVy, slot);
  Contact(players, slot);
  LeaveAtTop(players, slot);
}

constexpr KindBehaviour kKinds[] = {
    {.kind = kShortFollower, .update = Follower},
    {.kind = kBomb, .update = FlyingBomb},
};

}  // namespace

constinit const CharacterPartners kBombPartners = {
    .rows = kRows,
    .special = DropBombs,
    .kinds = kKinds,
    .placeAtStageStart = ParkFollowerAndBomb};

}  // namespace partner
