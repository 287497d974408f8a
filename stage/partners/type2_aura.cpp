// Type 2: a follower on the ship's path wearing a pulsing aura; its special
// holds a field around the ship for as long as the button and the notes
// last.
#include "core/fixed_math.h"
#include "stage/partners/partner_common.h"
#include "stage/partners/partner_table.h"
#include "stage/world_state.h"

namespace partner {
namespace {

// The ship is slot 4.
constexpr PartnerSpec kRows[] = {
    {.slotOffset = -1, .kind = kPathFollower, .state = 2, .row = 8, .half = 1, .index = 0},
    {.slotOffset = -2, .kind = kAura, .state = 2, .row = 16, .half = 128, .damage = 16,
     .blend = 1, .parentOffset = -1},
    {.slotOffset = -3, .kind = kSpecialField, .row = 16, .half = 128, .damage = 16,
     .scale = 0x7FFF, .blend = 1},
};
constexpr int kFieldOffset = -3;
constexpr int kFollowerBehind = 96;  // 32 moves behind the ship

// The follower and its aura fly in behind the ship.
void ParkFollowerAndAura(PlayerView players, int ship) {
  ParkFollowers(players, ship, ship - 2, ship - 1);
}

// Each held frame the field grows toward its full size and keeps the ship
// safe; a note goes every sixth frame.
void HoldField(PlayerView players, int ship, bool pressed) {
  const int field = ship + kFieldOffset;
  if (!pressed || !HasNotes(1)) {
    players(kState, field) = 0;
    players(kPhaseTimer, field) = 0;
    return;
  }
  TakePosition(players, field, ship);
  players(kState, field) = 2;
  int32_t& t = players(kPhaseTimer, field);
  t = Clamp(t + 16, 0, 512);
  players(kScale, field) = (t + 256) * 128;
  CurrentGame.invulnTimer = 3;
  if (RunFrameCounter % 6 == 0) SpendNotes(1);
  UsedSpecial = 1;
}

void Follower(PlayerView players, int slot) {
  FollowShipPath(players, slot, kFollowerBehind);
  GameOverExplosion(players, slot);
}

// The aura pulses around the follower.
void Aura(PlayerView players, int slot) {
  Fade(players, slot);
  int32_t& t = players(kPhaseTimer, slot);
  t = (t + 8) % 1024;
  players(kScale, slot) = CosTable[WrapAngle(t)] * 320 + 0xC000;
  SizeFromScale(players, slot);
  Turn(players, slot, 16);
  TakePosition(players, slot, players(kParent, slot));
  Contact(players, slot);
}

// The special's field; HoldField sets its size.
void Field(PlayerView players, int slot) {
  Fade(players, slot);
  SizeFromScale(players, slot);
  Turn(players, slot, 16);
  TakePosition(players, slot, ActivePlayer);
  Contact(players, slot);
}

constexpr KindBehaviour kKinds[] = {
    {.kind = kPathFollower, .update = Follower},
    {.kind = kAura, .update = Aura},
    {.kind = kSpecialField, .update = Field},
};

}  // namespace

constinit const CharacterPartners kAuraPartners = {
    .rows = kRows,
    .special = HoldField,
    .kinds = kKinds,
    .placeAtStageStart = ParkFollowerAndAura};

}  // namespace partner
