// Player shots (tama_01) and enemy bullets (tama_02). Every bullet has a
// white-hot core inside a coloured rim and halo, so danger reads at a glance
// against any ground; shapes that fly along their heading point right, the
// heading the game rotates from.
#include <cmath>

#include "art.h"

namespace stage_art {
namespace {

// Each value selects one case of DrawBullet's switch; the shapes there are drawn around the cell's
// origin.
enum class BulletShape { kOrb, kRing, kRice, kStar, kDiamond, kShuriken, kGear, kNeedle, kLink };

// `size` sets the scale of every part of the bullet: the halo is 1.6 times it plus the pulse, and
// the rims and cores are fractions of it.
struct BulletLook {
  BulletShape shape;
  Rgb color;
  double size;  // rim radius in pixels
};

// One look per bullet row 0..12.
const BulletLook kBulletRows[13] = {
    {BulletShape::kOrb, Hex(0xFF3B3B), 6.0},       // 0 plain aimed shot
    {BulletShape::kOrb, Hex(0x3B7BFF), 8.0},       // 1 large blue
    {BulletShape::kRing, Hex(0xFF3BD8), 7.5},      // 2 magenta ring
    {BulletShape::kOrb, Hex(0xFFD23B), 9.0},       // 3 large yellow
    {BulletShape::kOrb, Hex(0x9AF6FF), 11.0},      // 4 charge sphere
    {BulletShape::kRice, Hex(0x4BFF6A), 8.0},      // 5 meander rice
    {BulletShape::kGear, Hex(0xFF9A2A), 11.0},     // 6 emitters
    {BulletShape::kOrb, Hex(0xB04BFF), 7.0},       // 7 returning violet
    {BulletShape::kStar, Hex(0xFF6AB0), 9.0},      // 8 spinning star
    {BulletShape::kDiamond, Hex(0x3BE8FF), 8.0},   // 9 cyan diamond
    {BulletShape::kShuriken, Hex(0xFF7A2A), 9.5},  // 10 homing blade
    {BulletShape::kNeedle, Hex(0x7AD8FF), 11.0},   // 11 light needle (additive)
    {BulletShape::kLink, Hex(0x9A5AFF), 9.0},      // 12 chain members
};

// Fills a disc of radius r at the origin with a radial gradient lit from a point a quarter radius
// up and to the left: white, then the colour lightened 0.85 at 60%, then lightened 0.5 at the
// edge. Callers scale the context first to squash it into an ellipse.
void HotCore(cairo_t* cr, double r, Rgb color) {
  EllipsePath(cr, 0, 0, r, r);
  cairo_pattern_t* g = cairo_pattern_create_radial(-r * 0.25, -r * 0.25, 0, 0, 0, r);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 0.6, Lighter(color, 0.85).r, Lighter(color, 0.85).g, Lighter(color, 0.85).b);
  cairo_pattern_add_color_stop_rgb(g, 1, Lighter(color, 0.5).r, Lighter(color, 0.5).g, Lighter(color, 0.5).b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The stroke keeps the path so a fill can follow; callers that want no fill clear it with
// cairo_new_path before the next path.
void Rim(cairo_t* cr, double width, Rgb color) {
  SetColor(cr, color);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
}

// Rims the current path, fills it lighter than `color` and lights its centre.
void LitShape(cairo_t* cr, Rgb color, double rimWidth, double lighten, double coreRadius) {
  // The rim is stroked first and the fill then covers the inner half of its line, so only the
  // outer half of the rim shows.
  Rim(cr, rimWidth, color);
  SetColor(cr, Lighter(color, lighten));
  cairo_fill(cr);
  HotCore(cr, coreRadius, color);
}

// Traces 2*points corners that alternate between the outer and inner radius, pi/points apart,
// starting straight up (-pi/2) plus `turn`; e.g. 5 points gives 10 corners 36 degrees apart. After
// cairo_new_path the first line_to acts as a move_to.
void StarPath(cairo_t* cr, int points, double outer, double inner, double turn) {
  cairo_new_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double a = turn + i * kPi / points - kPi / 2;
    double r = i % 2 ? inner : outer;
    cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
  }
  cairo_close_path(cr);
}

// pulse 0..1 over the eight frames; turn spins the shapes that spin.
void DrawBullet(cairo_t* cr, const BulletLook& look, int frame) {
  // The pulse repeats every 8 frames: frame 0 gives 0.5, frame 2 gives 1, and frame 6 gives 0.
  const double pulse = 0.5 + 0.5 * std::sin(frame * kPi / 4);
  // The turn grows by pi/16 per frame, so frame 7 is turned 7pi/16.
  const double turn = frame * kPi / 16;
  const double r = look.size;
  const Rgb c = look.color;
  // Every shape sits on this halo; e.g. size 6 at full pulse gives a radius of 6*1.6+1.5 = 11.1.
  Glow(cr, 0, 0, r * 1.6 + pulse * 1.5, Lighter(c, 0.3), c, 0.55 + 0.15 * pulse);
  switch (look.shape) {
    case BulletShape::kOrb:
      EllipsePath(cr, 0, 0, r * 0.82, r * 0.82);
      Rim(cr, 2.2, c);
      cairo_new_path(cr);
      HotCore(cr, r * 0.62, c);
      break;
    case BulletShape::kRing:
      // A 1.6-wide white stroke on the same circle as the 3.5-wide coloured rim leaves (3.5-1.6)/2
      // = 0.95 px of colour on each side.
      EllipsePath(cr, 0, 0, r * 0.8, r * 0.8);
      Rim(cr, 3.5, c);
      cairo_new_path(cr);
      SetColor(cr, Rgb{1, 1, 1}, 0.95);
      cairo_set_line_width(cr, 1.6);
      cairo_arc(cr, 0, 0, r * 0.8, 0, 2 * kPi);
      cairo_stroke(cr);
      HotCore(cr, r * 0.3, c);
      break;
    case BulletShape::kRice:
      EllipsePath(cr, 0, 0, r, r * 0.5);
      Rim(cr, 2, c);
      cairo_new_path(cr);
      {
        Saved s(cr);
        // Halving y squashes the core's circle of 0.75r into 0.75r by 0.375r, which sits inside
        // the rice's r by 0.5r outline.
        cairo_scale(cr, 1.0, 0.5);
        HotCore(cr, r * 0.75, c);
      }
      break;
    case BulletShape::kStar:
      StarPath(cr, 5, r, r * 0.45, turn);
      LitShape(cr, c, 2, 0.75, r * 0.3);
      break;
    case BulletShape::kDiamond:
      PolygonPath(cr, {{0, -r}, {r * 0.65, 0}, {0, r}, {-r * 0.65, 0}});
      LitShape(cr, c, 2, 0.7, r * 0.28);
      break;
    case BulletShape::kShuriken:
      // The shuriken spins twice as fast as the star and the gear.
      StarPath(cr, 4, r, r * 0.3, turn * 2);
      LitShape(cr, c, 1.8, 0.6, r * 0.25);
      break;
    case BulletShape::kGear:
      // An inner radius of 0.72r makes shallow teeth; the rim is darker than the fill so the teeth
      // stay visible.
      StarPath(cr, 8, r, r * 0.72, turn);
      Rim(cr, 2, Darker(c, 0.15));
      SetColor(cr, c);
      cairo_fill(cr);
      EllipsePath(cr, 0, 0, r * 0.55, r * 0.55);
      Rim(cr, 1.5, Darker(c, 0.3));
      cairo_new_path(cr);
      HotCore(cr, r * 0.45, c);
      break;
    case BulletShape::kNeedle:
      // The needle is 2.4r long and 0.64r tall along x, the heading the game rotates from; its
      // core is squashed to 0.95r by about 0.27r.
      EllipsePath(cr, 0, 0, r * 1.2, r * 0.32);
      SetColor(cr, c, 0.9);
      cairo_fill(cr);
      {
        Saved s(cr);
        cairo_scale(cr, 1.0, 0.28);
        HotCore(cr, r * 0.95, c);
      }
      break;
    case BulletShape::kLink: {
      // Frame 1 is a chain's head; frames 2..5 its members, thinning out.
      double size = frame <= 1 ? r : r * (1.0 - 0.12 * (frame - 1));
      EllipsePath(cr, 0, 0, size, size * 0.75);
      Rim(cr, 2.2, c);
      SetColor(cr, Darker(c, 0.35));
      cairo_fill(cr);
      if (frame <= 1) {
        // The head's core takes a fixed colour instead of the row's.
        HotCore(cr, size * 0.45, Hex(0xFF4A6A));
      } else {
        EllipsePath(cr, 0, 0, size * 0.45, size * 0.3);
        SetColor(cr, Lighter(c, 0.7));
        cairo_fill(cr);
      }
      break;
    }
  }
}

void WriteEnemyBullets(const std::string& dir) {
  const char* name = "tama_02.bmp";
  Canvas sheet = NewSheet(name);
  cairo_t* cr = sheet.cr();
  // Rows 0..12 index the 13 entries of kBulletRows; row 13 is not painted here.
  for (int row = 0; row <= 12; ++row) {
    std::vector<Rect> cells = CellsOf(name, row);
    for (size_t f = 0; f < cells.size(); ++f) {
      CellScope scope(cr, cells[f]);
      // The cell index is the frame, so the pulse and the spin follow the order of the cells.
      DrawBullet(cr, kBulletRows[row], int(f));
    }
  }
  // Row 14: the spark of a bullet about to appear, swelling over its frames.
  std::vector<Rect> appear = CellsOf(name, 14);
  for (size_t f = 0; f < appear.size(); ++f) {
    CellScope scope(cr, appear[f]);
    // The radius grows 0.9 px per frame, e.g. 5 at frame 0 and 8.6 at frame 4.
    double r = 5 + f * 0.9;
    Glow(cr, 0, 0, r * 2, Rgb{1, 1, 1}, Hex(0xFF5A8A), 0.8);
    StarPath(cr, 4, r * 1.6, r * 0.25, f * kPi / 16);
    SetColor(cr, Rgb{1, 1, 1}, 0.9);
    cairo_fill(cr);
  }
  // Row 15: a soft puff that the game swells and fades as a bullet vanishes.
  std::vector<Rect> vanish = CellsOf(name, 15);
  for (size_t f = 0; f < vanish.size(); ++f) {
    CellScope scope(cr, vanish[f]);
    // The weight f/7 gives the first colour at frame 0 and the second at frame 7.
    Rgb c = Mix(Hex(0xFFE0F0), Hex(0x9AD8FF), f / 7.0);
    // The gradient runs from radius 2 to 14. Its alpha rises from 0.15 to 0.9 at 70% of the way
    // (about 10.4 px) and then falls to 0 at the edge, so the puff reads as a soft ring.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 2, 0, 0, 14);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.15);
    cairo_pattern_add_color_stop_rgba(g, 0.7, c.r, c.g, c.b, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 14, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  SaveSheet(sheet, dir, name);
}

// A player's bolt pointing right: a tapered streak of light with a bright
// head; `tier` grows it with the power level.
void DrawBolt(cairo_t* cr, Rgb color, double length, double width, int frame) {
  // (frame*5)%3-1 cycles the width: frame 1 gives 1.08, frame 2 gives 1.0, frame 3 gives 0.92.
  const double flicker = 1.0 + 0.08 * ((frame * 5) % 3 - 1);
  width *= flicker;
  // The gradient along x is clear at the tail (-length/2), 0.8 opaque at 60% and white at the
  // head, so the bolt points right.
  cairo_pattern_t* g = cairo_pattern_create_linear(-length / 2, 0, length / 2, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, color.r, color.g, color.b, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.6, color.r, color.g, color.b, 0.8);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 1);
  cairo_set_source(cr, g);
  cairo_new_path(cr);
  cairo_move_to(cr, -length / 2, 0);
  // Two cubic curves mirrored about the x axis close the streak. Their control points sit at
  // ±width, so the drawn half-thickness stays below `width`.
  cairo_curve_to(cr, 0, -width, length * 0.3, -width, length / 2, 0);
  cairo_curve_to(cr, length * 0.3, width, 0, width, -length / 2, 0);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  Glow(cr, length * 0.3, 0, width * 1.6, Rgb{1, 1, 1}, color, 0.9);
}

void DrawMuzzle(cairo_t* cr, Rgb color, double size) {
  Glow(cr, 0, 0, size, Rgb{1, 1, 1}, color, 0.9);
  StarPath(cr, 4, size * 1.2, size * 0.2, 0);
  SetColor(cr, Lighter(color, 0.6), 0.85);
  cairo_fill(cr);
}

void DrawShotRow(cairo_t* cr, const char* sheet, int row, Rgb color, double length, double width) {
  std::vector<Rect> cells = CellsOf(sheet, row);
  for (size_t f = 0; f < cells.size(); ++f) {
    CellScope scope(cr, cells[f]);
    // Frame 0 of each shot row is the muzzle flash and the later frames are bolts; the frame index
    // drives the flicker.
    if (f == 0) {
      DrawMuzzle(cr, color, width * 2.2);
    } else {
      DrawBolt(cr, color, length, width, int(f));
    }
  }
}

// Character 3's wide blast: a crescent of force that swells over its frames.
void DrawWave(cairo_t* cr, const Rect& cell, Rgb color, int frame) {
  CellScope scope(cr, cell);
  // The radius grows 4 px per frame, e.g. 28 at frame 3.
  const double r = 16 + frame * 4;
  Glow(cr, 4, 0, r + 8, Lighter(color, 0.4), color, 0.5);
  // Three strokes on one arc narrow from 7 to 4.5 to 2 px, and the last is white, giving a glowing
  // edge. The arc's centre at -0.6r and its span of -1..1 rad make it bulge right to x = 0.4r.
  for (int k = 0; k < 3; ++k) {
    SetColor(cr, k == 2 ? Rgb{1, 1, 1} : Lighter(color, 0.3 * k), 0.9);
    cairo_set_line_width(cr, 7 - 2.5 * k);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_arc(cr, -r * 0.6, 0, r, -1.0, 1.0);
    cairo_stroke(cr);
  }
}

void DrawHitSpark(cairo_t* cr, const Rect& cell, Rgb color, int frame) {
  CellScope scope(cr, cell);
  // Frame 0 gives a grow of 1 and a fade of 1; frame 3 gives 2.8 and about 0.67; the fade reaches
  // 0 at frame 9.
  const double grow = 1 + frame * 0.6;
  const double fade = 1.0 - frame / 9.0;
  Glow(cr, 0, 0, 10 * grow, Rgb{1, 1, 1}, color, fade);
  // The warm and cool rows pass the same frame numbers and so the same seeds.
  Rng rng(31u + frame);
  SetColor(cr, Lighter(color, 0.5), fade);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 8; ++k) {
    // Eight rays sit 45 degrees apart, each jittered by up to ±0.2 rad.
    double a = k * kPi / 4 + rng.Range(-0.2, 0.2);
    double r0 = 4 * grow, r1 = r0 + 6 + rng.Range(0, 6);
    cairo_set_line_width(cr, 2.5 * fade + 0.5);
    cairo_move_to(cr, std::cos(a) * r0, std::sin(a) * r0);
    cairo_line_to(cr, std::cos(a) * r1, std::sin(a) * r1);
    cairo_stroke(cr);
  }
}

void WritePlayerShots(const std::string& dir) {
  const char* name = "tama_01.bmp";
  Canvas sheet = NewSheet(name);
  cairo_t* cr = sheet.cr();
  // Rows 0..3 and 4..7 are power tiers: warm needles and cool lances.
  for (int tier = 0; tier < 4; ++tier) {
    // The mix weight tier/3 reaches the second colour at tier 3; the warm lengths run 38, 44, 50,
    // 56 and the widths 6, 7.5, 9, 10.5.
    DrawShotRow(cr, name, tier, Mix(Hex(0xFF5A3A), Hex(0xFFC03A), tier / 3.0), 38 + tier * 6, 6 + 1.5 * tier);
    DrawShotRow(cr, name, 4 + tier, Mix(Hex(0x3A8AFF), Hex(0x5AF0FF), tier / 3.0), 42 + tier * 6, 7 + 1.5 * tier);
  }
  std::vector<Rect> wave = CellsOf(name, 8);
  for (size_t f = 0; f < wave.size(); ++f) DrawWave(cr, wave[f], Hex(0xFFA040), int(f));
  DrawShotRow(cr, name, 9, Hex(0xC070FF), 34, 6);   // character 4
  DrawShotRow(cr, name, 10, Hex(0x40F0E0), 30, 5);  // character 5
  DrawShotRow(cr, name, 11, Hex(0xFFE040), 40, 6);  // character 6
  DrawShotRow(cr, name, 12, Hex(0xFF70C0), 32, 5);  // character 7
  DrawShotRow(cr, name, 13, Hex(0xFFF0A0), 36, 7);  // bullets turned into shots
  std::vector<Rect> warm = CellsOf(name, 14), cool = CellsOf(name, 15);
  for (size_t f = 0; f < warm.size(); ++f) DrawHitSpark(cr, warm[f], Hex(0xFF9A3A), int(f));
  for (size_t f = 0; f < cool.size(); ++f) DrawHitSpark(cr, cool[f], Hex(0x5AB0FF), int(f));
  SaveSheet(sheet, dir, name);
}

}  // namespace

void WriteBulletSheet(const std::string& dir) { WriteEnemyBullets(dir); }
void WriteShotSheet(const std::string& dir) { WritePlayerShots(dir); }

}  // namespace stage_art
