// One colour scheme per stage, so that its ground, enemies, boss and texts
// belong together: 1 forest, 2 desert, 3 sea, 4 fortress, 5 night, 6 crimson.
#pragma once
#include "draw.h"

namespace stage_art {

struct StagePalette {
  Rgb groundLight, groundDark;  // terrain
  Rgb detail;                   // rocks, roads, plates
  Rgb cover;                    // canopies, clouds, overhangs drawn over ground enemies
  Rgb hull, hullAlt;            // enemy bodies
  Rgb trim;                     // enemy stripes and armour edges
  Rgb glow;                     // engines, eyes, cores
  Rgb text, textEdge;           // boss names
};

const StagePalette& PaletteOf(int stage);  // stage 1..6

}  // namespace stage_art
