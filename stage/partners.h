// The characters' partner objects and their special attacks. Each character
// type keeps its partners, its special and its partner kinds in a file of
// its own under stage/partners/; partner_table.h says how they are found.
#pragma once

#include "core/object_pool.h"
#include "stage/player.h"

constexpr int kChainLinks = 16;  // links per chain of type 1 (two chains)

// Fills the partner slots of a character of `type` whose ship is slot a.
void SetupPartners(PlayerView players, int type, int a);
// The special attack of the ship's type, when its button and notes allow.
void FireSpecial(PlayerView players, int shipSlot);
// One frame of a partner slot's kind behaviour (kinds 1..14).
void UpdatePartner(PlayerView players, int slot);
// Puts the partners of the ship's type where a stage starts.
void PlacePartnersAtStageStart(PlayerView players, int shipSlot);
// What the ship's type does when its shots kill an enemy (type 5's ring).
void PartnersSeeEnemyKilled(PlayerView players, int shipSlot, int enemy);
