// Reader for GNU Unifont's .hex files ("CODEPOINT:HEXBITS" per line), which
// give the 8x16 glyphs of the small bitmap font.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace art {

struct UnifontGlyph {
  int width = 8;                   // 8 or 16 pixels
  std::array<uint16_t, 16> rows{};  // bit (width - 1 - x) is pixel x
  bool At(int x, int y) const { return (rows[y] >> (width - 1 - x)) & 1; }
};

// Returns the glyphs of the wanted code points that the file has.
std::map<uint32_t, UnifontGlyph> ReadUnifont(const std::string& path,
                                             const std::set<uint32_t>& wanted);

}  // namespace art
