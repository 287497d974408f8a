// The steps the partner kinds and special attacks of stage/partners/ are
// made of: the opening of a special, following, turning,
// contact with enemies and bullets.
#pragma once

#include <cstdint>

#include "core/object_pool.h"
#include "core/sound_effects.h"
#include "stage/player.h"

namespace partner {
using enum PlayerField;

// The values every partner slot of a character starts with.
void CommonDefaults(PlayerView players, int slot, int type);

// Special attacks.
// Whether the notes held pay for a special costing n.
bool HasNotes(int n);
void SpendNotes(int n);
// A partner slot that is idle, so that its special can send it out.
bool Free(PlayerView players, int slot);
// The burst of light at the ship and the sound that open a special attack.
void OpenSpecial(PlayerView players, int ship, SoundEffect sound);

// Kind behaviours.
void TakePosition(PlayerView players, int slot, int from);
// The position `behind` entries after the cursor in the history rings of
// `source`.
void FollowHistory(PlayerView players, int slot, int source, int behind);
// A follower retracing the ship's path: its animation and its place on the
// path (types 2 and 3).
void FollowShipPath(PlayerView players, int slot, int behind);
// Turns the drawn picture by `step` angle units.
void Turn(PlayerView players, int slot, int step);
// The hit box of a round partner grows and shrinks with its drawn scale.
void SizeFromScale(PlayerView players, int slot);
// Damages the enemies it touches, flashing when it hit one.
void Contact(PlayerView players, int slot);
// The flash of a contact dies down.
void Fade(PlayerView players, int slot);
// Within 16 pixels of another player object on both axes.
bool Near(PlayerView players, int slot, int other);
// A partner flying off the top of the field becomes idle.
void LeaveAtTop(PlayerView players, int slot);

// Stage start.
// Below the field, facing up, its animation from the start: where a
// follower waits for the ship to lead it in.
void ParkPartner(PlayerView players, int slot);
// The ship's path filled with its start, and the followers in the given
// slots parked, to fly in behind it.
void ParkFollowers(PlayerView players, int ship, int firstSlot, int lastSlot);

}  // namespace partner
