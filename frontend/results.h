// The scenes that close stage play: the results after a cleared stage (with
// the story progression) and the game-over screen (with the shop's new
// offers).
#pragma once

#include <cstdint>

// Clear bonus: lives and notes held, plus the no-shot and no-special
// rewards, all shrunk by the shot power like every other score.
int64_t ClearBonus(int lives, int notes, int usedShot, int usedSpecial, int shotPowerSetting);

// Sums and products of records can pass the 32-bit range; they show clamped.
inline int32_t ClampToInt32(int64_t v) {
  return int32_t(v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : v));
}

// Lives of the ship the player controls.
int32_t& LivesLeft();

// Both scenes ignore the pad for a while so that a button still held from
// play does not skip them, then end on Shot or after `limit` frames. Call
// once per frame before EndFrame; true when the scene ends with this frame.
bool ResultsFrameEnds(int& frames, int limit);

// Offers the items that the progress of the finished game earns (state 0
// becomes 1). Writes the offered items into `offered` in the order of the
// notice, returns how many.
constexpr int kMaxShopOffers = 16;
int OfferShopItems(int stagesReached, int cleared, int character, int lives,
                   int offered[kMaxShopOffers]);
