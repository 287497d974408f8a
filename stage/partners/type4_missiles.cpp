// Type 4: no partners in flight until its special fans three spinning
// missiles out ahead of the ship.
#include "core/fixed_math.h"
#include "stage/partners/partner_common.h"
#include "stage/partners/partner_table.h"
#include "stage/world_state.h"

namespace partner {
namespace {

constexpr int kCost = 64;
constexpr int kMissiles = 3;
constexpr int kFanAngles[kMissiles] = {704, 768, 832};

// The missiles take the slots after the ship.
constexpr PartnerSpec Missile(int slotOffset) {
  return {.slotOffset = slotOffset, .kind = kMissile, .row = 18, .half = 64, .damage = 1,
          .score = 64};
}
constexpr PartnerSpec kRows[kMissiles] = {Missile(1), Missile(2), Missile(3)};

int MissileSlot(int ship, int i) { return ship + 1 + i; }

bool AllBack(ObjectPool& players, int ship) {
  for (int i = 0; i < kMissiles; ++i) {
    if (!Free(players, MissileSlot(ship, i))) return false;
  }
  return true;
}

void Launch(ObjectPool& players, int missile, int ship, int angle) {
  P(players, kState, missile) = 2;
  TakePosition(players, missile, ship);
  P(players, kVx, missile) = CosTable[angle] * 32;
  P(players, kVy, missile) = SinTable[angle] * 32;
  P(players, kScale, missile) = 0x10000;
  P(players, kPhaseTimer, missile) = 0;
}

// Fires only when all three missiles are back.
void FanOut(ObjectPool& players, int ship, bool pressed) {
  if (!pressed || !HasNotes(kCost) || !AllBack(players, ship)) return;
  OpenSpecial(players, ship, kSoundSpecial);
  for (int i = 0; i < kMissiles; ++i) Launch(players, MissileSlot(ship, i), ship, kFanAngles[i]);
  SpendNotes(kCost);
  UsedSpecial = 1;
}

void FlyingMissile(ObjectPool& players, int slot) {
  Fade(players, slot);
  P(players, kX, slot) += P(players, kVx, slot);
  P(players, kY, slot) += P(players, kVy, slot);
  Turn(players, slot, 32);
  Contact(players, slot);
  LeaveAtTop(players, slot);
}

constexpr KindBehaviour kKinds[] = {{.kind = kMissile, .update = FlyingMissile}};

}  // namespace

constinit const CharacterPartners kMissilePartners = {
    .rows = kRows, .special = FanOut, .kinds = kKinds};

}  // namespace partner
