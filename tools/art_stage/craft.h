// One painter for every flying machine of the game: a symmetric body made of
// wings, hull, canopy, engines, guns and glowing cores, described in a unit
// box (x -1..1, y -1 nose .. +1 tail, facing up) and scaled into a cell.
#pragma once
#include <cstdint>
#include <vector>

#include "draw.h"

namespace stage_art {

struct Craft {
  std::vector<Point> hull;  // right half, from the nose (top centre) to the tail (bottom centre)
  std::vector<Point> wing;  // the right wing as a closed polygon; mirrored to the left
  std::vector<Point> fin;   // an armour plate over the wings (right side, mirrored), optional
  Point canopy{0, -0.35};
  Point canopyRadius{0.12, 0.22};  // zero for no canopy
  std::vector<Point> engines;       // nozzles at the tail; x > 0 ones are mirrored
  double engineRadius = 0.12;
  std::vector<Point> guns;  // barrel roots; barrels point to the nose; mirrored
  double gunLength = 0.3;
  std::vector<Point> lights;  // glowing cores or eyes; mirrored
  double lightRadius = 0.08;
};

struct Paint {
  Rgb hull, wing, trim, canopy, glow;
};

struct CraftPose {
  double halfWidth = 16, halfHeight = 24;  // pixels that the unit box maps to
  double flame = 0.5;                      // engine flame length 0..1 (animation)
  int damage = 0;                          // 0 intact, 1 scorched, 2 burning
  uint32_t seed = 1;                       // places the damage marks
  double lightPulse = 1.0;                 // brightness of the lights
};

// Draws around the current origin, facing up; rotate the context first for
// other headings.
void DrawCraft(cairo_t* cr, const Craft& craft, const Paint& paint, const CraftPose& pose);

// A few stock bodies, reused with different paints and proportions.
Craft DartCraft();     // slim interceptor with swept wings
Craft DeltaCraft();    // broad delta with twin engines
Craft ForkCraft();     // twin-boom body with forward prongs
Craft MantaCraft();    // wide flat ray, wings wrapping forward
Craft BeetleCraft();   // round armoured body with short wing plates
Craft HeavyCraft();    // blocky gunship with four engines
Craft StarCraft();     // X-winged fighter
Craft LanceCraft();    // long needle with small canards

// Burn marks and sparks for damaged pictures, inside the given ellipse.
void DrawDamage(cairo_t* cr, int damage, double rx, double ry, uint32_t seed);

}  // namespace stage_art
