// The eight playable characters as the character select draws them.
#pragma once
#include <array>
#include <vector>

#include "canvas.h"

namespace art {

enum class HairStyle { kLong, kBob, kTwinTails, kSpiky, kPonytail };
enum class Trait { kFeatherAndChains, kSun, kMoon, kGoggles, kMistScarf, kHorns, kTanuki, kAntenna, kOrbs };

struct Look {
  Rgba hair;
  Rgba eyes;
  Rgba outfit;
  Rgba trim;
  HairStyle style;
  std::vector<Trait> traits;
  bool narrowEyes = false;  // the boys and the stern faces
  Rgba skin = Hex(0xFFE6D6);
};

struct Character {
  std::vector<Look> figures;  // one figure, or two for the pairs
  Rgba theme;                 // glow and panel accent
  int speedStars;             // 1..5, from the ship speed
  int lives;
};

const std::array<Character, 8>& Roster();

}  // namespace art
