// Type 4: no partners in flight until its special fans three spinning
// missiles out ahead of the ship.
#include "core/fixed_math.h"
#include "stage/partners/partner_common.h"
#include "stage/partners/partner_table.h"
#include "stage/world_state.h"

namespace partner {
namespace {

// Notes are checked before launch and spent only once all three missiles are out.
constexpr int kCost = 64;
constexpr int kMissiles = 3;
// The middle missile flies at 768, the heading PartnerSpec gives by default, and the outer two fly
// 64 units to either side of it.
constexpr int kFanAngles[kMissiles] = {704, 768, 832};

// The missiles take the slots after the ship.
constexpr PartnerSpec Missile(int slotOffset) {
  return {.slotOffset = slotOffset, .kind = kMissile, .row = 18, .half = 64, .damage = 1,
          .score = 64};
}
// Row i fills slot ship + 1 + i, the same slot MissileSlot gives. The default state 0 keeps each
// missile idle until FanOut.
constexpr PartnerSpec kRows[kMissiles] = {Missile(1), Missile(2), Missile(3)};

// This has to agree with the slotOffset values in kRows, or AllBack and Launch would act on the
// wrong slots.
int MissileSlot(int ship, int i) { return ship + 1 + i; }

bool AllBack(PlayerView players, int ship) {
  for (int i = 0; i < kMissiles; ++i) {
    if (!Free(players, MissileSlot(ship, i))) return false;
  }
  return true;
}

void Launch(PlayerView players, int missile, int ship, int angle) {
  players(kState, missile) = 2;
  TakePosition(players, missile, ship);
  players(kVx, missile) = CosTable[angle] * 32;
  players(kVy, missile) = SinTable[angle] * 32;
  players(kScale, missile) = 0x10000;
  players(kPhaseTimer, missile) = 0;
}

// Fires only when all three missiles are back.
void FanOut(PlayerView players, int ship, bool pressed) {
  if (!pressed || !HasNotes(kCost) || !AllBack(players, ship)) return;
  OpenSpecial(players, ship, kSoundSpecial);
  for (int i = 0; i < kMissiles; ++i) Launch(players, MissileSlot(ship, i), ship, kFanAngles[i]);
  SpendNotes(kCost);
  UsedSpecial = 1;
}

void FlyingMissile(PlayerView players, int slot) {
  Fade(players, slot);
  players(kX, slot) += players(kVx, slot);
  players(kY, slot) += players(kVy, slot);
  // The missile holds its straight course while only its drawn picture spins. LeaveAtTop idles it
  // again, which lets AllBack pass.
  Turn(players, slot, 32);
  Contact(players, slot);
  LeaveAtTop(players, slot);
}

constexpr KindBehaviour kKinds[] = {{.kind = kMissile, .update = FlyingMissile}};

}  // namespace

constinit const CharacterPartners kMissilePartners = {
    .rows = kRows, .special = FanOut, .kinds = kKinds};

}  // namespace partner
