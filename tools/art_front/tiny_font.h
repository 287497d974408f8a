// The hand-drawn 5x7 face of the 6x8 bitmap font: printable ASCII and the
// half-width katakana, the two ranges the game's texts use.
#pragma once
#include <cstdint>

namespace art {

// Seven rows, top first; bit 4 is the leftmost of the five columns.
// Returns nullptr for codes the face does not cover.
const uint8_t* TinyGlyphRows(uint8_t code);

}  // namespace art
