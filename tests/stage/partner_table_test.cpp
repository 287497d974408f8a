// The table behind SetupPartners, FireSpecial and UpdatePartner: a type or a
// kind missing from it, or a kind claimed by two types, would leave partners
// standing still or running another type's behaviour, silently.
#include <gtest/gtest.h>

#include <cstring>

#include "core/game_constants.h"
#include "stage/partners/partner_table.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/world_state.h"

namespace {

using partner::BehaviourOfKind;
using partner::CharacterPartners;
using partner::KindBehaviour;
using partner::PartnersOfType;

bool OwnsKind(const CharacterPartners& character, int kind) {
  for (const KindBehaviour& behaviour : character.kinds) {
    if (behaviour.kind == kind) return true;
  }
  return false;
}

TEST(PartnerTable, EveryCharacterTypeHasPartnersAndASpecial) {
  for (int type = 1; type <= kCharacterCount; ++type) {
    SCOPED_TRACE(type);
    const CharacterPartners* character = PartnersOfType(type);
    ASSERT_NE(character, nullptr);
    EXPECT_NE(character->special, nullptr);
    EXPECT_TRUE(!character->rows.empty() || character->setup != nullptr);
    EXPECT_FALSE(character->kinds.empty());
  }
  for (const int outside : {-1, 0, kCharacterCount + 1}) {
    EXPECT_EQ(PartnersOfType(outside), nullptr) << outside;
  }
}

TEST(PartnerTable, EveryPartnerKindHasTheBehaviourOfExactlyOneType) {
  for (int kind = kChainLink; kind <= kOrnament; ++kind) {
    SCOPED_TRACE(kind);
    int owners = 0;
    for (int type = 1; type <= kCharacterCount; ++type) owners += OwnsKind(*PartnersOfType(type), kind);
    EXPECT_EQ(owners, 1);
    const KindBehaviour* behaviour = BehaviourOfKind(kind);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->kind, kind);
    EXPECT_NE(behaviour->update, nullptr);
  }
  // The ship runs its own update; numbers outside the kinds find nothing.
  for (const int none : {-1, int(kShipKind), partner::kPartnerKinds}) {
    EXPECT_EQ(BehaviourOfKind(none), nullptr) << none;
  }
}

// After the real setup of each character, every object besides the ship is
// a partner of the ship's type with a behaviour its type brings, each row
// on a slot of its own.
TEST(PartnerTable, EachCharacterSetsUpPartnersItsTypeCanRun) {
  for (int character = 0; character < kCharacterCount; ++character) {
    SCOPED_TRACE(character);
    std::memset(PlayerPool.f, 0, sizeof PlayerPool.f);
    CurrentGame.character = character;
    SetupCharacter();
    const int ship = ActivePlayer;
    const int type = Players(PlayerField::kCharType, ship);
    const CharacterPartners* own = PartnersOfType(type);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(Players(kKind, ship), kShipKind);
    size_t partners = 0;
    for (int slot = 0; slot < ObjectPool::kSlots; ++slot) {
      if (slot == ship || Players(PlayerField::kCharType, slot) == 0) continue;
      ++partners;
      EXPECT_EQ(Players(PlayerField::kCharType, slot), type) << slot;
      EXPECT_TRUE(OwnsKind(*own, Players(kKind, slot))) << slot;
    }
    EXPECT_GT(partners, 0u);
    if (!own->rows.empty()) {
      EXPECT_EQ(partners, own->rows.size());
    }
  }
}

}  // namespace
