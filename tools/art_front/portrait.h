// Cel-shaded bust portraits of the cast, drawn from a Look.
#pragma once
#include "roster.h"

namespace art {

// Draws the bust with its face centre at (cx, cy); at scale 1 the figure is
// about 180 pixels wide and spans from 80 above to 140 below the centre.
void DrawBust(cairo_t* cr, double cx, double cy, double scale, const Look& look);

// All figures of a character, arranged to fit a box of about 200 x 220 at
// scale 1 (pairs stand side by side, a little smaller).
void DrawCharacter(cairo_t* cr, double cx, double cy, double scale, const Character& c);

}  // namespace art
