// What each character type brings to stage play besides its ship: the
// partner slots it starts with, its special attack, and the behaviours of
// its partner kinds.
//
// A type lives in its own file under stage/partners/ (types 6 and 7, whose
// fields share their steps, in one), which defines its CharacterPartners
// record; partner_table.cpp lists the records by type and gathers their kind
// behaviours into one table by kind number. The entry points of
// stage/partners.h look both up; a type or a kind without an entry does
// nothing.
#pragma once

#include <span>

#include "core/object_pool.h"
#include "stage/player.h"

namespace partner {

constexpr int kIndexIsSlot = -1;
constexpr int kPartnerKinds = kOrnament + 1;  // kind numbers 0..kOrnament

// The starting values of a partner slot besides the common defaults. A row
// names what differs from the values given here.
struct PartnerSpec {
  int slotOffset;  // from the ship's slot
  PlayerKind kind;
  int state = 0;  // 2 in play from the start, 0 idle until its special
  int row;        // image row
  int half = 0;   // half width and half height
  int damage = 0;
  int score = 0;
  int moveAngle = 768;
  int alpha = 255;
  int scale = 0xFFFF;
  int blend = 0;
  int index = 1;         // kIndexIsSlot: the slot number
  int parentOffset = 0;  // from the ship's slot; 0 = the ship
};

// One frame of a partner slot of its kind.
using PartnerUpdate = void (*)(PlayerView players, int slot);
// Partners that are set up by code instead of rows.
using PartnerSetup = void (*)(PlayerView players, int ship);
// The special attack, run every frame of the ship's update; `pressed` is
// the special button, already false once the game is lost.
using SpecialAttack = void (*)(PlayerView players, int ship, bool pressed);
// Puts the partners where a stage starts, once the ship is in place.
using StageStartPlacement = void (*)(PlayerView players, int ship);
// Answers an enemy the ship's shots killed.
using EnemyKilled = void (*)(PlayerView players, int ship, int enemy);

struct KindBehaviour {
  PlayerKind kind;
  PartnerUpdate update;
  bool keepsImage = false;  // the picture is left as it was, not set from row and frame
};

struct CharacterPartners {
  std::span<const PartnerSpec> rows = {};
  PartnerSetup setup = nullptr;  // after the rows, when there is one
  SpecialAttack special;
  std::span<const KindBehaviour> kinds;
  StageStartPlacement placeAtStageStart = nullptr;  // none: they stay where they are
  EnemyKilled onEnemyKilled = nullptr;
};

// The records of the character types 1..8. Each is defined constinit, so
// that it is complete before any code of the game runs.
extern const CharacterPartners kChainPartners;            // 1
extern const CharacterPartners kAuraPartners;             // 2
extern const CharacterPartners kBombPartners;             // 3
extern const CharacterPartners kMissilePartners;          // 4
extern const CharacterPartners kScreenBombPartners;       // 5
extern const CharacterPartners kRepellingFieldPartners;   // 6
extern const CharacterPartners kConvertingFieldPartners;  // 7
extern const CharacterPartners kGatherPartners;           // 8

// The record of a character type, or nullptr.
const CharacterPartners* PartnersOfType(int type);
// The behaviour of a partner kind, or nullptr (the ship's kind has none).
const KindBehaviour* BehaviourOfKind(int kind);

}  // namespace partner
