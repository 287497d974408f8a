/*
 * Maps character types and partner kinds to their records, and routes the stage entry points
 * through them. kCharacters is indexed by character type with entry 0 empty, and GatherKinds folds
 * every record's kinds into one table indexed by kind number. SetupPartners writes a type's rows
 * into slots relative to the ship and then runs its setup hook. FireSpecial,
 * PlacePartnersAtStageStart and PartnersSeeEnemyKilled find the record from the ship's kCharType,
 * while UpdatePartner finds the behaviour from the slot's kKind. An unknown type, unknown kind or
 * missing hook does nothing.
 */
#include "stage/partners/partner_table.h"

#include <array>

#include "stage/frame_input.h"
#include "stage/partners.h"
#include "stage/partners/partner_common.h"
#include "stage/world_state.h"

namespace partner {
namespace {

// Indexed by character type; a new type adds its record here.
constexpr const CharacterPartners* kCharacters[] = {
    nullptr,
    &kChainPartners,
    &kAuraPartners,
    &kBombPartners,
    &kMissilePartners,
    &kScreenBombPartners,
    &kRepellingFieldPartners,
    &kConvertingFieldPartners,
    &kGatherPartners,
};

using KindTable = std::array<const KindBehaviour*, kPartnerKinds>;

KindTable GatherKinds() {
  KindTable table{};
  for (const CharacterPartners* character : kCharacters) {
    if (character == nullptr) continue;
    for (const KindBehaviour& behaviour : character->kinds) {
      // Kinds outside 0..kPartnerKinds-1 are dropped, and when two records list the same kind, the
      // one later in kCharacters overwrites the earlier.
      if (behaviour.kind >= 0 && behaviour.kind < kPartnerKinds) table[behaviour.kind] = &behaviour;
    }
  }
  return table;
}

void ApplyRow(PlayerView players, const PartnerSpec& spec, int type, int ship) {
  const int slot = ship + spec.slotOffset;
  // The defaults go in first so that every field the row sets afterwards overrides them.
  CommonDefaults(players, slot, type);
  players(kState, slot) = spec.state;
  players(kKind, slot) = spec.kind;
  players(kImageRow, slot) = spec.row;
  players(kHalfWidth, slot) = spec.half;
  players(kHalfHeight, slot) = spec.half;
  players(kDamage, slot) = spec.damage;
  players(kScoreValue, slot) = spec.score;
  players(kMoveAngle, slot) = spec.moveAngle;
  players(kAlpha, slot) = spec.alpha;
  players(kScale, slot) = spec.scale;
  players(kBlend, slot) = spec.blend;
  // With ship 4 and slotOffset -1, kIndexIsSlot gives index 3; any other value is stored as it is.
  players(kIndex, slot) = spec.index == kIndexIsSlot ? slot : spec.index;
  // Type 2's aura, with parentOffset -1 and ship 4, gets slot 3, its follower, as parent.
  players(kParent, slot) = ship + spec.parentOffset;
  players(kGatherState, slot) = 0;
}

}  // namespace

const CharacterPartners* PartnersOfType(int type) {
  return type >= 0 && type < int(std::size(kCharacters)) ? kCharacters[type] : nullptr;
}

const KindBehaviour* BehaviourOfKind(int kind) {
  // Gathered at the first call, when every record is in place.
  static const KindTable kinds = GatherKinds();
  return kind >= 0 && kind < kPartnerKinds ? kinds[kind] : nullptr;
}

}  // namespace partner

using namespace partner;

void SetupPartners(PlayerView players, int type, int a) {
  const CharacterPartners* character = PartnersOfType(type);
  if (character == nullptr) return;
  for (const PartnerSpec& spec : character->rows) ApplyRow(players, spec, type, a);
  // The setup hook runs after the rows, so it can overwrite them; type 1 has no rows and builds
  // its chains here alone.
  if (character->setup != nullptr) character->setup(players, a);
}

void FireSpecial(PlayerView players, int shipSlot) {
  const CharacterPartners* character = PartnersOfType(players(kCharType, shipSlot));
  if (character == nullptr) return;
  // A lost ship fires nothing, and a held type-2 field drops with it.
  const bool pressed = (FrameInput & kInputSpecial) != 0 && CurrentGame.gameOverCount == 0;
  character->special(players, ActivePlayer, pressed);
}

void PlacePartnersAtStageStart(PlayerView players, int shipSlot) {
  const CharacterPartners* character = PartnersOfType(players(kCharType, shipSlot));
  if (character != nullptr && character->placeAtStageStart != nullptr) {
    character->placeAtStageStart(players, shipSlot);
  }
}

void PartnersSeeEnemyKilled(PlayerView players, int shipSlot, int enemy) {
  const CharacterPartners* character = PartnersOfType(players(kCharType, shipSlot));
  if (character != nullptr && character->onEnemyKilled != nullptr) {
    character->onEnemyKilled(players, shipSlot, enemy);
  }
}

void UpdatePartner(PlayerView players, int slot) {
  const KindBehaviour* behaviour = BehaviourOfKind(players(kKind, slot));
  if (behaviour == nullptr) return;
  behaviour->update(players, slot);
  // When the kind does not keep its image, the picture is rebuilt after the update, so it shows
  // this frame's row and animation frame.
  if (!behaviour->keepsImage) SetPlayerImage(players, slot);
}
