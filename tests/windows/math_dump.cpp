// Prints every number of stage play that comes from the host's floating-point
// library: the sine and cosine tables and the angle between two points
// (atan) over a spread of distances and directions. The Windows tests
// compare this output of the Windows build, run under Wine, with the Linux
// build's: equal lines mean equal stage play, equal replays.
#include <cstdio>

#include "core/fixed_math.h"

namespace {

void PrintTable(const char* name, const int32_t* table) {
  std::printf("%s", name);
  for (int i = 0; i < 1024; ++i) std::printf(" %d", table[i]);
  std::printf("\n");
}

// Offsets from a fixed point, in the game's 1/1024-pixel units: every small
// whole-pixel step, where truncating atan lands closest to whole angles,
// then wider, uneven ones.
void PrintAngles() {
  constexpr int kCentre = 320 * 1024;
  std::printf("angles");
  for (int dy = -40; dy <= 40; ++dy) {
    for (int dx = -40; dx <= 40; ++dx) {
      std::printf(" %d", AngleTo(kCentre + dx * 1024, kCentre + dy * 1024, kCentre, kCentre));
    }
  }
  for (int dy = -480 * 1024; dy <= 480 * 1024; dy += 7919) {
    for (int dx = -640 * 1024; dx <= 640 * 1024; dx += 104729) {
      std::printf(" %d", AngleTo(kCentre + dx, kCentre + dy, kCentre, kCentre));
    }
  }
  std::printf("\n");
}

}  // namespace

int main() {
  BuildTrigTables();
  PrintTable("sin", SinTable);
  PrintTable("cos", CosTable);
  PrintAngles();
  return 0;
}
