/*
 * Holds the fixed colour scheme of each of the six stages and hands one out by stage number.
 */
#include "palette.h"

namespace stage_art {

const StagePalette& PaletteOf(int stage) {
  // Built once on first call. Each row gives ten colours in the field order of StagePalette.
  static const StagePalette kPalettes[6] = {
      // 1 forest and sky
      {Hex(0x5FA84A), Hex(0x1F5A2E), Hex(0x8A6A44), Hex(0x2E8B3E), Hex(0xE6DCC0), Hex(0xB0503A), Hex(0xF2C14E),
       Hex(0x9CFF6A), Hex(0xE9FFD0), Hex(0x14401F)},
      // 2 desert and amber
      {Hex(0xE8C27A), Hex(0xA8743A), Hex(0x7A5230), Hex(0xC9974F), Hex(0x3A6A8A), Hex(0x6B3A5A), Hex(0x3FC9C0),
       Hex(0xFFB347), Hex(0xFFF1C8), Hex(0x5A2E0A)},
      // 3 sea and cyan
      {Hex(0x2F9BC4), Hex(0x0D3F6E), Hex(0xE6D7A8), Hex(0x7FD8E6), Hex(0xECE6DA), Hex(0xD0683A), Hex(0xFF7A59),
       Hex(0x6AF2FF), Hex(0xE0FDFF), Hex(0x07325A)},
      // 4 fortress and steel
      {Hex(0x7D8794), Hex(0x39414D), Hex(0xB9C2CC), Hex(0x5A6472), Hex(0xB0402E), Hex(0x3A4250), Hex(0xFFB020),
       Hex(0xFF5A3C), Hex(0xF0F4F8), Hex(0x1D2430)},
      // 5 night and purple
      {Hex(0x4A3A7A), Hex(0x17102E), Hex(0x7E5CC0), Hex(0x2A1F50), Hex(0x4FB0A0), Hex(0xC8CCE6), Hex(0x4FE3C1),
       Hex(0xE07CFF), Hex(0xF3E6FF), Hex(0x2A0F45)},
      // 6 final, crimson
      {Hex(0x8E2E3A), Hex(0x2E0A12), Hex(0xD4A24C), Hex(0x5A1422), Hex(0xDCCDB4), Hex(0x4A3A48), Hex(0xE8C060),
       Hex(0xFF4A3A), Hex(0xFFE8D8), Hex(0x400810)},
  };
  // Stages 1 to 6 map to rows 0 to 5, and stage 7 maps back to row 0.
  return kPalettes[(stage - 1) % 6];
}

}  // namespace stage_art
