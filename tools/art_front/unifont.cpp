/*
 * Scans a Unifont .hex file line by line and keeps only the wanted code points, turning each
 * glyph's hex digits into sixteen bit rows; lines without a colon or of another length are
 * skipped.
 */
#include "unifont.h"

#include <fstream>

namespace art {

std::map<uint32_t, UnifontGlyph> ReadUnifont(const std::string& path,
                                             const std::set<uint32_t>& wanted) {
  std::map<uint32_t, UnifontGlyph> found;
  std::ifstream in(path);
  std::string line;
  // Only wanted codes are stored, so once the map holds as many as were asked for, the rest of the
  // file is not read.
  while (std::getline(in, line) && found.size() < wanted.size()) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    uint32_t code = std::stoul(line.substr(0, colon), nullptr, 16);
    if (!wanted.count(code)) continue;
    std::string bits = line.substr(colon + 1);
    while (!bits.empty() && (bits.back() == '\r' || bits.back() == ' ')) bits.pop_back();
    if (bits.size() != 32 && bits.size() != 64) continue;
    UnifontGlyph g;
    g.width = bits.size() == 32 ? 8 : 16;
    // 32 digits make 8-pixel rows of 2 digits each; 64 digits make 16-pixel rows of 4 digits.
    int digits = g.width / 4;
    for (int y = 0; y < 16; ++y) {
      g.rows[y] = uint16_t(std::stoul(bits.substr(y * digits, digits), nullptr, 16));
    }
    found[code] = g;
  }
  return found;
}

}  // namespace art
