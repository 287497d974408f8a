/*
 * Paints a Craft, whose outline points are in unit coordinates (x times halfWidth, y times
 * halfHeight, nose toward -y), at a CraftPose's size, and builds the stock crafts. DrawCraft
 * paints its layers back to front in a fixed order: engine flames, wings, gun barrels, fins, hull
 * with spine stripe, engine housings, canopy, lights, and last the damage marks from DrawDamage.
 * Wing and fin lists give the positive-x side only and are painted a second time with x negated.
 * Engines, guns and lights with x > 0 get a mirrored twin, while those at x = 0 are drawn once.
 * Each stock craft function returns a fresh Craft that callers may extend.
 */
#include "craft.h"

#include <cmath>

namespace stage_art {
namespace {

// Maps unit points to pixels, e.g. (0.5, -0.2) at half sizes 40 by 30 gives (20, -6), or (-20, -6)
// when mirrored.
std::vector<Point> Scaled(const std::vector<Point>& pts, const CraftPose& pose, bool mirror) {
  std::vector<Point> out;
  out.reserve(pts.size());
  for (const Point& p : pts) out.push_back({(mirror ? -p.x : p.x) * pose.halfWidth, p.y * pose.halfHeight});
  return out;
}

// The larger half size serves as the shading radius and sets the line width.
double Extent(const CraftPose& pose) { return std::max(pose.halfWidth, pose.halfHeight); }

void Flame(cairo_t* cr, double x, double y, double r, double length, Rgb glow) {
  // A teardrop of light trailing behind the nozzle (toward +y).
  Saved s(cr);
  // Shifting down by 0.45 length and stretching y by length/r*0.9 (never below 1) turns the round
  // glow into a trail. For example, r = 4 and length = 12 give a stretch of 2.7, so the glow is
  // 6.4 px wide and 17.28 px tall.
  cairo_translate(cr, x, y + length * 0.45);
  cairo_scale(cr, 1.0, std::max(1.0, length / r * 0.9));
  Glow(cr, 0, 0, r * 1.6, Rgb{1, 1, 1}, glow, 0.95);
}

void Plate(cairo_t* cr, const std::vector<Point>& pts, const CraftPose& pose, Rgb color, bool mirror) {
  // An empty list draws nothing, so crafts without fins (such as DeltaCraft) skip that layer.
  if (pts.empty()) return;
  PolygonPath(cr, Scaled(pts, pose, mirror));
  ShadeFill(cr, color, Extent(pose), std::max(1.0, Extent(pose) / 18));
}

}  // namespace

void DrawCraft(cairo_t* cr, const Craft& c, const Paint& paint, const CraftPose& pose) {
  const double ext = Extent(pose);
  // The line width is ext/18 with a floor of 1, e.g. 2 at ext 36.
  const double line = std::max(1.0, ext / 18);
  // Engine flames go under everything.
  for (const Point& e : c.engines) {
    // A point with x > 0 gets a twin at -x; a point at x = 0 or below is drawn once.
    for (int m = 0; m < (e.x > 0 ? 2 : 1); ++m) {
      double x = (m ? -e.x : e.x) * pose.halfWidth, y = e.y * pose.halfHeight;
      double r = c.engineRadius * pose.halfWidth;
      // The flame length runs from 1.2r at pose.flame 0 to 4.2r at 1.
      Flame(cr, x, y, r, r * (1.2 + 3.0 * pose.flame), paint.glow);
    }
  }
  for (int m = 0; m < 2; ++m) Plate(cr, c.wing, pose, paint.wing, m == 1);
  // Barrels sit under the hull's edge so only their muzzles peek out.
  for (const Point& g : c.guns) {
    for (int m = 0; m < (g.x > 0 ? 2 : 1); ++m) {
      double x = (m ? -g.x : g.x) * pose.halfWidth, y = g.y * pose.halfHeight;
      // Each barrel is at least 1.5 px wide and reaches gunLength*halfHeight toward the nose from
      // its point; the fins and hull painted after it cover all but the muzzle.
      double w = std::max(1.5, pose.halfWidth * 0.07), len = c.gunLength * pose.halfHeight;
      RoundRectPath(cr, x - w, y - len, 2 * w, len, w * 0.6);
      ShadeFill(cr, Darker(paint.trim, 0.2), ext * 0.3, line * 0.8);
    }
  }
  for (int m = 0; m < 2; ++m) Plate(cr, c.fin, pose, Mix(paint.wing, paint.trim, 0.35), m == 1);
  MirroredPath(cr, Scaled(c.hull, pose, false));
  ShadeFill(cr, paint.hull, ext, line);
  // A spine stripe in the trim colour gives the body a readable axis.
  {
    Saved s(cr);
    MirroredPath(cr, Scaled(c.hull, pose, false));
    // The clip keeps the spine stripe (0.18 halfWidth wide) and the cross line at 0.35 halfHeight
    // inside the hull outline.
    cairo_clip(cr);
    SetColor(cr, paint.trim, 0.85);
    double w = pose.halfWidth * 0.09;
    cairo_rectangle(cr, -w, -pose.halfHeight, 2 * w, 2 * pose.halfHeight);
    cairo_fill(cr);
    SetColor(cr, Lighter(paint.hull, 0.6), 0.35);
    cairo_set_line_width(cr, line * 0.7);
    cairo_move_to(cr, -pose.halfWidth * 0.3, pose.halfHeight * 0.35);
    cairo_line_to(cr, pose.halfWidth * 0.3, pose.halfHeight * 0.35);
    cairo_stroke(cr);
  }
  for (const Point& e : c.engines) {
    for (int m = 0; m < (e.x > 0 ? 2 : 1); ++m) {
      double x = (m ? -e.x : e.x) * pose.halfWidth, y = e.y * pose.halfHeight;
      double r = c.engineRadius * pose.halfWidth;
      // The housings are painted after the hull so the nozzles sit on top of it; each ellipse is
      // raised 0.2r above the flame's origin.
      EllipsePath(cr, x, y - r * 0.2, r, r * 0.8);
      ShadeFill(cr, Darker(paint.trim, 0.35), r * 2, line * 0.8);
      Glow(cr, x, y, r * 0.9, Rgb{1, 1, 1}, paint.glow, 0.9);
    }
  }
  // A non-positive canopyRadius.x means no canopy; the small white ellipse up and to the left is
  // its highlight.
  if (c.canopyRadius.x > 0) {
    double cx = c.canopy.x * pose.halfWidth, cy = c.canopy.y * pose.halfHeight;
    double rx = c.canopyRadius.x * pose.halfWidth, ry = c.canopyRadius.y * pose.halfHeight;
    EllipsePath(cr, cx, cy, rx, ry);
    DomeFill(cr, paint.canopy, cx, cy, std::max(rx, ry), line);
    EllipsePath(cr, cx - rx * 0.3, cy - ry * 0.35, rx * 0.3, ry * 0.25);
    SetColor(cr, Rgb{1, 1, 1}, 0.75);
    cairo_fill(cr);
  }
  for (const Point& l : c.lights) {
    for (int m = 0; m < (l.x > 0 ? 2 : 1); ++m) {
      double x = (m ? -l.x : l.x) * pose.halfWidth, y = l.y * pose.halfHeight;
      // The light radius scales with ext instead of halfWidth. lightPulse dims the glow and
      // whitens the dome by up to 20%.
      double r = c.lightRadius * ext;
      Glow(cr, x, y, r * 2.2, Lighter(paint.glow, 0.5), paint.glow, 0.55 * pose.lightPulse);
      EllipsePath(cr, x, y, r, r);
      DomeFill(cr, Mix(paint.glow, Rgb{1, 1, 1}, 0.2 * pose.lightPulse), x, y, r, line * 0.7);
    }
  }
  DrawDamage(cr, pose.damage, pose.halfWidth * 0.8, pose.halfHeight * 0.8, pose.seed);
}

void DrawDamage(cairo_t* cr, int damage, double rx, double ry, uint32_t seed) {
  // Damage 1 gives 5 marks and any higher value 11; only damage 2 adds fire, on the even-numbered
  // marks.
  if (damage <= 0) return;
  Rng rng(seed * 7 + 3);
  const int marks = damage == 1 ? 5 : 11;
  for (int i = 0; i < marks; ++i) {
    // Taking the square root of the uniform draw spreads the marks evenly over the ellipse's area
    // instead of crowding them at the centre.
    double a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Uniform());
    double x = std::cos(a) * rx * d, y = std::sin(a) * ry * d;
    double r = rng.Range(0.08, 0.18) * std::min(rx, ry);
    Saved s(cr);
    // ATOP paints only where the cell already has alpha, so scorch and cracks stay on the painted
    // craft. The fire glow switches to OVER and may spill past the hull.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    Glow(cr, x, y, r * 1.8, Hex(0x140A06), Hex(0x2A1A10), 0.75);
    if (damage == 2 && i % 2 == 0) {
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      Glow(cr, x, y - r * 0.3, r * 1.1, Hex(0xFFF2B0), Hex(0xFF6A1A), 0.9);
    }
    // Crack lines radiating from the hit.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    SetColor(cr, Hex(0x0A0604), 0.8);
    cairo_set_line_width(cr, std::max(1.0, r * 0.15));
    for (int k = 0; k < 3; ++k) {
      double b = rng.Range(0, 2 * kPi), l = r * rng.Range(1.2, 2.4);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + std::cos(b) * l * 0.5 + rng.Range(-1, 1), y + std::sin(b) * l * 0.5);
      cairo_line_to(cr, x + std::cos(b) * l, y + std::sin(b) * l);
      cairo_stroke(cr);
    }
  }
}

// Nose at (0, -1); the single centred engine at y = 0.84 is drawn once.
Craft DartCraft() {
  Craft c;
  c.hull = {{0, -1}, {0.14, -0.7}, {0.24, -0.1}, {0.26, 0.5}, {0.18, 0.82}, {0, 0.78}};
  c.wing = {{0.2, -0.15}, {0.96, 0.5}, {0.94, 0.72}, {0.6, 0.66}, {0.22, 0.6}};
  c.fin = {{0.22, 0.3}, {0.48, 0.55}, {0.46, 0.9}, {0.22, 0.72}};
  c.canopy = {0, -0.38};
  c.canopyRadius = {0.12, 0.24};
  c.engines = {{0, 0.84}};
  c.engineRadius = 0.16;
  return c;
}

Craft DeltaCraft() {
  Craft c;
  c.hull = {{0, -1}, {0.2, -0.55}, {0.34, 0.2}, {0.36, 0.74}, {0, 0.66}};
  c.wing = {{0.26, -0.35}, {1.0, 0.62}, {0.92, 0.8}, {0.3, 0.7}};
  c.canopy = {0, -0.3};
  c.canopyRadius = {0.15, 0.26};
  c.engines = {{0.2, 0.78}};
  c.engineRadius = 0.12;
  c.lights = {{0.7, 0.62}};
  c.lightRadius = 0.05;
  return c;
}

// The wings reach y = -1.0, ahead of the hull's nose at -0.55, forming the two prongs.
Craft ForkCraft() {
  Craft c;
  c.hull = {{0, -0.55}, {0.18, -0.45}, {0.24, 0.2}, {0.2, 0.7}, {0, 0.62}};
  c.wing = {{0.2, -0.2}, {0.56, -0.35}, {0.62, -1.0}, {0.8, -0.9}, {0.86, 0.6}, {0.6, 0.8}, {0.22, 0.5}};
  c.canopy = {0, -0.18};
  c.canopyRadius = {0.14, 0.22};
  c.engines = {{0.7, 0.74}};
  c.engineRadius = 0.13;
  c.lights = {{0.71, -0.78}};
  c.lightRadius = 0.05;
  return c;
}

Craft MantaCraft() {
  Craft c;
  c.hull = {{0, -0.8}, {0.3, -0.55}, {0.4, 0.1}, {0.28, 0.6}, {0.08, 0.95}, {0, 0.95}};
  c.wing = {{0.3, -0.5}, {0.8, -0.55}, {1.0, -0.2}, {0.95, 0.25}, {0.6, 0.2}, {0.35, 0.45}};
  c.fin = {{0.38, -0.4}, {0.7, -0.42}, {0.78, -0.2}, {0.4, -0.1}};
  c.canopy = {0, -0.35};
  c.canopyRadius = {0.16, 0.2};
  c.engines = {{0.2, 0.62}};
  c.engineRadius = 0.11;
  c.lights = {{0.86, -0.1}};
  c.lightRadius = 0.06;
  return c;
}

Craft BeetleCraft() {
  Craft c;
  c.hull = {{0, -0.9}, {0.35, -0.8}, {0.58, -0.45}, {0.66, 0.1}, {0.56, 0.6}, {0.3, 0.88}, {0, 0.92}};
  c.wing = {{0.5, -0.3}, {0.98, -0.05}, {0.94, 0.4}, {0.56, 0.45}};
  c.canopy = {0, -0.45};
  c.canopyRadius = {0.26, 0.2};
  c.engines = {{0.3, 0.86}};
  c.engineRadius = 0.12;
  c.lights = {{0.34, 0.1}};
  c.lightRadius = 0.09;
  return c;
}

// The engines at x = 0.22 and 0.74 are both mirrored, giving four nozzles, and the gun gives two
// barrels.
Craft HeavyCraft() {
  Craft c;
  c.hull = {{0, -0.95}, {0.3, -0.9}, {0.42, -0.5}, {0.46, 0.5}, {0.36, 0.86}, {0, 0.86}};
  c.wing = {{0.4, -0.45}, {0.96, -0.3}, {1.0, 0.35}, {0.86, 0.6}, {0.42, 0.55}};
  c.fin = {{0.62, -0.2}, {0.84, -0.18}, {0.86, 0.45}, {0.62, 0.45}};
  c.canopy = {0, -0.55};
  c.canopyRadius = {0.2, 0.18};
  c.engines = {{0.22, 0.9}, {0.74, 0.64}};
  c.engineRadius = 0.1;
  c.guns = {{0.74, -0.3}};
  c.gunLength = 0.45;
  c.lights = {{0.0, 0.15}};
  c.lightRadius = 0.08;
  return c;
}

Craft StarCraft() {
  Craft c;
  c.hull = {{0, -1}, {0.16, -0.62}, {0.22, 0.3}, {0.16, 0.84}, {0, 0.8}};
  // The wing outline dips back in to x = 0.3 between two tips; each tip carries one of the two
  // lights.
  c.wing = {{0.18, -0.05}, {0.95, -0.45}, {1.0, -0.3}, {0.3, 0.3}, {0.95, 0.82}, {0.86, 0.95}, {0.18, 0.6}};
  c.canopy = {0, -0.35};
  c.canopyRadius = {0.11, 0.22};
  c.engines = {{0, 0.86}};
  c.engineRadius = 0.14;
  c.lights = {{0.93, -0.37}, {0.88, 0.86}};
  c.lightRadius = 0.045;
  return c;
}

Craft LanceCraft() {
  Craft c;
  c.hull = {{0, -1}, {0.1, -0.8}, {0.2, -0.1}, {0.24, 0.55}, {0.14, 0.9}, {0, 0.88}};
  c.wing = {{0.18, 0.05}, {0.7, 0.45}, {0.76, 0.7}, {0.22, 0.62}};
  // The fin sits near the nose, ahead of the wing.
  c.fin = {{0.1, -0.65}, {0.42, -0.5}, {0.42, -0.38}, {0.14, -0.4}};
  c.canopy = {0, -0.2};
  c.canopyRadius = {0.12, 0.2};
  c.engines = {{0.0, 0.9}, {0.5, 0.62}};
  c.engineRadius = 0.11;
  return c;
}

}  // namespace stage_art
