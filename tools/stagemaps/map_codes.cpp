/*
 * Looks up a stage's boss code in the game's placement code table.
 */
#include "map_codes.h"

namespace maps {

int BossCode(int stage) {
  for (const MapCode& c : kMapCodes) {
    if (c.stage == stage && c.role == kBossCode) return c.code;
  }
  return -1;
}

}  // namespace maps
