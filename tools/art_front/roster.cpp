// How the eight characters are drawn, in the game's character order; the
// words of their profile panels are in assets/front/profiles.txt.
#include "roster.h"

namespace art {

const std::array<Character, 8>& Roster() {
  static const std::array<Character, 8> roster = {{
      // Neri
      {{{Hex(0xF2F4FF), Hex(0xE0407C), Hex(0x5A63C8), Hex(0xFFD46E), HairStyle::kLong,
         {Trait::kFeatherAndChains}}},
       Hex(0xFF7FB8), 3, 5},
      // Sol and Nal
      {{{Hex(0xFFB347), Hex(0xD2691E), Hex(0xE8503A), Hex(0xFFF0A0), HairStyle::kBob,
         {Trait::kSun}},
        {Hex(0x3C4C9A), Hex(0x40A0E0), Hex(0x2C3470), Hex(0xC8D8FF), HairStyle::kBob,
         {Trait::kMoon}}},
       Hex(0xFFB347), 2, 5},
      // Garo and Bella
      {{{Hex(0xD8402C), Hex(0xF0A020), Hex(0x3A3A48), Hex(0xF0A020), HairStyle::kSpiky,
         {Trait::kGoggles}, true},
        {Hex(0xFFE07A), Hex(0x3AA060), Hex(0x2E8A5A), Hex(0xFFF6D0), HairStyle::kPonytail, {}}},
       Hex(0x7AD070), 5, 8},
      // Ivra
      {{{Hex(0xB8B0D8), Hex(0x6A58C0), Hex(0x4A5468), Hex(0xC0E8FF), HairStyle::kLong,
         {Trait::kMistScarf}, true}},
       Hex(0xA898E8), 5, 5},
      // Zargorm
      {{{Hex(0x2A2838), Hex(0xFF3030), Hex(0x50303C), Hex(0xC8A040), HairStyle::kSpiky,
         {Trait::kHorns}, true, Hex(0xC8B8C0)}},
       Hex(0xE04040), 3, 5},
      // Ponta
      {{{Hex(0x8A5A30), Hex(0x503018), Hex(0x4E8A3A), Hex(0xF4E0B0), HairStyle::kBob,
         {Trait::kTanuki}, true}},
       Hex(0xC89050), 4, 5},
      // Teslaphy
      {{{Hex(0xFFE84A), Hex(0x30C8F0), Hex(0x283C78), Hex(0x8CF0FF), HairStyle::kTwinTails,
         {Trait::kAntenna}}},
       Hex(0x60D8FF), 2, 5},
      // Vey Rondo
      {{{Hex(0x1E6A6A), Hex(0xE0B040), Hex(0x2A2A50), Hex(0xE0B040), HairStyle::kPonytail,
         {Trait::kOrbs}}},
       Hex(0x40C0B0), 5, 5},
  }};
  return roster;
}

}  // namespace art
